// Lines are collected byte by byte into one bounded line buffer and handed to the HTTP engine's header parser.
#include "corservices/core/network/ResponseHeadReader.h"

#include "corservices/core/network/Socket.h"
#include "corservices/core/network/SocketWait.h"

#include <string_view>

namespace corservices {

ResponseHeadReader::ResponseHeadReader(std::uint32_t maxHeadBytes)
    : m_maxHeadBytes(maxHeadBytes), m_parser(maxHeadBytes), m_headBytes(0), m_statusSeen(false), m_state(NeedMore)
{
}

ResponseHeadReader::State ResponseHeadReader::feed(const char* data, std::size_t size)
{
    std::size_t at = 0;
    while (m_state == NeedMore && at < size) {
        const char byte = data[at++];
        if (++m_headBytes > m_maxHeadBytes)
            return m_state = Refused;
        m_line.push_back(byte);
        if (byte != '\n')
            continue;
        m_state = takeLine(m_line.data(), m_line.size());
        m_line.clear();
    }
    if (m_state == Complete)
        m_remainder.insert(m_remainder.end(), data + at, data + size);
    return m_state;
}

ResponseHeadReader::State ResponseHeadReader::takeLine(const char* line, std::size_t length)
{
    if (!m_statusSeen) {
        if (!std::string_view(line, length).starts_with("HTTP/"))
            return Refused;
        m_statusSeen = true;
    }
    if (m_parser.addLine(line, length) == HttpResponseHeaderParser::TooLarge)
        return Refused;
    // The blank line ends the head whatever the status: a 101 is the final answer to an upgrade.
    const std::string_view text(line, length);
    return text == "\r\n" || text == "\n" ? Complete : NeedMore;
}

SocketError::Enum ResponseHeadReader::readFrom(Socket& socket, const SocketWait& wait)
{
    char buffer[4096];
    while (m_state == NeedMore) {
        std::size_t got = 0;
        const SocketError::Enum error = wait.readSome(socket, buffer, sizeof(buffer), got);
        if (error != SocketError::NoError)
            return error;
        feed(buffer, got);
    }
    return SocketError::NoError;
}

}  // namespace corservices

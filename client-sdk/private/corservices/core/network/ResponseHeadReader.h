// Reads the head of one HTTP reply (status line and fields, up to the blank line) from a connection being set up:
// a proxy's answer to CONNECT, a websocket server's answer to the upgrade. The head is outside data: it is bounded,
// a first line that is not a status line is refused, and the bytes that follow the head are kept for the caller.
#pragma once

#include "corservices/core/http/HttpResponseHeaderParser.h"
#include "corservices/core/network/SocketError.h"

#include <corservices/core/containers/Vector.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class Socket;
class SocketWait;

class ResponseHeadReader {
public:
    enum State {
        NeedMore,
        Complete,
        // Over the limit, or the first line is not a status line.
        Refused,
    };

    // The head of a proxy's or a websocket server's answer is small; anything longer is refused.
    static constexpr std::uint32_t kDefaultMaxHeadBytes = 16 * 1024;

    explicit ResponseHeadReader(std::uint32_t maxHeadBytes);

    // Takes the next bytes of the reply. Once Complete, the bytes after the head are in getRemainder().
    State feed(const char* data, std::size_t size);
    // Reads and feeds until the head is complete or refused (see getState()); a socket error otherwise.
    SocketError::Enum readFrom(Socket& socket, const SocketWait& wait);

    State getState() const { return m_state; }
    std::uint32_t getStatusCode() const { return m_parser.getStatusCode(); }
    const HttpHeader& getHeaders() const { return m_parser.getHeaders(); }
    const Vector<unsigned char>& getRemainder() const { return m_remainder; }

private:
    State takeLine(const char* line, std::size_t length);

    const std::uint32_t m_maxHeadBytes;
    HttpResponseHeaderParser m_parser;
    Vector<char> m_line;
    std::uint64_t m_headBytes;
    bool m_statusSeen;
    State m_state;
    Vector<unsigned char> m_remainder;
};

}  // namespace corservices

// The TCP stream's message cutter.
#include "source/session/TcpFrameReader.h"

#include "engine/util/LittleEndian.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"

#include <string_view>

TcpFrameReader::TcpFrameReader(bool textsEndWithZeroByte, size_t maxPending)
    : m_textsEndWithZeroByte(textsEndWithZeroByte), m_maxPending(maxPending)
{
}

bool TcpFrameReader::Feed(const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>* messages)
{
    m_pending.append(reinterpret_cast<const char*>(data), size);
    size_t end = FindMessageEnd();
    while (end != std::string::npos) {
        // Two markers in a row frame nothing: there is no message between them.
        if (end > 0)
            messages->emplace_back(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(end));
        m_pending.erase(0, end + kTcpEndMarkerSize);
        end = FindMessageEnd();
    }
    if (m_pending.size() <= m_maxPending)
        return true;
    m_pending.clear();
    return false;
}

size_t TcpFrameReader::MinimumMessageLength() const
{
    if (m_pending.size() < kMessageTypeSize)
        return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(m_pending.data());
    if (ReadU32LE(bytes) != NET_MESSAGE_ZEZU_PACKET)
        return 0;
    if (m_pending.size() < kZezuMessageMinimumSize)
        return kZezuMessageMinimumSize;
    const uint32_t flags = ReadU32LE(bytes + kMessageTypeSize + offsetof(ZezuUpdatePacket, flags));
    if ((flags & kZezuFlagExtraData) == 0)
        return kZezuMessageMinimumSize;
    const uint32_t extra = ReadU32LE(bytes + kMessageTypeSize + offsetof(ZezuUpdatePacket, extraDataLength));
    // Beyond the bound a message can never complete; the bound then ends the stream.
    if (extra > m_maxPending)
        return m_maxPending + 1;
    return kZezuMessageMinimumSize + extra;
}

size_t TcpFrameReader::FindMessageEnd() const
{
    const std::string_view marker(kTcpEndMarker, kTcpEndMarkerSize);
    const size_t minimum = MinimumMessageLength();
    bool isText = false;
    if (m_textsEndWithZeroByte && m_pending.size() >= kMessageTypeSize) {
        const uint32_t type = ReadU32LE(reinterpret_cast<const uint8_t*>(m_pending.data()));
        isText = type != NET_MESSAGE_ZEZU_PACKET && type >= NET_MESSAGE_HELLO && type <= NET_MESSAGE_CLIENT_LOG_REQUEST;
    }
    for (size_t at = m_pending.find(marker, minimum); at != std::string::npos; at = m_pending.find(marker, at + 1)) {
        if (!isText || (at > 0 && m_pending[at - 1] == '\0'))
            return at;
    }
    return std::string::npos;
}

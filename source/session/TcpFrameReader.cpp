// The TCP stream's message cutter.
#include "source/session/TcpFrameReader.h"

#include "engine/util/LittleEndian.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"

#include <algorithm>

TcpFrameReader::TcpFrameReader(bool textsEndWithZeroByte, size_t maxPending)
    : m_textsEndWithZeroByte(textsEndWithZeroByte), m_maxPending(maxPending)
{
}

void TcpFrameReader::Clear()
{
    m_pending.clear();
    m_scanFrom = 0;
}

bool TcpFrameReader::Feed(const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>* messages)
{
    m_pending.append(reinterpret_cast<const char*>(data), size);
    // Complete messages are cut from the front by moving a start offset; the bytes after the last
    // one move to the front once per read.
    size_t start = 0;
    for (size_t end = FindMessageEnd(start); end != std::string::npos; end = FindMessageEnd(start)) {
        // Two markers in a row frame nothing: there is no message between them.
        if (end > start)
            messages->emplace_back(m_pending.begin() + static_cast<std::ptrdiff_t>(start),
                                   m_pending.begin() + static_cast<std::ptrdiff_t>(end));
        start = end + kTcpEndMarkerSize;
        m_scanFrom = 0;
    }
    if (start > 0) {
        m_workBytes += m_pending.size() - start;
        m_pending.erase(0, start);
    }
    // A record that announces more than the bound can never complete: waiting for it would only
    // swallow what follows until the bound is reached.
    if (m_pending.size() <= m_maxPending && MinimumMessageLength(m_pending) <= m_maxPending)
        return true;
    Clear();
    return false;
}

size_t TcpFrameReader::MinimumMessageLength(std::string_view message) const
{
    if (message.size() < kMessageTypeSize)
        return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
    if (ReadU32LE(bytes) != NET_MESSAGE_ZEZU_PACKET)
        return 0;
    if (message.size() < kZezuMessageMinimumSize)
        return kZezuMessageMinimumSize;
    const uint32_t flags = ReadU32LE(bytes + kMessageTypeSize + offsetof(ZezuUpdatePacket, flags));
    if ((flags & kZezuFlagExtraData) == 0)
        return kZezuMessageMinimumSize;
    const uint32_t extra = ReadU32LE(bytes + kMessageTypeSize + offsetof(ZezuUpdatePacket, extraDataLength));
    // Beyond the bound a message can never complete; Feed refuses it as soon as this is known.
    if (extra > m_maxPending)
        return m_maxPending + 1;
    return kZezuMessageMinimumSize + extra;
}

bool TcpFrameReader::IsText(std::string_view message) const
{
    if (!m_textsEndWithZeroByte || message.size() < kMessageTypeSize)
        return false;
    const uint32_t type = ReadU32LE(reinterpret_cast<const uint8_t*>(message.data()));
    return type != NET_MESSAGE_ZEZU_PACKET && type >= NET_MESSAGE_HELLO && type <= NET_MESSAGE_CLIENT_LOG_REQUEST;
}

size_t TcpFrameReader::FindMessageEnd(size_t start)
{
    const std::string_view marker(kTcpEndMarker, kTcpEndMarkerSize);
    const std::string_view message = std::string_view(m_pending).substr(start);
    const bool isText = IsText(message);
    // Every marker before m_scanFrom was looked at by an earlier read and refused for good: whether
    // a marker ends the message depends only on the bytes before it.
    const size_t from = std::max(MinimumMessageLength(message), m_scanFrom);
    for (size_t at = message.find(marker, from); at != std::string_view::npos; at = message.find(marker, at + 1)) {
        if (!isText || (at > 0 && message[at - 1] == '\0')) {
            m_workBytes += at + kTcpEndMarkerSize - std::min(at + kTcpEndMarkerSize, from);
            return start + at;
        }
    }
    m_workBytes += message.size() - std::min(message.size(), from);
    // A marker whose first bytes end this read may still be completed by the next one.
    const size_t partialMarker = kTcpEndMarkerSize - 1;
    m_scanFrom = std::max(m_scanFrom, message.size() > partialMarker ? message.size() - partialMarker : 0);
    return std::string::npos;
}

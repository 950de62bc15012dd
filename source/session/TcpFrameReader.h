// Cuts the game's TCP byte stream into messages at the end marker "@.@!", keeping the bytes after
// the last complete message for the next read. The wire format has no escape, so data inside a
// message could hold the marker's four bytes; the reader never takes those for an end:
// - a zezu record (type 4) ends no earlier than its 60 bytes and the extra data its record announces;
// - where the sender ends texts with a 0 byte (the server does), a text ends only at a marker
//   right after a 0 byte.
// Any other message ends at its first marker. Bytes waiting for their end are bounded: a stream
// that exceeds the bound without an end is refused, and so is one whose waiting record announces
// more extra data than the bound, as soon as its header has arrived. A read resumes the search for the waiting
// message's end where the last read stopped, so a long message costs time in proportion to its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TcpFrameReader {
public:
    // Enough for the largest world or item database a server sends in one message.
    static constexpr size_t kDefaultMaxPending = 32 * 1024 * 1024;

    explicit TcpFrameReader(bool textsEndWithZeroByte, size_t maxPending = kDefaultMaxPending);

    // Appends `size` received bytes and moves every message they complete, in stream order and
    // without its marker, to `messages`. False when the bytes still waiting for an end exceed the
    // bound or are a record that announces more: the stream is broken and the reader has dropped
    // them.
    bool Feed(const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>* messages);

    // The received bytes after the last complete message.
    const std::string& Pending() const { return m_pending; }
    void Clear();
    // The bytes examined for an end marker or moved to the front, since construction: the reader's
    // work, which grows with the bytes fed, not with their square.
    size_t GetWorkByteCount() const { return m_workBytes; }

private:
    // Where the message starting at offset `start` of the pending bytes ends (the offset of its
    // marker), or npos when it is not complete yet.
    size_t FindMessageEnd(size_t start);
    // The length `message` must reach before a marker can end it.
    size_t MinimumMessageLength(std::string_view message) const;
    // Whether `message` is a text that ends only at a marker right after a 0 byte.
    bool IsText(std::string_view message) const;

    bool m_textsEndWithZeroByte;
    size_t m_maxPending;
    std::string m_pending;
    // How far into the waiting message earlier reads searched without finding its end.
    size_t m_scanFrom = 0;
    size_t m_workBytes = 0;
};

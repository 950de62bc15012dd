// The decoration of each log line: optional prefixes (thread, running message number, time of day) and an
// indentation in front of the message. A derived format may replace any of the three steps.
#pragma once

#include <corservices/core/memory/RootObject.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class String;
class StringStream;

class OutputFormat : public RootObject {
public:
    // The prefixes a line can carry; they are written in the order ThreadId, MessageNumber, TimeOfDay.
    enum Tag : std::int32_t {
        MessageNumber = 0,
        ThreadId = 1,
        TimeOfDay = 2,
    };

    // No tag shown, no indentation, numbering from 0.
    OutputFormat();
    OutputFormat(const OutputFormat& other);
    OutputFormat& operator=(const OutputFormat& other);
    virtual ~OutputFormat();

    bool isTagShown(Tag tag) const;
    void setShowTag(Tag tag, bool show);
    void increaseIndent(std::uint32_t count);
    // Stops at 0.
    void decreaseIndent(std::uint32_t count);

    // "(" and the shown tags' pieces, each ending in "|", the last bar turned into ") "; nothing when no tag is
    // shown.
    virtual void addPrefixes(StringStream& stream);
    // The indentation in blanks, at most 24.
    virtual void addIndent(StringStream& stream);
    virtual void addMessage(StringStream& stream, const String& text);

private:
    // Switches a host may change while other threads write lines: each is read and written atomically.
    std::atomic<std::uint32_t> m_shownTags;
    std::atomic<std::uint32_t> m_indent;
    std::atomic<std::uint32_t> m_messageNumber;
};

}  // namespace corservices

// Prefixes and indentation of a log line.
#include "corservices/core/log/OutputFormat.h"

#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/locks/CurrentThreadId.h"

#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

#include <cstdio>

namespace corservices {

namespace {

constexpr std::uint32_t kMaximumIndent = 24;
constexpr const char kBlanks[kMaximumIndent + 1] = "                        ";

std::uint32_t tagBit(OutputFormat::Tag tag)
{
    return 1u << (static_cast<std::uint32_t>(tag) & 31u);
}

}  // namespace

OutputFormat::OutputFormat() : m_shownTags(0), m_indent(0), m_messageNumber(0) {}

OutputFormat::OutputFormat(const OutputFormat& other)
    : RootObject(other),
      m_shownTags(other.m_shownTags.load()),
      m_indent(other.m_indent.load()),
      m_messageNumber(other.m_messageNumber.load())
{
}

OutputFormat& OutputFormat::operator=(const OutputFormat& other)
{
    m_shownTags = other.m_shownTags.load();
    m_indent = other.m_indent.load();
    m_messageNumber = other.m_messageNumber.load();
    return *this;
}

OutputFormat::~OutputFormat() = default;

bool OutputFormat::isTagShown(Tag tag) const
{
    return (m_shownTags.load() & tagBit(tag)) != 0;
}

void OutputFormat::setShowTag(Tag tag, bool show)
{
    if (show)
        m_shownTags.fetch_or(tagBit(tag));
    else
        m_shownTags.fetch_and(~tagBit(tag));
}

void OutputFormat::increaseIndent(std::uint32_t count)
{
    m_indent.fetch_add(count);
}

void OutputFormat::decreaseIndent(std::uint32_t count)
{
    std::uint32_t indent = m_indent.load();
    while (!m_indent.compare_exchange_weak(indent, count < indent ? indent - count : 0)) {
    }
}

void OutputFormat::addPrefixes(StringStream& stream)
{
    // "(" plus at most three pieces of at most 11 bytes each and the terminator.
    char prefix[48] = "(";
    std::size_t length = 1;
    const auto append = [&](const char* format, auto... values) {
        const int written = std::snprintf(prefix + length, sizeof(prefix) - length, format, values...);
        if (written > 0)
            length += static_cast<std::size_t>(written);
    };
    if (isTagShown(ThreadId))
        append("%x|", getCurrentThreadId());
    if (isTagShown(MessageNumber))
        append("#%u|", m_messageNumber.fetch_add(1));
    if (isTagShown(TimeOfDay)) {
        const tm now = ClockSystem::getLocalTimeComponents();
        append("%02dh%02dm%02ds|", now.tm_hour, now.tm_min, now.tm_sec);
    }
    if (length <= 1)
        return;
    prefix[length - 1] = '\0';
    stream << prefix << ") ";
}

void OutputFormat::addIndent(StringStream& stream)
{
    const std::uint32_t indent = m_indent.load();
    if (indent == 0)
        return;
    stream << kBlanks + (kMaximumIndent - (indent < kMaximumIndent ? indent : kMaximumIndent));
}

void OutputFormat::addMessage(StringStream& stream, const String& text)
{
    stream << text;
}

}  // namespace corservices

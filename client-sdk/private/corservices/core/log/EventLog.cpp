// The filter and the single-line folding of the library's log.
#include "corservices/core/log/EventLog.h"

#include "corservices/core/log/OutputFormat.h"

#include <corservices/core/types/String.h>

namespace corservices {

namespace {

// Filters log statements by a threshold and a 64-bit category set, then folds the accepted text
// and passes it to outputImpl. The filter and the output are separate steps: outputLog does not
// ask the filter, so a caller has to call isLogEnabled first.
constexpr std::uint64_t kAllCategories = ~std::uint64_t(0);

std::uint64_t categoryBit(LogCategory::Enum category)
{
    // Keeps the shift within 0 to 63, as a wider one is undefined; values 64 apart share a bit, so
    // 65 would land on bit 1.
    return std::uint64_t(1) << (static_cast<std::uint32_t>(category) & 63u);
}

}  // namespace

EventLog::EventLog() : m_enabledCategories(kAllCategories), m_logLevel(LogLevel::Warning), m_multiLines(false)
{
    getOutputFormat().setShowTag(OutputFormat::TimeOfDay, true);
}

bool EventLog::isCategoryEnabled(LogCategory::Enum category) const
{
    return (m_enabledCategories.load() & categoryBit(category)) != 0;
}

bool EventLog::isLogEnabled(LogLevel::Enum level, LogCategory::Enum category) const
{
    if (level < m_logLevel.load())
        return false;
    return level > LogLevel::Info || isCategoryEnabled(category);
}

void EventLog::enableCategory(LogCategory::Enum category, EnableScope::Enum scope)
{
    // ResetSet leaves this category as the sole enabled one; otherwise the atomic OR keeps
    // switches that other threads make at the same time.
    if (scope == EnableScope::ResetSet)
        m_enabledCategories = categoryBit(category);
    else
        m_enabledCategories.fetch_or(categoryBit(category));
}

void EventLog::disableCategory(LogCategory::Enum category, DisableScope::Enum scope)
{
    // ResetSet here enables every category except this one, whatever was set before.
    if (scope == DisableScope::ResetSet)
        m_enabledCategories = ~categoryBit(category);
    else
        m_enabledCategories.fetch_and(~categoryBit(category));
}

void EventLog::enableMultiLines(bool enable)
{
    m_multiLines = enable;
}

void EventLog::setLogLevel(LogLevel::Enum level)
{
    m_logLevel = level;
}

LogLevel::Enum EventLog::getLogLevel() const
{
    return m_logLevel.load();
}

void EventLog::outputLog(LogLevel::Enum level, LogCategory::Enum, const String& text, const char* file,
                         std::uint32_t line)
{
    const String fileText(file);
    if (m_multiLines.load()) {
        outputImpl(text, static_cast<std::uint32_t>(level), fileText, line);
        return;
    }
    // "a\nb" goes out as "a b\n"; multi-line mode passes the text on unchanged and adds no line
    // feed.
    String folded = text.replaceAll("\n", " ");
    folded += "\n";
    outputImpl(folded, static_cast<std::uint32_t>(level), fileText, line);
}

}  // namespace corservices

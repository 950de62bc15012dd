// The library's log: the filter every statement asks first (level threshold and enabled categories) and the entry
// point of the lines that pass. One lives in the instances manager; its switches may change while other threads
// write, so each is read and written atomically.
#pragma once

#include "corservices/core/log/Log.h"

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/log/LoggingHelper.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class EventLog : public Log {
public:
    // Every category enabled, level Warning, single-line output, the time of day shown in front of each line.
    EventLog();

    bool isCategoryEnabled(LogCategory::Enum category) const;
    // The level reaches the threshold and, for Debug and Info only, the category is enabled.
    bool isLogEnabled(LogLevel::Enum level, LogCategory::Enum category) const;

    void enableCategory(LogCategory::Enum category, EnableScope::Enum scope);
    void disableCategory(LogCategory::Enum category, DisableScope::Enum scope);
    void enableMultiLines(bool enable);
    void setLogLevel(LogLevel::Enum level);
    LogLevel::Enum getLogLevel() const;

    // Writes a composed line without asking the filter. In single-line mode every line feed of `text` becomes a
    // blank and one line feed ends the line. The category is not used.
    void outputLog(LogLevel::Enum level, LogCategory::Enum category, const String& text, const char* file,
                   std::uint32_t line);

private:
    std::atomic<std::uint64_t> m_enabledCategories;
    std::atomic<LogLevel::Enum> m_logLevel;
    std::atomic<bool> m_multiLines;
};

}  // namespace corservices

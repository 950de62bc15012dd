#include "engine/core/Log.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/LogAppLink.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/FileActions.h"
#include "platform/system/IDebugOutput.h"
#include "platform/system/SystemServices.h"

namespace {

constexpr size_t kMessageBufferSize = 10240;
constexpr size_t kLineEndingSize = 2;  // "\r\n" is added before the line goes to the file
constexpr size_t kDetailBufferSize = 4096;
constexpr size_t kLocationBufferSize = 1024;
constexpr const char* kLogFileName = "log.txt";

// Recursive, because a console listener may log while the line that woke it is being written; held
// for the whole line so lines from several threads never interleave and detaching waits for writers.
struct LogState {
    std::recursive_mutex mutex;
    LogAppLink link;
};

// Never destroyed: objects logging from their destructors at exit must still find it.
LogState& State()
{
    static LogState* state = new LogState;
    return *state;
}

__attribute__((format(printf, 3, 0))) void FormatInto(char* buffer, size_t size, const char* format, va_list args)
{
    if (!format)
        return;
    std::vsnprintf(buffer, size, format, args);
}

void WriteLine(const char* text)
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    platform::IDebugOutput& debugOutput = *platform::GetSystemServices().debugOutput;
    debugOutput.Write(text);
    debugOutput.Write("\n");
    if (state.link.console)
        state.link.console->AddLine(text);
    AppendStringToFile(std::string(text) + "\r\n", GetSavePath() + kLogFileName);
}

void SetAppErrorFlag()
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.link.setErrorFlag)
        state.link.setErrorFlag(state.link.app);
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

void LogMessage(const char* format, ...)
{
    char buffer[kMessageBufferSize] = {};
    va_list args;
    va_start(args, format);
    FormatInto(buffer, sizeof(buffer) - kLineEndingSize, format, args);
    va_end(args);
    WriteLine(buffer);
}

void LogError(const char* format, ...)
{
    char detail[kDetailBufferSize] = {};
    va_list args;
    va_start(args, format);
    FormatInto(detail, sizeof(detail), format, args);
    va_end(args);
    LogMessage("ERROR: %s", detail);
    SetAppErrorFlag();
}

void LogMsgWithLocation(const char* level, const char* function, int line, const char* format, ...)
{
    char detail[kDetailBufferSize] = {};
    va_list args;
    va_start(args, format);
    FormatInto(detail, sizeof(detail), format, args);
    va_end(args);
    char location[kLocationBufferSize] = {};
    std::snprintf(location, sizeof(location), "%s:%d", OrEmpty(function), line);
    LogMessage("(%s) %s: %s", OrEmpty(level), location, detail);
    SetAppErrorFlag();
}

void AttachLogToApp(const LogAppLink& link)
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.link = link;
}

void DetachLogFromApp() { AttachLogToApp({}); }

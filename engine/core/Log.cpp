#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/LogAppLink.h"
#include "engine/core/LogTerminal.h"
#include "engine/core/WriteAll.h"
#include "engine/platform/BaseAppPath.h"
#include "platform/system/IDebugOutput.h"
#include "platform/system/ISystemClock.h"
#include "platform/system/SystemServices.h"

namespace {

constexpr size_t kMessageBufferSize = 10240;
constexpr size_t kLineEndingSize = 2;  // "\r\n" is added before the line goes to the file
constexpr size_t kDetailBufferSize = 4096;
constexpr size_t kLocationBufferSize = 1024;
constexpr const char* kLogFileName = "log.txt";
// Places whose lines are counted; a program has far fewer, but a format built at run time must not
// grow the table without bound. Beyond it a new place's lines are not limited.
constexpr size_t kMaxCountedPlaces = 4096;
// How much of a place's format text the line about its dropped lines quotes.
constexpr int kQuotedFormatBytes = 120;

// The lines of one place in its current window.
struct PlaceCount {
    uint32_t windowStart = 0;
    uint32_t written = 0;
    uint32_t dropped = 0;
};

// "log.txt", kept open, with the lines not written yet.
struct LogFile {
    std::string path;
    int fd = -1;
    // Bytes in the file and in the buffer, against the cap.
    size_t size = 0;
    bool capped = false;
    std::string buffer;
};

// Recursive, because a console listener may log while the line that woke it is being written; held
// for the whole line so lines from several threads never interleave and detaching waits for writers.
struct LogState {
    std::recursive_mutex mutex;
    LogAppLink link;
    LogTerminal* terminal = nullptr;
    std::unordered_map<const void*, PlaceCount> places;
    // The system services the counts were taken with: new services (a new clock) start them again.
    uint64_t servicesGeneration = 0;
    LogFile file;
};


void CloseLogFile(LogFile& file)
{
    if (file.fd >= 0)
        close(file.fd);
    file.fd = -1;
}

// Opens the file at its path unless the open file still is the one there (it is deleted at start and
// may be deleted or replaced while the program runs). A file that cannot be opened loses its lines.
bool OpenLogFile(LogFile& file)
{
    struct stat atPath {};
    struct stat open {};
    if (file.fd >= 0 && stat(file.path.c_str(), &atPath) == 0 && fstat(file.fd, &open) == 0 &&
        atPath.st_dev == open.st_dev && atPath.st_ino == open.st_ino)
        return true;
    CloseLogFile(file);
    file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (file.fd < 0)
        return false;
    struct stat created {};
    const size_t before = fstat(file.fd, &created) == 0 ? static_cast<size_t>(created.st_size) : 0;
    file.size = before + file.buffer.size();
    file.capped = file.size > kMaxLogFileBytes;
    return true;
}

void FlushLogFile(LogFile& file)
{
    if (file.buffer.empty())
        return;
    // The log cannot report its own lost lines; the terminal still shows the notices and errors.
    if (OpenLogFile(file))
        (void)WriteAll(file.fd, file.buffer.data(), file.buffer.size());
    file.buffer.clear();
}

void AppendToLogFile(LogFile& file, const std::string& path, std::string_view text)
{
    if (path != file.path) {
        FlushLogFile(file);
        CloseLogFile(file);
        file.path = path;
        file.size = 0;
        file.capped = false;
    }
    // A capped file takes lines again once it is deleted (OpenLogFile then makes a new one).
    if (file.capped && (!OpenLogFile(file) || file.capped))
        return;
    const size_t lineSize = text.size() + kLineEndingSize;
    if (file.size + lineSize > kMaxLogFileBytes) {
        char note[160];
        std::snprintf(note, sizeof(note), "%s reached its cap of %zu bytes: later lines are not written to it\r\n",
                      kLogFileName, kMaxLogFileBytes);
        file.buffer += note;
        file.capped = true;
    } else {
        file.buffer.append(text);
        file.buffer += "\r\n";
        file.size += lineSize;
    }
    if (file.buffer.size() >= kLogFileBufferBytes)
        FlushLogFile(file);
}

void WriteAtExit();

// Never destroyed: objects logging from their destructors at exit must still find it.
LogState& State()
{
    static LogState* state = [] {
        std::atexit(WriteAtExit);
        return new LogState;
    }();
    return *state;
}

// Only the file: the system services may be gone at exit.
void WriteAtExit()
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    FlushLogFile(state.file);
}

uint32_t LogClockMs() { return platform::GetSystemServices().clock->TickCountMs(); }

void WriteLine(LogLineKind kind, const char* text)
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.terminal) {
        state.terminal->Show(kind, text);
    } else {
        platform::IDebugOutput& debugOutput = *platform::GetSystemServices().debugOutput;
        debugOutput.Write(text);
        debugOutput.Write("\n");
    }
    if (state.link.console)
        state.link.console->AddLine(text);
    AppendToLogFile(state.file, GetSavePath() + kLogFileName, text);
}

__attribute__((format(printf, 2, 0))) void WriteFormatted(LogLineKind kind, const char* format, va_list args)
{
    char buffer[kMessageBufferSize] = {};
    if (format)
        std::vsnprintf(buffer, sizeof(buffer) - kLineEndingSize, format, args);
    WriteLine(kind, buffer);
}

__attribute__((format(printf, 2, 3))) void WriteLineOf(LogLineKind kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteFormatted(kind, format, args);
    va_end(args);
}

// The line about a place's dropped lines, once its window has ended.
void ReportDropped(const void* place, PlaceCount& count)
{
    if (count.dropped == 0)
        return;
    const uint32_t dropped = count.dropped;
    count.dropped = 0;
    WriteLineOf(LogLineKind::Message,
                "Log: dropped %u more lines like \"%.*s\" (at most %u from one place in %u ms)", dropped,
                kQuotedFormatBytes, static_cast<const char*>(place), kLogPlaceLineLimit, kLogPlaceWindowMs);
}

// Whether a line from `place` (its format text) may be written now; false counts it as dropped.
bool AdmitLine(const char* place)
{
    if (!place)
        return true;
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.servicesGeneration != platform::SystemServicesGeneration()) {
        state.servicesGeneration = platform::SystemServicesGeneration();
        state.places.clear();
    }
    const uint32_t now = LogClockMs();
    auto found = state.places.find(place);
    if (found == state.places.end()) {
        if (state.places.size() >= kMaxCountedPlaces)
            return true;
        found = state.places.emplace(place, PlaceCount{now, 0, 0}).first;
    }
    PlaceCount& count = found->second;
    if (now - count.windowStart >= kLogPlaceWindowMs) {
        ReportDropped(place, count);
        count = {now, 0, 0};
    }
    if (count.written < kLogPlaceLineLimit) {
        ++count.written;
        return true;
    }
    ++count.dropped;
    return false;
}

// `head` and the text of `format`, the text cut to 4095 bytes.
__attribute__((format(printf, 3, 0))) void WriteDetailLine(LogLineKind kind, const char* head, const char* format,
                                                          va_list args)
{
    if (!AdmitLine(format))
        return;
    char detail[kDetailBufferSize] = {};
    if (format)
        std::vsnprintf(detail, sizeof(detail), format, args);
    WriteLineOf(kind, "%s%s", head, detail);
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
    if (!AdmitLine(format))
        return;
    va_list args;
    va_start(args, format);
    WriteFormatted(LogLineKind::Message, format, args);
    va_end(args);
}

void LogNotice(const char* format, ...)
{
    if (!AdmitLine(format))
        return;
    va_list args;
    va_start(args, format);
    WriteFormatted(LogLineKind::Notice, format, args);
    va_end(args);
}

void LogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteDetailLine(LogLineKind::Error, "ERROR: ", format, args);
    va_end(args);
    SetAppErrorFlag();
}

void LogMsgWithLocation(const char* level, const char* function, int line, const char* format, ...)
{
    char location[kLocationBufferSize] = {};
    std::snprintf(location, sizeof(location), "%s:%d", OrEmpty(function), line);
    const std::string head = std::string("(") + OrEmpty(level) + ") " + location + ": ";
    // Only an error reaches the terminal by itself; warnings and notes are the log's.
    const LogLineKind kind = std::string_view(OrEmpty(level)) == "ERROR" ? LogLineKind::Error : LogLineKind::Message;
    va_list args;
    va_start(args, format);
    WriteDetailLine(kind, head.c_str(), format, args);
    va_end(args);
    SetAppErrorFlag();
}

void FlushLog()
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.servicesGeneration == platform::SystemServicesGeneration()) {
        const uint32_t now = LogClockMs();
        // Collected first: a console listener may log while a report is written.
        std::vector<std::pair<const void*, PlaceCount*>> ended;
        for (auto& [place, count] : state.places) {
            if (count.dropped > 0 && now - count.windowStart >= kLogPlaceWindowMs)
                ended.emplace_back(place, &count);
        }
        for (const auto& [place, count] : ended)
            ReportDropped(place, *count);
    }
    FlushLogFile(state.file);
}

void FlushLogAfterCrash()
{
    LogFile& file = State().file;
    if (file.buffer.empty())
        return;
    const int fd = file.fd >= 0 ? file.fd : ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    // After a crash there is no one left to tell of a line that could not be written.
    if (fd >= 0)
        (void)WriteAll(fd, file.buffer.data(), file.buffer.size());
}

std::string ServerTextForLog(std::string_view text)
{
    if (text.size() <= kMaxServerTextInLogLine)
        return std::string(text);
    return std::string(text.substr(0, kMaxServerTextInLogLine)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void AttachLogToApp(const LogAppLink& link)
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.link = link;
}

void AttachLogTerminal(LogTerminal* terminal)
{
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.terminal = terminal;
}

void DetachLogFromApp()
{
    AttachLogToApp({});
    FlushLog();
}

// The engine's log. Every line goes to the debugger output (or, when the program attached one, to
// the terminal by its kind: LogTerminal.h), to the live application's console and to "log.txt" in
// the save folder (the text followed by "\r\n").
//
// The log must stay useful when outside data asks for many lines:
// - lines from one place (one format text) are limited to kLogPlaceLineLimit per kLogPlaceWindowMs;
//   the lines beyond are dropped before they are formatted, and one line says how many were;
// - "log.txt" stays open, its lines are buffered and written once kLogFileBufferBytes wait, at
//   FlushLog (once a frame), at exit and after a crash; once the file would pass kMaxLogFileBytes,
//   one line says so and the file takes no more lines this run (the debugger output and the console
//   still get them);
// - text from a server goes into a line through ServerTextForLog, so a server's long name costs
//   each line at most kMaxServerTextInLogLine bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t kLogPlaceLineLimit = 1000;
inline constexpr uint32_t kLogPlaceWindowMs = 10000;
inline constexpr size_t kLogFileBufferBytes = 64 * 1024;
inline constexpr size_t kMaxLogFileBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxServerTextInLogLine = 128;

// printf-style; the text is cut to 10237 bytes.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line the person running the program needs (the window or renderer in use, the server, a saved
// file): logged as LogMessage logs, and shown on the terminal when one is attached (LogTerminal.h).
void LogNotice(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs "ERROR: " and the text (cut to 4095 bytes), and sets the application's error flag.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs "(level) function:line: text" and sets the application's error flag, whatever the level
// ("ERROR", "WARNING" or "LOG").
void LogMsgWithLocation(const char* level, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Writes the buffered lines to "log.txt", and the count of the lines each place dropped in a window
// that has ended.
void FlushLog();
// From a crash handler: writes the buffered lines without taking the log's lock (async-signal-safe).
void FlushLogAfterCrash();

// `text` as a log line may carry it: at most kMaxServerTextInLogLine bytes of it, and when it is
// longer, "..." and its length in bytes.
std::string ServerTextForLog(std::string_view text);

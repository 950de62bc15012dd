// The engine's log. Every line goes to the debugger output, to the live application's console and
// to "log.txt" in the save folder (the text followed by "\r\n"). The file is opened and closed for
// each line so that a crash loses nothing: keep logging out of per-frame paths.
#pragma once

// printf-style; the text is cut to 10237 bytes.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs "ERROR: " and the text (cut to 4095 bytes), and sets the application's error flag.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs "(level) function:line: text" and sets the application's error flag, whatever the level
// ("ERROR", "WARNING" or "LOG").
void LogMsgWithLocation(const char* level, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

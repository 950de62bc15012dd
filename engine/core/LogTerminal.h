// The terminal the program was started from, as a reader of the log. Without one attached the log
// writes every line to the debugger output; the program's entry attaches one, so that the person at
// the terminal sees what they need and "log.txt" keeps the rest: notices (the window and renderer
// in use, the server, a saved file) on the standard output, errors on the standard error, and every
// other line on the standard error only when verbose. It also stands in as the platform layer's
// debugger output, whose diagnostic text it shows only when verbose.
#pragma once

#include "platform/system/IDebugOutput.h"

#include <cstdio>
#include <string_view>

enum class LogLineKind {
    Message,
    Error,
    Notice,
};

class LogTerminal final : public platform::IDebugOutput {
public:
    LogTerminal(bool verbose, std::FILE* out, std::FILE* err) : m_verbose(verbose), m_out(out), m_err(err) {}

    // One log line, without its line end.
    void Show(LogLineKind kind, std::string_view line);
    void Write(std::string_view text) override;

private:
    bool m_verbose;
    std::FILE* m_out;
    std::FILE* m_err;
};

// Sends the log's lines to `terminal` in place of the debugger output; null goes back to it. The
// terminal must stay alive while attached.
void AttachLogTerminal(LogTerminal* terminal);

#include "engine/core/LogTerminal.h"

namespace {

void WriteTerminalLine(std::FILE* stream, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    // Both streams may go to one pipe: each line leaves at once, so they stay in order.
    std::fflush(stream);
}

}  // namespace

void LogTerminal::Show(LogLineKind kind, std::string_view line)
{
    switch (kind) {
    case LogLineKind::Notice: WriteTerminalLine(m_out, line); return;
    case LogLineKind::Error: WriteTerminalLine(m_err, line); return;
    case LogLineKind::Message:
        if (m_verbose)
            WriteTerminalLine(m_err, line);
        return;
    }
}

void LogTerminal::Write(std::string_view text)
{
    if (m_verbose)
        std::fwrite(text.data(), 1, text.size(), m_err);
}

// The console log's printing entry points.
#include "source/hud/ConsoleLog.h"

#include "platform/system/IDebugOutput.h"
#include "platform/system/SystemServices.h"
#include "source/App.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr size_t kLineBufferSize = 4096;

std::string FormatLine(const char* format, va_list arguments)
{
    char buffer[kLineBufferSize] = {};
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    return buffer;
}

}  // namespace

void ConsoleLogPrintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatLine(format, arguments);
    va_end(arguments);
    platform::GetSystemServices().debugOutput->Write(text + "\n");
    ConsoleLogAddText(text);
}

void ConsoleLogAddText(const std::string& text)
{
    if (App* app = GetExistingApp())
        app->GetChatConsole()->AddLine(text);
}

void ConsoleLogWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatLine(format, arguments);
    va_end(arguments);
    ConsoleLogAddText("`4WARNING: ```o" + text + "``");
}

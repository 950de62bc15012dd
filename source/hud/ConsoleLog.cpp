// Printing to the console log; see ConsoleLog.h.
#include "source/hud/ConsoleLog.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"
#include "platform/system/IDebugOutput.h"
#include "platform/system/SystemServices.h"
#include "source/App.h"
#include "source/hud/ChatTabs.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr size_t kPrintBufferSize = 4096;
constexpr uint32_t kTabAll = 1;

}  // namespace

void ConsoleLogPrintf(const char* format, ...)
{
    char text[kPrintBufferSize] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (platform::IDebugOutput* output = platform::GetSystemServices().debugOutput) {
        output->Write(text);
        output->Write("\n");
    }
    ConsoleLogAddText(text);
}

void ConsoleLogAddText(const std::string& text)
{
    Entity* root = GetEntityRoot();
    Entity* holder = root ? root->GetEntityByName("LogDisplayEntity") : nullptr;
    auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
    if (!display)
        return;
    const uint32_t channel = display->AddChatLine(text);
    auto* tabs = dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent"));
    App* app = GetExistingApp();
    const uint32_t chosen = app ? app->GetClientChatFlags() : 0xFFFFFFFF;
    if (!tabs) {
        RefreshLogDisplay();
        return;
    }
    const uint32_t current = tabs->GetCurrentTabFlag();
    if (channel == current || current == kTabAll || (channel & chosen) != 0)
        RefreshLogDisplay();
}

// Printing to the console log; see ConsoleLog.h.
#include "source/hud/ConsoleLog.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"
#include "platform/system/IDebugOutput.h"
#include "platform/system/SystemServices.h"
#include "source/App.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ShownText.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Turns printed text into stored chat lines and decides when the view catches up. ConsoleLogPrintf
// formats the text, echoes it and hands it to ConsoleLogAddText, which stores it by channel and
// asks RefreshOrDefer for a refresh. While a ConsoleLogBatch is open the request only sets a flag,
// which the end of the outermost batch acts on. ConsoleLogWarning leaves this path and writes
// straight to the display.
constexpr size_t kPrintBufferSize = 4096;
constexpr uint32_t kTabAll = 1;

// Open batches, and whether a line added within them still waits for the view's refresh.
int g_batchDepth = 0;
bool g_refreshPending = false;
size_t g_refreshCount = 0;

void Refresh()
{
    ++g_refreshCount;
    RefreshLogDisplay();
}

void RefreshOrDefer()
{
    if (g_batchDepth > 0) {
        g_refreshPending = true;
        return;
    }
    Refresh();
}

LogDisplayComponent* FindLogDisplay(Entity* root)
{
    Entity* holder = root ? root->GetEntityByName("LogDisplayEntity") : nullptr;
    return holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
}

std::string FormatLine(const char* format, va_list arguments)
{
    char text[kPrintBufferSize] = {};
    // The buffer's size includes the terminating zero, so the text stays terminated even when it
    // is cut.
    std::vsnprintf(text, sizeof(text), format, arguments);
    return text;
}

}  // namespace

void ConsoleLogPrintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatLine(format, arguments);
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
    LogDisplayComponent* display = FindLogDisplay(root);
    if (!display)
        return;
    std::string line = text;
    BoundShownText(&line, "Console line");
    const uint32_t channel = display->AddChatLine(line);
    auto* tabs = dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent"));
    App* app = GetExistingApp();
    // Without the app every flag counts as chosen, so a line of any nonzero channel refreshes the
    // view.
    const uint32_t chosen = app ? app->GetClientChatFlags() : 0xFFFFFFFF;
    if (!tabs) {
        RefreshOrDefer();
        return;
    }
    const uint32_t current = tabs->GetCurrentTabFlag();
    // A line that fails this test is already stored; RefreshLogDisplay picks it up by its number
    // when its tab is shown.
    if (channel == current || current == kTabAll || (channel & chosen) != 0)
        RefreshOrDefer();
}

ConsoleLogBatch::ConsoleLogBatch() { ++g_batchDepth; }

ConsoleLogBatch::~ConsoleLogBatch()
{
    // Batches nest: with two open, the inner end lowers the depth from 2 to 1 and returns, and the
    // outer end reaches 0 and refreshes, but only if a line asked for it.
    if (--g_batchDepth > 0 || !g_refreshPending)
        return;
    g_refreshPending = false;
    Refresh();
}

size_t GetConsoleRefreshCount() { return g_refreshCount; }

void ConsoleLogWarning(const char* format, ...)
{
    LogDisplayComponent* display = FindLogDisplay(GetEntityRoot());
    if (!display)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatLine(format, arguments);
    va_end(arguments);
    VariantList line = VariantListFromOne(VariantFromString("`4WARNING: ```o" + text + "``"));
    display->GetFunction("AddLine")->Call(&line);
}

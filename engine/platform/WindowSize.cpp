// The window's size and the table of what each input does in each state; see WindowSize.h.
#include "engine/platform/WindowSize.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/WindowProcedure.h"
#include "engine/renderer/VideoModeManager.h"
#include "platform/window/WindowSystem.h"

#include <array>
#include <iterator>

namespace {

// Class 1, type 57: the screens' listeners (RecreateSignal) lay themselves out for the new size.
constexpr uint32_t kEventScreenSizeNotice = 57;

enum SizeAction : uint8_t {
    kActNone = 0,
    kActTell = 1,
    kActDropQueuedResets = 2,
    kActPickMode = 4,
    kActAskReset = 8,
};

struct SizeMove {
    WindowSizeState next;
    uint8_t actions;
};

constexpr size_t kSizeStateCount = 3;
constexpr size_t kSizeInputCount = 10;

using S = WindowSizeState;

// One row an input, one column a state (no window, laid out, resized). A new window or size is told
// to the screens; a report of the laid-out size while the screen has the mode's drops the resets
// still queued for that mode, which would change nothing; every other report picks a mode for the
// size, in order, so the last drag wins; a pick that leaves no reset gives the window the mode's size
// back; a report of a size the window has left since, or a pick for it, changes nothing, so the
// newest size wins.
constexpr std::array<std::array<SizeMove, kSizeStateCount>, kSizeInputCount> kSizeMoves = {{
    /* made            */ {{{S::kLaidOut, kActTell}, {S::kLaidOut, kActTell}, {S::kLaidOut, kActTell}}},
    /* kept, new size  */ {{{S::kLaidOut, kActTell}, {S::kLaidOut, kActTell}, {S::kLaidOut, kActTell}}},
    /* kept, same size */ {{{S::kLaidOut, kActNone}, {S::kLaidOut, kActNone}, {S::kLaidOut, kActNone}}},
    /* reported laid out */
    {{{S::kNoWindow, kActNone}, {S::kLaidOut, kActDropQueuedResets}, {S::kResized, kActPickMode}}},
    /* reported new    */ {{{S::kNoWindow, kActNone}, {S::kResized, kActPickMode}, {S::kResized, kActPickMode}}},
    /* picked          */ {{{S::kNoWindow, kActNone}, {S::kLaidOut, kActNone}, {S::kResized, kActNone}}},
    /* picked, no reset */ {{{S::kNoWindow, kActNone}, {S::kLaidOut, kActNone}, {S::kResized, kActAskReset}}},
    /* not made        */ {{{S::kNoWindow, kActNone}, {S::kNoWindow, kActNone}, {S::kNoWindow, kActNone}}},
    /* reported stale  */ {{{S::kNoWindow, kActNone}, {S::kLaidOut, kActNone}, {S::kResized, kActNone}}},
    /* pick superseded */ {{{S::kNoWindow, kActNone}, {S::kLaidOut, kActNone}, {S::kResized, kActNone}}},
}};

constexpr const char* kSizeStateNames[] = {"no window", "laid out", "resized"};
constexpr const char* kSizeInputNames[] = {"window made",           "kept at a new size", "kept at its size",
                                           "laid-out size reported", "new size reported",  "mode picked",
                                           "mode picked, no reset",  "window not made",     "stale size reported",
                                           "pick superseded"};
static_assert(std::size(kSizeStateNames) == kSizeStateCount && std::size(kSizeInputNames) == kSizeInputCount);

WindowSize* g_windowSize = nullptr;

WindowPixels ShownByTheWindow()
{
    const platform::window::WindowSystem* window = GetAppWindowSystem();
    if (!window)
        return {};
    const platform::window::WindowRect client = window->GetClientRect();
    return {client.Width(), client.Height()};
}

// A frame after a size was reported, as the window procedure always answered one; list: the size
// reported (a display change reports the display's), then the size the window itself had then.
void PickModeForReportedSize(VariantList* list)
{
    const uint32_t width = list ? list->Get(0).GetUint32() : 0;
    const uint32_t height = list ? list->Get(1).GetUint32() : 0;
    const WindowPixels shownAtReport{list ? list->Get(2).GetInt32() : 0, list ? list->Get(3).GetInt32() : 0};
    // A drag since then reports its size at the end of this frame, and picks the mode for that.
    if (ShownByTheWindow() != shownAtReport) {
        if (g_windowSize)
            g_windowSize->OnPickSuperseded({static_cast<int32_t>(width), static_cast<int32_t>(height)});
        return;
    }
    GetVideoModeManager()->OnWMSize(width, height);
    BaseApp* app = GetBaseApp();
    bool resetQueued = false;
    if (app) {
        for (const OSMessage& message : *app->GetOSMessages())
            resetQueued |= message.m_type == OS_MESSAGE_DEVICE_RESET || message.m_type == OS_MESSAGE_WINDOW_MODE_CHANGE;
    }
    if (g_windowSize)
        g_windowSize->OnModePicked(resetQueued);
}

void DeferModePick(WindowPixels size)
{
    VariantList list;
    list.Get(0).SetUint32(static_cast<uint32_t>(size.width));
    list.Get(1).SetUint32(static_cast<uint32_t>(size.height));
    const WindowPixels shown = ShownByTheWindow();
    list.Get(2).SetInt32(shown.width);
    list.Get(3).SetInt32(shown.height);
    GetMessageManager()->CallStaticFunction(PickModeForReportedSize, 0, &list, GetTiming());
}

}  // namespace

WindowSize::WindowSize() { g_windowSize = this; }

WindowSize::~WindowSize()
{
    if (g_windowSize == this)
        g_windowSize = nullptr;
}

void WindowSize::OnWindowMade(WindowPixels size) { Move(WindowSizeInput::kMade, size); }

void WindowSize::OnWindowNotMade() { Move(WindowSizeInput::kNotMade, {}); }

void WindowSize::OnWindowKept(WindowPixels size)
{
    Move(size == m_laidOut ? WindowSizeInput::kKeptSameSize : WindowSizeInput::kKeptNewSize, size);
}

void WindowSize::OnSizeReported(WindowPixels size, WindowPixels mode, WindowPixels shown)
{
    if (size != shown) {
        LogMessage("Window size: a report of %dx%d, which the window has left for %dx%d, is dropped", size.width,
                   size.height, shown.width, shown.height);
        Move(WindowSizeInput::kReportedStale, size);
        return;
    }
    const bool laidOutAtMode = size == m_laidOut && mode == m_laidOut;
    Move(laidOutAtMode ? WindowSizeInput::kReportedLaidOut : WindowSizeInput::kReportedNew, size);
}

void WindowSize::OnModePicked(bool resetQueued)
{
    Move(resetQueued ? WindowSizeInput::kPicked : WindowSizeInput::kPickedNoReset, m_laidOut);
}

void WindowSize::OnPickSuperseded(WindowPixels reported)
{
    const WindowPixels shown = ShownByTheWindow();
    LogMessage("Window size: no mode is picked for %dx%d, the window has a newer size, %dx%d", reported.width,
               reported.height, shown.width, shown.height);
    Move(WindowSizeInput::kPickSuperseded, reported);
}

void WindowSize::Move(WindowSizeInput input, WindowPixels size)
{
    const SizeMove move = kSizeMoves[static_cast<size_t>(input)][static_cast<size_t>(m_state)];
    if (move.next != m_state || move.actions != kActNone)
        LogMessage("Window size: %s -> %s (%s, %dx%d)", kSizeStateNames[static_cast<size_t>(m_state)],
                   kSizeStateNames[static_cast<size_t>(move.next)], kSizeInputNames[static_cast<size_t>(input)],
                   size.width, size.height);
    m_state = move.next;
    if (input == WindowSizeInput::kMade || input == WindowSizeInput::kKeptNewSize)
        m_laidOut = size;
    if (move.actions & kActDropQueuedResets) {
        if (BaseApp* app = GetBaseApp())
            app->RemoveOSMessagesOfType(OS_MESSAGE_DEVICE_RESET);
    }
    if (move.actions & kActPickMode)
        DeferModePick(size);
    if (move.actions & kActAskReset)
        RequestDeviceReset();
    if (move.actions & kActTell)
        PostInputEventWithIntCoords(kEventScreenSizeNotice, 0, 0, 0, 0);
}

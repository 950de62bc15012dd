// What both window backends share: the message queue, the key table, timers, message boxes and
// the presenter.
#include "platform/window/WindowSystem.h"

#include "platform/system/ISystemClock.h"
#include "platform/system/SystemServices.h"
#include "platform/window/KeyboardLayout.h"

#include <algorithm>
#include <cstdio>

namespace platform::window {

namespace {

// Each key-table byte holds both bits independently, so code that sets one must keep the other:
// Caps Lock on and held down reads 0x81.
constexpr uint8_t kKeyDownBit = 0x80;
constexpr uint8_t kKeyToggledBit = 0x01;

uint32_t NowMs() { return GetSystemServices().clock->TickCountMs(); }

}  // namespace

WindowSystem::WindowSystem() = default;

WindowSystem::~WindowSystem() = default;

bool WindowSystem::CreateAppWindow(const std::string& title, int32_t width, int32_t height, uint32_t style,
                                   int32_t x, int32_t y)
{
    // The native window comes first, so a failure leaves the id, style and geometry untouched.
    // HasWindow() is still false while the backend's hook runs.
    if (HasWindow() || !CreateNativeWindow(title, width, height, style, x, y))
        return false;
    m_windowId = m_nextWindowId++;
    m_shown = false;
    m_style = style;
    m_clientWidth = width;
    m_clientHeight = height;
    // The client origin lies inside the outer corner by the frame: with x = 100 and frame.left =
    // 8, m_clientX is 108.
    const WindowRect frame = FrameExtents(style);
    m_clientX = x + frame.left;
    m_clientY = y + frame.top;
    return true;
}

bool WindowSystem::DestroyAppWindow()
{
    if (!HasWindow())
        return false;
    // The id is cleared only after the hook, which therefore still sees HasWindow() as true.
    // Queued messages and timers outlive the window.
    const bool destroyed = DestroyNativeWindow();
    m_windowId = 0;
    m_shown = false;
    return destroyed;
}

void WindowSystem::ShowAppWindow()
{
    if (!HasWindow())
        return;
    ShowNativeWindow();
    m_shown = true;
}

void WindowSystem::SetWindowPosition(int32_t x, int32_t y)
{
    if (!HasWindow())
        return;
    MoveNativeWindow(x, y);
    const WindowRect frame = FrameExtents(m_style);
    m_clientX = x + frame.left;
    m_clientY = y + frame.top;
}

void WindowSystem::SetClientAreaSize(int32_t width, int32_t height)
{
    if (!HasWindow())
        return;
    ResizeNativeWindow(width, height);
    SetClientSize(width, height);
}

WindowRect WindowSystem::GetClientRect() const { return {0, 0, m_clientWidth, m_clientHeight}; }

WindowRect WindowSystem::GetWindowRect() const
{
    const WindowRect frame = FrameExtents(m_style);
    // With the client area at (108, 130), 800 x 600, and a frame of 8, 30, 8, 8, this gives {100,
    // 100, 916, 738}.
    return {m_clientX - frame.left, m_clientY - frame.top, m_clientX + m_clientWidth + frame.right,
            m_clientY + m_clientHeight + frame.bottom};
}

void WindowSystem::ClientToScreen(int32_t& x, int32_t& y) const
{
    x += m_clientX;
    y += m_clientY;
}

bool WindowSystem::ScreenToClient(int32_t& x, int32_t& y) const
{
    if (!HasWindow())
        return false;
    x -= m_clientX;
    y -= m_clientY;
    return true;
}

WindowRect WindowSystem::AdjustForFrame(WindowRect rect, uint32_t style) const
{
    const WindowRect frame = FrameExtents(style);
    rect.left -= frame.left;
    rect.top -= frame.top;
    rect.right += frame.right;
    rect.bottom += frame.bottom;
    return rect;
}

// The snapshot is taken here, so a key change must reach m_keys before its message is posted for
// that message to carry it.
void WindowSystem::PostWindowMessage(const WindowMessage& message) { m_queue.push_back({message, m_keys}); }

bool WindowSystem::PeekWindowMessage(WindowMessage& out, bool remove)
{
    // Both calls run even when remove is false, so a mere peek can post messages and run timer
    // callbacks. Messages a callback posts queue behind the system events just polled.
    PollSystemEvents();
    RunDueTimers();
    if (m_queue.empty())
        return false;
    out = m_queue.front().message;
    if (remove) {
        m_handledKeys = m_queue.front().keys;
        // Overwritten for every message taken, so a character from an earlier key-down cannot
        // answer for a later message.
        m_handledCharacter = out.character;
        m_handledKey = static_cast<uint32_t>(out.wParam);
        m_queue.pop_front();
    }
    return true;
}

int16_t WindowSystem::KeyStateIn(const KeyTable& keys, uint32_t virtualKey)
{
    if (virtualKey > 255)
        return 0;
    const uint8_t state = keys[virtualKey];
    // 0xFF80 sets bit 15, so a down key is negative as int16_t (-128, or -127 when also toggled)
    // and callers can test for < 0.
    return static_cast<int16_t>(((state & kKeyDownBit) ? 0xFF80 : 0) | (state & kKeyToggledBit));
}

int16_t WindowSystem::GetKeyState(uint32_t virtualKey) const { return KeyStateIn(m_handledKeys, virtualKey); }

int16_t WindowSystem::GetAsyncKeyState(uint32_t virtualKey) const
{
    return static_cast<int16_t>(KeyStateIn(m_keys, virtualKey) & 0x8000);
}

bool WindowSystem::GetKeyboardState(std::array<uint8_t, 256>& out) const
{
    out = m_handledKeys;
    return true;
}

uint32_t WindowSystem::KeyToCharacter(uint32_t virtualKey) const
{
    // Tests whether a character was given, not its value: a dead key's 0 is returned as it is and
    // does not fall through to the US table.
    if (m_handledCharacter && virtualKey == m_handledKey)
        return *m_handledCharacter;
    KeyModifiers modifiers;
    modifiers.shift = GetKeyState(kVkShift) < 0;
    // Ctrl counts only while Alt is up; with both held, the table is asked without control.
    modifiers.control = GetKeyState(kVkControl) < 0 && GetKeyState(kVkMenu) >= 0;
    modifiers.capsLock = (GetKeyState(kVkCapital) & 1) != 0;
    return UsLayoutCharacter(virtualKey, modifiers);
}

int WindowSystem::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags)
{
    m_boxes.push_back({text, caption, flags});
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return DisplayMessageBox(m_boxes.back());
}

uint32_t WindowSystem::StartTimer(uint32_t intervalMs, TimerCallback callback)
{
    const uint32_t id = m_nextTimerId++;
    m_timers.push_back({id, intervalMs, NowMs() + intervalMs, std::move(callback)});
    return id;
}

void WindowSystem::StopTimer(uint32_t id)
{
    std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; });
}

void WindowSystem::RunDueTimers()
{
    const uint32_t now = NowMs();
    // A callback may stop timers, so each due one is looked up again by id before it runs.
    std::vector<uint32_t> due;
    for (const Timer& timer : m_timers) {
        // The signed difference survives the tick count's wrap: due at 0x10 with now 0xFFFFFFF0
        // gives -32, not yet due, where a plain comparison would fire early. It holds for
        // intervals below 2^31 ms.
        if (static_cast<int32_t>(now - timer.nextDueMs) >= 0)
            due.push_back(timer.id);
    }
    for (uint32_t id : due) {
        auto timer = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) { return t.id == id; });
        if (timer == m_timers.end())
            continue;
        // Rescheduled before the callback, so a nested PeekWindowMessage does not find it still
        // due. Counting from now skips missed periods: due at 1000, interval 100, run at 1350,
        // next at 1450.
        timer->nextDueMs = now + timer->intervalMs;
        // A copy, because the callback may stop its own timer or start another, which could
        // destroy or move the stored function while it runs.
        const TimerCallback callback = timer->callback;
        callback();
    }
}

void WindowSystem::Present(const uint8_t* rgba, uint32_t width, uint32_t height)
{
    // Counted even when there is no presenter to show the frame.
    ++m_presentCount;
    if (m_presenter)
        m_presenter->Present(rgba, width, height);
}

void WindowSystem::PresentDrawn()
{
    ++m_presentCount;
    if (m_presenter)
        m_presenter->PresentDrawn();
}

void WindowSystem::SetKeyDown(uint32_t virtualKey, bool down)
{
    if (virtualKey > 255)
        return;
    m_keys[virtualKey] = static_cast<uint8_t>((m_keys[virtualKey] & kKeyToggledBit) | (down ? kKeyDownBit : 0));
}

void WindowSystem::SetKeyToggled(uint32_t virtualKey, bool toggled)
{
    if (virtualKey <= 255)
        m_keys[virtualKey] = static_cast<uint8_t>((m_keys[virtualKey] & kKeyDownBit) | (toggled ? kKeyToggledBit : 0));
}

void WindowSystem::SetKeyStateEverywhere(uint32_t virtualKey, bool down)
{
    SetKeyDown(virtualKey, down);
    CopyKeyEverywhere(virtualKey);
}

void WindowSystem::ToggleKeyEverywhere(uint32_t virtualKey)
{
    // Flips the live state in m_keys, not the handled one, which may lag behind it.
    SetKeyToggled(virtualKey, (KeyStateIn(m_keys, virtualKey) & 1) == 0);
    CopyKeyEverywhere(virtualKey);
}

void WindowSystem::CopyKeyEverywhere(uint32_t virtualKey)
{
    if (virtualKey > 255)
        return;
    // Only this key's byte is replaced; the other keys in each snapshot keep the state they had
    // when their message was posted.
    m_handledKeys[virtualKey] = m_keys[virtualKey];
    for (QueuedMessage& queued : m_queue)
        queued.keys[virtualKey] = m_keys[virtualKey];
}

void WindowSystem::SetClientSize(int32_t width, int32_t height)
{
    // Only records the size: the native window is not touched and no message is posted.
    m_clientWidth = width;
    m_clientHeight = height;
}

void WindowSystem::SetClientOrigin(int32_t x, int32_t y)
{
    m_clientX = x;
    m_clientY = y;
}

}  // namespace platform::window

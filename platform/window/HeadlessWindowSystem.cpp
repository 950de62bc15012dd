// The in-memory window.
#include "platform/window/HeadlessWindowSystem.h"

#include "platform/window/MemoryPresenter.h"

namespace platform::window {

// Frames go to a MemoryPresenter, so presenting needs no display.
HeadlessWindowSystem::HeadlessWindowSystem() { SetPresenter(std::make_unique<MemoryPresenter>()); }

WindowRect HeadlessWindowSystem::FrameExtents(uint32_t style) const
{
    // One frame bit in the style is enough to get the whole scripted frame.
    return (style & kStyleFrameBits) ? m_frame : WindowRect{};
}

bool HeadlessWindowSystem::GetCursorPos(int32_t& x, int32_t& y) const
{
    // On failure x and y are left as the caller had them.
    if (!m_cursorReadable)
        return false;
    x = m_cursorX;
    y = m_cursorY;
    return true;
}

void HeadlessWindowSystem::SetDesktop(DesktopSize size, WindowRect workArea)
{
    m_desktop = size;
    m_workArea = workArea;
}

void HeadlessWindowSystem::SetCursor(int32_t x, int32_t y, bool readable)
{
    m_cursorX = x;
    m_cursorY = y;
    m_cursorReadable = readable;
}

// The title, size, style and position are ignored; only the scripted flag decides the outcome.
bool HeadlessWindowSystem::CreateNativeWindow(const std::string&, int32_t, int32_t, uint32_t, int32_t, int32_t)
{
    return !m_createFails;
}

void HeadlessWindowSystem::KeyDown(uint32_t virtualKey)
{
    WindowMessage message;
    // Must be read before SetKeyDown below, after which every press would look like a repeat.
    const bool repeat = GetAsyncKeyState(virtualKey) != 0;
    message.id = GetAsyncKeyState(kVkMenu) != 0 ? kMsgSysKeyDown : kMsgKeyDown;
    message.wParam = virtualKey;
    message.lParam = 1 | (repeat ? kKeyRepeatBit : 0);
    // The key table changes before the message is posted, so that the message carries the key as
    // already down.
    SetKeyDown(virtualKey, true);
    PostWindowMessage(message);
}

void HeadlessWindowSystem::KeyDownTyping(uint32_t virtualKey, uint32_t character)
{
    WindowMessage message;
    // Stays a plain key-down even with Alt held, unlike KeyDown, because AltGr is seen as Alt and
    // would otherwise turn typed text into system keys.
    message.id = kMsgKeyDown;
    message.wParam = virtualKey;
    message.lParam = 1 | (GetAsyncKeyState(virtualKey) != 0 ? kKeyRepeatBit : 0);
    message.character = character;
    SetKeyDown(virtualKey, true);
    PostWindowMessage(message);
}

void HeadlessWindowSystem::TypeWithoutAKey(uint32_t character) { PostWindowMessage(MakeMessage(kMsgChar, character, 1)); }

void HeadlessWindowSystem::KeyUp(uint32_t virtualKey)
{
    WindowMessage message;
    message.id = kMsgKeyUp;
    message.wParam = virtualKey;
    // A repeat count of 1, with bits 30 and 31 set as Win32 does for a released key. The shift is
    // done in 64 bits because 3 << 30 does not fit a 32-bit int.
    message.lParam = 1 | kKeyRepeatBit | (int64_t(3) << 30);
    SetKeyDown(virtualKey, false);
    PostWindowMessage(message);
}

// Builds the message the mouse methods share and moves the cursor to the same point.
// ClientToScreen converts its arguments in place, so it works on copies and the client coordinates
// remain for lParam.
WindowMessage HeadlessWindowSystem::MouseMessage(uint32_t id, int32_t x, int32_t y, uint32_t extraInfo)
{
    int32_t screenX = x;
    int32_t screenY = y;
    ClientToScreen(screenX, screenY);
    // The default argument also makes an unreadable cursor readable again.
    SetCursor(screenX, screenY);
    WindowMessage message;
    message.id = id;
    message.lParam = MakeLParam(x, y);
    message.extraInfo = extraInfo;
    message.screenX = screenX;
    message.screenY = screenY;
    return message;
}

void HeadlessWindowSystem::MouseMove(int32_t x, int32_t y, uint32_t extraInfo)
{
    PostWindowMessage(MouseMessage(kMsgMouseMove, x, y, extraInfo));
}

void HeadlessWindowSystem::MouseButton(uint32_t messageId, int32_t x, int32_t y, uint32_t extraInfo)
{
    PostWindowMessage(MouseMessage(messageId, x, y, extraInfo));
}

void HeadlessWindowSystem::MouseWheel(int32_t delta, int32_t clientX, int32_t clientY)
{
    WindowMessage message = MouseMessage(kMsgMouseWheel, clientX, clientY, 0);
    // The delta is packed where y would go, and the low half, which holds key flags in Win32,
    // stays 0.
    message.wParam = static_cast<uint64_t>(MakeLParam(0, delta));
    // A wheel message carries screen coordinates, so the client ones set by MouseMessage are
    // replaced.
    message.lParam = MakeLParam(message.screenX, message.screenY);
    PostWindowMessage(message);
}

void HeadlessWindowSystem::ResizeClient(int32_t width, int32_t height)
{
    // The size is taken first, so whoever handles kMsgSize finds the window already at its new
    // size.
    SetClientSize(width, height);
    WindowMessage message;
    message.id = kMsgSize;
    message.lParam = MakeLParam(width, height);
    PostWindowMessage(message);
}

}  // namespace platform::window

// The window that exists only in memory: deterministic, without a display. Tests script it: they
// set the desktop, its work area and the frame size, move the cursor, press keys and buttons (which
// post the messages a real window would get, with the key table kept up to date), make window
// creation or destruction fail, and read back the message boxes shown and the frames presented.
#pragma once

#include "platform/window/WindowSystem.h"

namespace platform::window {

class HeadlessWindowSystem final : public WindowSystem {
public:
    HeadlessWindowSystem();

    const char* BackendName() const override { return "headless"; }
    WindowRect FrameExtents(uint32_t style) const override;
    DesktopSize Size() const override { return m_desktop; }
    WindowRect WorkArea() const override { return m_workArea; }
    bool GetCursorPos(int32_t& x, int32_t& y) const override;

    // Scripting.
    void SetDesktop(DesktopSize size, WindowRect workArea);
    // The frame a framed window gets on each side; a bare window has none.
    void SetFrame(WindowRect frame) { m_frame = frame; }
    // Cursor in desktop coordinates; an unreadable cursor makes GetCursorPos fail.
    void SetCursor(int32_t x, int32_t y, bool readable = true);
    void SetCreateFails(bool fails) { m_createFails = fails; }
    void SetDestroyFails(bool fails) { m_destroyFails = fails; }
    // Key presses: down posts a key-down (with the repeat bit when the key is already down; a
    // system key-down while Alt is held), up posts a key-up; each message carries the keyboard as
    // the press or release left it.
    void KeyDown(uint32_t virtualKey);
    void KeyUp(uint32_t virtualKey);
    // What the SDL window gives for a desktop layout other than the US one, which KeyDown keeps
    // to: a key-down the layout typed `character` (a code point; 0 for a dead key) with, a plain
    // key-down whatever modifiers are held (AltGr is held as Alt); and text with no key-down of its
    // own (a dead key's composition, an input method), a character message.
    void KeyDownTyping(uint32_t virtualKey, uint32_t character);
    void TypeWithoutAKey(uint32_t character);
    // Sets the key table without posting anything (Caps Lock toggles), as though it had been so all
    // along: the messages already waiting are read with it too.
    void SetKeyHeld(uint32_t virtualKey, bool down) { SetKeyStateEverywhere(virtualKey, down); }
    void ToggleLock(uint32_t virtualKey) { ToggleKeyEverywhere(virtualKey); }
    // Mouse messages at client coordinates (the cursor follows).
    void MouseMove(int32_t x, int32_t y, uint32_t extraInfo = 0);
    void MouseButton(uint32_t messageId, int32_t x, int32_t y, uint32_t extraInfo = 0);
    void MouseWheel(int32_t delta, int32_t clientX, int32_t clientY);
    // A resize of the client area by the user: the window takes the size and gets kMsgSize.
    void ResizeClient(int32_t width, int32_t height);

protected:
    bool CreateNativeWindow(const std::string& title, int32_t width, int32_t height, uint32_t style, int32_t x,
                            int32_t y) override;
    bool DestroyNativeWindow() override { return !m_destroyFails; }
    void ShowNativeWindow() override {}
    void MoveNativeWindow(int32_t, int32_t) override {}
    void ResizeNativeWindow(int32_t, int32_t) override {}
    void PollSystemEvents() override {}
    int DisplayMessageBox(const ShownBox&) override { return kMessageBoxAnswerOk; }

private:
    WindowMessage MouseMessage(uint32_t id, int32_t x, int32_t y, uint32_t extraInfo);

    DesktopSize m_desktop{1920, 1080};
    WindowRect m_workArea{0, 0, 1920, 1080};
    WindowRect m_frame{};
    int32_t m_cursorX = 0;
    int32_t m_cursorY = 0;
    bool m_cursorReadable = true;
    bool m_createFails = false;
    bool m_destroyFails = false;
};

}  // namespace platform::window

// The window procedure: turns the window layer's messages into the engine's input events (class-1
// messages posted through the message manager with no delay on the system timer), keeps the
// shell's window state (quit, minimised, mouse buttons, fingers, window moves) and answers sizing
// and display changes. Game thread only.
#pragma once

#include "engine/platform/ShellHooks.h"
#include "engine/platform/ShellState.h"
#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <functional>

namespace platform::window {
class WindowSystem;
}

// The modifier mask of input events: 1 Ctrl, 2 Alt, 4 Shift held.
uint32_t GetModifierKeyMask();
// The character the key gives now (the desktop layout's for the key-down being handled, else the
// US table's): 0 for a code outside 1..254 or an unreadable key state; the key's own code when the
// layout gives no character.
uint32_t VirtualKeyToCharacter(uint32_t virtualKey);
// Posts a class-1 event whose integer position is stored as floats.
void PostInputEventWithIntCoords(uint32_t type, int32_t x, int32_t y, uint32_t parm3, uint32_t parm4);

class WindowProcedure {
public:
    // `onSizeMoveTimer` runs on each tick of the size/move timer.
    WindowProcedure(ShellState& state, platform::window::WindowSystem& window, const ShellHooks& hooks,
                    std::function<void()> onSizeMoveTimer);

    // Handles one message; the result the message asks for.
    int64_t WndProc(platform::window::WindowMessage& message);
    // Messages that went on to the default handling.
    uint32_t GetDefaultHandledCount() const { return m_defaultHandled; }

    // The finger slot of a touch id: a new id gets the first free slot (-1 and "Can't add new
    // fingerID" when all are taken); FindFingerID gives -1 for an id no slot holds.
    int32_t AddFingerID(int32_t id);
    int32_t FindFingerID(int32_t id) const;
    // Posts the long-move notice when the window was held in a move for over 300 ms.
    void CheckWindowMoveDuration();

private:
    int64_t DefWindowProc(platform::window::WindowMessage& message);
    void OnWindowSizeChange(const platform::window::WindowMessage& message);
    int64_t OnSizing(platform::window::WindowMessage& message);
    void OnSysCommand(uint64_t command);
    // `typedByLayout`: the desktop's keyboard layout gave the key-down its character (none for a
    // dead key).
    int64_t OnKeyDown(uint32_t virtualKey, int64_t lParam, bool typedByLayout);
    void OnKeyUp(uint32_t virtualKey);
    void OnPointerMove(const platform::window::WindowMessage& message);
    void OnMouseButton(const platform::window::WindowMessage& message);
    int64_t OnWheel(platform::window::WindowMessage& message);
    int64_t OnTouch(platform::window::WindowMessage& message);
    bool IsFromPenOrTouch(const platform::window::WindowMessage& message) const;

    ShellState& m_state;
    platform::window::WindowSystem& m_window;
    const ShellHooks& m_hooks;
    std::function<void()> m_onSizeMoveTimer;
    uint32_t m_defaultHandled = 0;
};

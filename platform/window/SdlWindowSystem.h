// The real window, through SDL2: SDL's events become the window messages the engine's procedure
// handles (keys as virtual-key codes with the repeat bit, mouse, wheel, touch, size, activation,
// minimise and restore, close, display changes), and finished frames are shown by the window's
// presenter. The text SDL gives as the desktop's keyboard layout types it (its text input, on by
// default for an SDL2 window) gives the key-down it came with its character; text with no key-down
// of its own (a dead key's composition, an input method) becomes character messages. Full screen
// is SDL's desktop full screen: a bare window the size of the desktop. Windows are made with an
// OpenGL 3.3 context for the renderer to draw with where the display gives one, and present through
// SDL's renderer otherwise.
#pragma once

#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <memory>
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace platform::window {

class SdlWindowSystem final : public WindowSystem {
public:
    // Starts SDL's video; null when no display can be opened.
    static std::unique_ptr<SdlWindowSystem> Open();
    ~SdlWindowSystem() override;

    const char* BackendName() const override { return "sdl2"; }
    WindowRect FrameExtents(uint32_t style) const override;
    DesktopSize Size() const override;
    WindowRect WorkArea() const override;
    bool GetCursorPos(int32_t& x, int32_t& y) const override;

    // The virtual-key code of an SDL scancode; 0 for keys the game does not know.
    static uint32_t VirtualKeyOfScancode(int scancode);

protected:
    bool CreateNativeWindow(const std::string& title, int32_t width, int32_t height, uint32_t style, int32_t x,
                            int32_t y) override;
    bool DestroyNativeWindow() override;
    void ShowNativeWindow() override;
    void MoveNativeWindow(int32_t x, int32_t y) override;
    void ResizeNativeWindow(int32_t width, int32_t height) override;
    void PollSystemEvents() override;
    int DisplayMessageBox(const ShownBox& box) override;

private:
    SdlWindowSystem() = default;
    // The window with an OpenGL context and its presenter; false, with neither made, when the
    // display cannot give it one.
    bool CreateGlWindow(const std::string& title, int32_t width, int32_t height, uint32_t flags, int32_t x, int32_t y);
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_Event& event);
    void TranslateKey(const SDL_Event& event, bool down);
    void TranslateText(const char* text);
    // Posts the key-down that waited to see whether text came with it.
    void PostKeyDownAwaitingText();
    // The key table's Shift, Ctrl, Alt and Caps Lock set from SDL's modifier bits.
    void TakeModifiers(uint16_t modifiers);
    void TranslateTouch(const SDL_Event& event);
    void PostMouse(uint32_t id, int32_t x, int32_t y, bool fromTouch, uint64_t wParam = 0);
    void UpdateClientOrigin();

    SDL_Window* m_window = nullptr;
    // SDL gives a key press's text as the event right after its key-down, so the key-down waits
    // for the next event of the same poll; whether AltGr (the right Alt alone) was held with it.
    std::optional<WindowMessage> m_keyDownAwaitingText;
    bool m_keyDownWithAltGr = false;
};

}  // namespace platform::window

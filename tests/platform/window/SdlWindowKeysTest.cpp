// The SDL window's keys: SDL's key events, queued together as they are when a chord is pressed and
// let go between two polls of a frame, become messages each handled with the modifiers SDL gave with
// its own event (Ctrl for a paste, a Shift still held on the other side, a Caps Lock that was on
// before the window opened). Needs a display and is skipped without one; CTest runs it under Xvfb
// (platform.window.xvfb).
#include "platform/window/SdlWindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace win = platform::window;

struct KeyEvent {
    bool down;
    SDL_Scancode scancode;
    uint16_t modifiers;
};

// What a key-down message's handling reads: the character the key gives and whether Ctrl is held.
struct Handled {
    uint32_t virtualKey;
    uint32_t character;
    bool control;
    bool operator==(const Handled&) const = default;
};

void PrintTo(const Handled& handled, std::ostream* out)
{
    *out << "{key " << handled.virtualKey << ", character " << handled.character << ", Ctrl " << handled.control << "}";
}

class SdlWindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = win::SdlWindowSystem::Open();
        if (!m_window)
            GTEST_SKIP() << "no display";
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void Push(const KeyEvent& key)
    {
        SDL_Event event{};
        event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key.scancode;
        event.key.keysym.mod = key.modifiers;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Every event pushed before the first message is taken, then the messages one by one.
    std::vector<Handled> HandleAll(const std::vector<KeyEvent>& keys)
    {
        for (const KeyEvent& key : keys)
            Push(key);
        std::vector<Handled> handled;
        win::WindowMessage message;
        while (m_window->PeekWindowMessage(message, true)) {
            if (message.id != win::kMsgKeyDown)
                continue;
            const auto key = static_cast<uint32_t>(message.wParam);
            handled.push_back({key, m_window->KeyToCharacter(key), m_window->GetKeyState(win::kVkControl) < 0});
        }
        return handled;
    }

    std::unique_ptr<win::SdlWindowSystem> m_window;
};

TEST_F(SdlWindowKeys, EachKeyIsHandledWithTheModifiersOfItsOwnEvent)
{
    const std::vector<KeyEvent> keys = {
        {true, SDL_SCANCODE_LCTRL, KMOD_LCTRL},  {true, SDL_SCANCODE_V, KMOD_LCTRL},
        {false, SDL_SCANCODE_V, KMOD_LCTRL},     {false, SDL_SCANCODE_LCTRL, KMOD_NONE},
        {true, SDL_SCANCODE_A, KMOD_CAPS},       {false, SDL_SCANCODE_A, KMOD_CAPS},
        {true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT | KMOD_CAPS},
        {true, SDL_SCANCODE_RSHIFT, KMOD_LSHIFT | KMOD_RSHIFT | KMOD_CAPS},
        {false, SDL_SCANCODE_LSHIFT, KMOD_RSHIFT | KMOD_CAPS},
        {true, SDL_SCANCODE_1, KMOD_RSHIFT | KMOD_CAPS}, {false, SDL_SCANCODE_1, KMOD_RSHIFT | KMOD_CAPS},
        {false, SDL_SCANCODE_RSHIFT, KMOD_CAPS}, {true, SDL_SCANCODE_B, KMOD_CAPS},
    };
    const std::vector<Handled> expected = {
        {win::kVkControl, 0, true}, {'V', 22, true}, {'A', 'A', false}, {win::kVkShift, 0, false},
        {win::kVkShift, 0, false},  {'1', '!', false}, {'B', 'B', false},
    };
    EXPECT_EQ(HandleAll(keys), expected);
    EXPECT_EQ(m_window->GetKeyState(win::kVkShift) & 0x8000, 0) << "Shift held after both were let go";
    EXPECT_NE(m_window->GetKeyState(win::kVkCapital) & 1, 0) << "Caps Lock's light off";
}

}  // namespace

// The SDL window's keys: SDL's key events, queued together as they are when a chord is pressed and
// let go between two polls of a frame, become messages each handled with the modifiers SDL gave with
// its own event (Ctrl for a paste, a Shift still held on the other side, a Caps Lock that was on
// before the window opened). The text SDL gives as the desktop's layout types it gives the key-down
// just before it its character, text with no key-down of its own becomes character messages, and a
// key-down with no text answers from the US table as before. Needs a display and is skipped without
// one; CTest runs it under Xvfb (platform.window.xvfb).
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
    // With `text`, the event is the text SDL gives after a key's event, and the rest is unread.
    const char* text = nullptr;
    // A dead key: SDL names no key for it.
    bool dead = false;
};

KeyEvent Down(SDL_Scancode scancode, uint16_t modifiers = KMOD_NONE) { return {true, scancode, modifiers}; }
KeyEvent Up(SDL_Scancode scancode, uint16_t modifiers = KMOD_NONE) { return {false, scancode, modifiers}; }
KeyEvent Text(const char* text) { return {false, SDL_SCANCODE_UNKNOWN, KMOD_NONE, text}; }
KeyEvent DeadKeyDown(SDL_Scancode scancode) { return {true, scancode, KMOD_NONE, nullptr, true}; }

// A typing message as the engine's procedure reads it: a key-down (plain or system) with the
// character KeyToCharacter gives for its key then and whether it is a repeat, or a character message.
struct Typed {
    uint32_t id;
    uint32_t virtualKey;
    uint32_t character;
    bool repeat = false;
    bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& typed, std::ostream* out)
{
    *out << "{message 0x" << std::hex << typed.id << std::dec << ", key " << typed.virtualKey << ", character "
         << typed.character << (typed.repeat ? ", repeat}" : "}");
}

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
        if (key.text) {
            event.type = SDL_TEXTINPUT;
            SDL_strlcpy(event.text.text, key.text, sizeof(event.text.text));
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            return;
        }
        event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key.scancode;
        // The key the display's layout names for the scancode, as SDL gives it with a key's event.
        event.key.keysym.sym =
            key.dead ? SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN) : SDL_GetKeyFromScancode(key.scancode);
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

    // Every event pushed before the first message is taken, then the typing messages one by one.
    std::vector<Typed> TypedOf(const std::vector<KeyEvent>& events)
    {
        for (const KeyEvent& event : events)
            Push(event);
        std::vector<Typed> typed;
        win::WindowMessage message;
        while (m_window->PeekWindowMessage(message, true)) {
            const auto key = static_cast<uint32_t>(message.wParam);
            const bool repeat = (message.lParam & win::kKeyRepeatBit) != 0;
            if (message.id == win::kMsgKeyDown || message.id == win::kMsgSysKeyDown)
                typed.push_back({message.id, key, m_window->KeyToCharacter(key), repeat});
            else if (message.id == win::kMsgChar)
                typed.push_back({message.id, 0, key});
        }
        return typed;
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

// The window takes SDL's text as SDL2 starts it, on for a desktop window from the video's start.
TEST_F(SdlWindowKeys, SdlsTextInputIsOn)
{
    EXPECT_EQ(SDL_EventState(SDL_TEXTINPUT, SDL_QUERY), SDL_ENABLE);
    EXPECT_TRUE(SDL_IsTextInputActive());
}

TEST_F(SdlWindowKeys, TheLayoutsTextGivesItsKeyDownItsCharacter)
{
    constexpr uint32_t kDown = win::kMsgKeyDown;
    constexpr uint32_t kSysDown = win::kMsgSysKeyDown;
    constexpr uint32_t kChar = win::kMsgChar;
    const struct {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<Typed> typed;
    } cases[] = {
        {"the German layout's Y key", {Down(SDL_SCANCODE_Y), Text("z"), Up(SDL_SCANCODE_Y)}, {{kDown, 'Y', 'z'}}},
        {"Shift with it",
         {Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(SDL_SCANCODE_Y, KMOD_LSHIFT), Text("Z")},
         {{kDown, win::kVkShift, 0}, {kDown, 'Y', 'Z'}}},
        {"held, each repeat with its character",
         {Down(SDL_SCANCODE_Y), Text("z"), Down(SDL_SCANCODE_Y), Text("z"), Down(SDL_SCANCODE_Y), Text("z")},
         {{kDown, 'Y', 'z'}, {kDown, 'Y', 'z', true}, {kDown, 'Y', 'z', true}}},
        {"AltGr+Q",
         {Down(SDL_SCANCODE_RALT, KMOD_RALT), Down(SDL_SCANCODE_Q, KMOD_RALT), Text("@"), Up(SDL_SCANCODE_Q, KMOD_RALT),
          Up(SDL_SCANCODE_RALT)},
         {{kSysDown, win::kVkMenu, 0}, {kDown, 'Q', '@'}}},
        {"a left Alt chord types nothing",
         {Down(SDL_SCANCODE_LALT, KMOD_LALT), Down(SDL_SCANCODE_Y, KMOD_LALT), Text("z"), Up(SDL_SCANCODE_Y, KMOD_LALT),
          Up(SDL_SCANCODE_LALT)},
         {{kSysDown, win::kVkMenu, 0}, {kSysDown, 'Y', 'y'}}},
        {"a composed character with no key-down", {Text("\xC3\xA9")}, {{kChar, 0, 0xE9}}},
        {"a dead key types nothing, its composition comes with the next key",
         {DeadKeyDown(SDL_SCANCODE_EQUALS), Up(SDL_SCANCODE_EQUALS), Down(SDL_SCANCODE_E), Text("\xC3\xA9")},
         {{kDown, win::kVkOemPlus, 0}, {kDown, 'E', 0xE9}}},
        {"a composition after the key's release",
         {Down(SDL_SCANCODE_E), Up(SDL_SCANCODE_E), Text("\xC3\xA9")},
         {{kDown, 'E', 'e'}, {kChar, 0, 0xE9}}},
        {"a key the window does not know (the ISO key beside the left Shift)",
         {Down(SDL_SCANCODE_NONUSBACKSLASH), Text("<")},
         {{kChar, 0, '<'}}},
        {"two characters for one key: the first is the key's",
         {Down(SDL_SCANCODE_Q), Text("^q")},
         {{kDown, 'Q', '^'}, {kChar, 0, 'q'}}},
        {"text for a key that had its own",
         {Down(SDL_SCANCODE_Y), Text("z"), Text("x")},
         {{kDown, 'Y', 'z'}, {kChar, 0, 'x'}}},
        {"no text: Ctrl+V, F1 and a plain key as before",
         {Down(SDL_SCANCODE_LCTRL, KMOD_LCTRL), Down(SDL_SCANCODE_V, KMOD_LCTRL), Up(SDL_SCANCODE_V, KMOD_LCTRL),
          Up(SDL_SCANCODE_LCTRL), Down(SDL_SCANCODE_F1), Down(SDL_SCANCODE_Y)},
         {{kDown, win::kVkControl, 0}, {kDown, 'V', 22}, {kDown, win::kVkF1, 0}, {kDown, 'Y', 'y'}}},
        {"malformed text with its key: the key as before", {Down(SDL_SCANCODE_Y), Text("\xFF\x80")},
         {{kDown, 'Y', 'y'}}},
        // A stray continuation byte, "/" overlong in two and in three bytes, a surrogate, a code past
        // U+10FFFF, a sequence cut by an ASCII byte and one cut by the text's end, each between good
        // characters.
        {"malformed bytes dropped, the good characters kept",
         {Text("a\x80" "b\xC0\xAF\xE0\x80\xAF" "c\xED\xA0\x80" "d\xF4\x90\x80\x80" "e\xC3(\xE2\x82")},
         {{kChar, 0, 'a'}, {kChar, 0, 'b'}, {kChar, 0, 'c'}, {kChar, 0, 'd'}, {kChar, 0, 'e'}, {kChar, 0, '('}}},
        {"a four-byte character", {Text("\xF0\x9F\x99\x82")}, {{kChar, 0, 0x1F642}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedOf(c.events), c.typed);
        // Each case starts with every key up.
        for (SDL_Scancode key : {SDL_SCANCODE_Y, SDL_SCANCODE_E, SDL_SCANCODE_Q, SDL_SCANCODE_F1, SDL_SCANCODE_LSHIFT})
            Push(Up(key));
        TypedOf({});
    }
}

}  // namespace

// What the player types, as the player types it on the window of the whole client: in the demo
// world a chat line leaves only by the player's Enter, once however many Enters follow it in its frame
// (each opening or closing the chat in turn, the letters after them typed into a chat so opened, as
// into the one the bar's CHAT opens in the frame that closed the chat), and neither a new window size, full screen,
// another field taking the keyboard nor the program's end sends it (a reset leaves the keyboard with
// the chat and the line in it, and after another field the next Enter gives the line back); the back
// key (Escape) pressed drops the line, and a line kept while the keyboard is away shows. A chord
// pressed and let go within one frame keeps its Ctrl or Shift; a long line scrolls so that its end
// stays in view. Ctrl+V pastes the clipboard into the chat through every filter
// typed text passes (the colour codes refused wherever they stand, the character set, the length),
// after the keys typed before it in the same frame, its line breaks taken as spaces, and into a
// server dialog's field, the login name and the password. While a screen stands over the world no
// key reaches the chat behind it or opens the console's, and a chat that had the keyboard sends
// nothing from under the screen. A desktop with another keyboard layout types the layout's
// characters. Tab and Shift+Tab move the keyboard between a server dialog's fields, the keys typed
// after them in the same frame going to the new field; Enter in a dialog's field sends it as its one
// answering button does, once while held. The login screen sends no account log-on with an empty name
// or password, and says what to enter; an Enter held on the main menu connects nobody.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "platform/system/RuntimeRandom.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/NetMessage.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Named: the area's tests are built as one unit, whose other files have helpers of these names.
namespace playerstyping {
namespace {

namespace win = platform::window;

constexpr uint32_t kStepMs = 50;
// Past the fades of a screen that opens or closes, and the frames of a new window size.
constexpr uint32_t kSettledMs = 700;
// How long the server waits for the client's leaving at the program's end, in polls.
constexpr int kLeavingPolls = 400;
constexpr int kLeavingPollMs = 5;
constexpr const char* kChatAction = "action|input\n|text|";
// A held key's repeats, one a frame.
constexpr int kHeldEnterRepeats = 6;
// The fields of the Get BramID dialog.
constexpr const char* kAccountName = "input_string|account_name";
constexpr const char* kAccountPassword = "input_string|account_password";
constexpr const char* kAccountPasswordAgain = "input_string|account_password_again";

Entity* Shown(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

// The virtual key that types `c` on the US layout, without Shift.
uint32_t KeyFor(char c)
{
    if (std::isalpha(static_cast<unsigned char>(c)))
        return static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c)));
    switch (c) {
    case ' ': return win::kVkSpace;
    case '/': return win::kVkOem2;
    case ';': return win::kVkOem1;
    default: return static_cast<uint32_t>(c);
    }
}

// The player's keys and clipboard on the window of the whole client.
class TypingClientTest : public testsupport::ShellClientTest {
protected:
    static EntityComponent* Entry(const std::string& name)
    {
        Entity* entity = Shown(name);
        return entity ? entity->GetComponentByName("InputTextRender") : nullptr;
    }
    static EntityComponent* Chat() { return Entry("ConsoleInputBox"); }
    // Empty while no chat is open.
    static std::string ChatText() { return Chat() ? Chat()->GetVar("text")->GetString() : std::string(); }
    // What the chat draws: its placeholder, while it has one and no keyboard, stands over its text.
    static std::string ChatShows()
    {
        EntityComponent* chat = Chat();
        if (!chat)
            return {};
        const std::string placeholder = chat->GetVar("placeHolderText")->GetString();
        return !placeholder.empty() && chat->GetVar("hasFocus")->GetUint32() == 0 ? placeholder : ChatText();
    }
    static bool HasKeyboard(EntityComponent* entry)
    {
        return entry && entry->GetVar("hasFocus")->GetUint32() != 0 && GetEntityWithNativeUIFocus() == entry->GetParent();
    }

    // The window's messages are read at the end of a frame and taken by the game in the next.
    void TwoFrames()
    {
        Frame();
        Frame();
    }
    void PressKey(uint32_t key)
    {
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        TwoFrames();
    }
    // A key pressed and let go that the desktop's layout typed `character` with.
    void PressKeyTyping(uint32_t key, uint32_t character)
    {
        m_window.KeyDownTyping(key, character);
        m_window.KeyUp(key);
        TwoFrames();
    }
    // A key held down for `repeats` of its auto-repeats, a frame each, then let go.
    void HoldKey(uint32_t key, int repeats)
    {
        m_window.KeyDown(key);
        TwoFrames();
        for (int repeat = 0; repeat < repeats; ++repeat) {
            m_window.KeyDown(key);
            Frame(kStepMs);
        }
        m_window.KeyUp(key);
        TwoFrames();
    }
    void TypeOnTheWindow(const std::string& text)
    {
        for (char c : text)
            PressKey(KeyFor(c));
    }
    void PutOnTheClipboard(const std::string& text) { m_system.Clipboard().SetText(text); }
    // A quick chord: the modifier pressed, the keys pressed and let go, the modifier let go, all
    // within one frame, as a quick hand, a tool's key chord or a slow frame gives them.
    void ChordOnTheWindow(uint32_t modifier, const std::vector<uint32_t>& keys)
    {
        m_window.KeyDown(modifier);
        for (uint32_t key : keys) {
            m_window.KeyDown(key);
            m_window.KeyUp(key);
        }
        m_window.KeyUp(modifier);
        TwoFrames();
    }
    // Ctrl+V as a quick chord, with the key `before` typed first under Ctrl (a digit still types
    // itself), or none.
    void PasteOnTheWindow(uint32_t before = 0)
    {
        if (before != 0)
            ChordOnTheWindow(win::kVkControl, {before, 'V'});
        else
            ChordOnTheWindow(win::kVkControl, {'V'});
    }

    // Ctrl+V on the entry after a click on it: its text then.
    std::string PasteInto(const std::string& name, const std::string& clipboard)
    {
        EntityComponent* entry = Entry(name);
        if (!entry)
            return "(no " + name + ")";
        if (!HasKeyboard(entry)) {
            PressAsAMouseDoes(entry->GetParent(), kStepMs);
            TwoFrames();
        }
        if (!HasKeyboard(entry))
            return "(" + name + " took no keyboard)";
        PutOnTheClipboard(clipboard);
        PasteOnTheWindow();
        return entry->GetVar("text")->GetString();
    }

    // The chat lines the server received so far.
    std::vector<std::string> ChatLinesSent() const
    {
        std::vector<std::string> lines;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.type == NET_MESSAGE_TEXT && message.Text().starts_with(kChatAction))
                lines.push_back(message.Text().substr(std::string(kChatAction).size()));
        }
        return lines;
    }
    // The chat opened by Enter, with `text` typed into it.
    void StartALine(const std::string& text)
    {
        PressKey(win::kVkReturn);
        ASSERT_TRUE(HasKeyboard(Chat())) << "Enter gave the chat no keyboard";
        TypeOnTheWindow(text);
        ASSERT_EQ(ChatText(), text);
    }
};

// The demo world entered, as a player who answered its welcome.
class PlayersTypingTest : public TypingClientTest {
protected:
    void SetUp() override
    {
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
        RunFor(kSettledMs, kStepMs);
    }

    // The HUD's MENU pressed by the mouse: whether the pause menu stands.
    bool OpenThePauseMenuByMouse()
    {
        PressAsAMouseDoes(Shown("MENU"), kStepMs);
        RunFor(kSettledMs, kStepMs);
        return Shown("PauseMenu") != nullptr;
    }
    // The back key: whether the pause menu has gone.
    bool CloseThePauseMenuByBack()
    {
        PressKey(win::kVkEscape);
        RunFor(kSettledMs, kStepMs);
        return Shown("PauseMenu") == nullptr;
    }
    // The pause menu's Get BramID pressed: the server's dialog of a name and a password typed twice,
    // standing and taking presses.
    ::testing::AssertionResult OpenTheBramIDDialog()
    {
        if (!OpenThePauseMenuByMouse())
            return ::testing::AssertionFailure() << "no pause menu";
        if (!Shown("bramID"))
            return ::testing::AssertionFailure() << "the pause menu offers no Get BramID";
        PressAsAMouseDoes(Shown("bramID"), kStepMs);
        if (::testing::AssertionResult shown = RunUntil([] { return Shown(kAccountPasswordAgain) != nullptr; },
                                                        "the dialog", kStepMs);
            !shown)
            return shown;
        RunFor(kSettledMs, kStepMs);
        return ::testing::AssertionSuccess();
    }
};

enum class Interruption { kDrag, kFullScreen, kDialogField, kProgramEnd };

// How the player finds the line again after the interruption.
enum class LineBack {
    // At once, with the keyboard: the chat built anew for the window's new size takes both.
    kAtOnce,
    // The dialog answered with the back key, Enter gives the chat the keyboard with the line in it.
    kByEnterAfterTheDialog,
    // The program has ended.
    kNever,
};

struct InterruptionRow {
    Interruption interruption;
    const char* name;
    LineBack back;
};

constexpr InterruptionRow kInterruptions[] = {
    {Interruption::kDrag, "a drag of the window's edge", LineBack::kAtOnce},
    {Interruption::kFullScreen, "full screen switched", LineBack::kAtOnce},
    {Interruption::kDialogField, "a server dialog's field taking the keyboard", LineBack::kByEnterAfterTheDialog},
    {Interruption::kProgramEnd, "the program's end", LineBack::kNever},
};

class LineUnderAnInterruptionTest : public PlayersTypingTest,
                                    public ::testing::WithParamInterface<InterruptionRow> {
protected:
    void Interrupt(Interruption interruption)
    {
        switch (interruption) {
        case Interruption::kDrag: m_window.ResizeClient(900, 650); break;
        case Interruption::kFullScreen: GetApp()->ToggleFullscreen(); break;
        case Interruption::kDialogField: {
            VariantList call;
            call.Get(0).SetString("OnDialogRequest");
            call.Get(1).SetString("add_label|big|`wYour name``|left|\nadd_text_input|who|Name:||20|\n"
                                  "end_dialog|ask_name|Cancel|OK|\n");
            m_server.SendCall(call);
            break;
        }
        case Interruption::kProgramEnd:
            m_shell.Shutdown();
            // Everything the client sent before it left comes before its leaving.
            for (int poll = 0; poll < kLeavingPolls && m_server.GetDisconnectCount() == 0; ++poll) {
                m_server.Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(kLeavingPollMs));
            }
            ASSERT_NE(m_server.GetDisconnectCount(), 0u) << "the client never left";
            return;
        }
        RunFor(kSettledMs, kStepMs);
    }
    // The back key pressed until the dialog is gone: the first closes its field's keyboard.
    ::testing::AssertionResult AnswerTheDialogByBack()
    {
        for (int press = 0; press < 3 && Shown("GenericDialog"); ++press) {
            PressKey(win::kVkEscape);
            RunFor(kSettledMs, kStepMs);
        }
        if (Shown("GenericDialog"))
            return ::testing::AssertionFailure() << "the back key left the dialog standing";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(LineUnderAnInterruptionTest, TheHalfTypedLineStaysUnsent)
{
    const InterruptionRow& row = GetParam();
    StartALine("half");
    Interrupt(row.interruption);
    EXPECT_TRUE(ChatLinesSent().empty()) << "sent by " << row.name;
    switch (row.back) {
    case LineBack::kNever: return;
    case LineBack::kAtOnce: break;
    case LineBack::kByEnterAfterTheDialog:
        ASSERT_TRUE(HasKeyboard(Entry("input_string|who"))) << "the dialog's field never took the keyboard";
        ASSERT_TRUE(AnswerTheDialogByBack());
        EXPECT_TRUE(ChatLinesSent().empty()) << "sent by the dialog's answer";
        PressKey(win::kVkReturn);
        break;
    }
    EXPECT_TRUE(HasKeyboard(Chat())) << "the chat lost the keyboard to " << row.name;
    EXPECT_EQ(ChatText(), "half");
    TypeOnTheWindow(" more");
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_EQ(ChatLinesSent(), std::vector<std::string>{"half more"});
}

INSTANTIATE_TEST_SUITE_P(EveryInterruption, LineUnderAnInterruptionTest, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<InterruptionRow>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

TEST_F(PlayersTypingTest, EscapePressedDropsTheLineAndEnterSendsTheNext)
{
    StartALine("secret");
    PressKey(win::kVkEscape);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_EQ(Shown("ConsoleInputBG"), nullptr) << "Escape left the chat open";
    StartALine("hello");
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_EQ(ChatLinesSent(), std::vector<std::string>{"hello"});
}

// Enters pressed in one frame on a line typed into the chat: the first sends it, and each after it
// opens the chat again or sends its empty line and closes it, the Enter that closed the chat never
// opening it again. Letters typed into a chat opened so go on its new line, not to the world's hotkeys.
TEST_F(PlayersTypingTest, EntersInOneFrameSendTheLineOnceAndOpenAndCloseTheChatInTurn)
{
    const struct {
        int enters;
        bool chatOpen;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    std::vector<std::string> sent;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.enters) + " Enters in one frame");
        const std::string line = "line" + std::to_string(c.enters);
        StartALine(line);
        for (int press = 0; press < c.enters; ++press) {
            m_window.KeyDown(win::kVkReturn);
            m_window.KeyUp(win::kVkReturn);
        }
        TwoFrames();
        sent.push_back(line);
        if (c.chatOpen)
            TypeOnTheWindow("ms");
        RunFor(kSettledMs, kStepMs);
        EXPECT_EQ(ChatLinesSent(), sent);
        EXPECT_EQ(Shown("ConsoleInputBG") != nullptr, c.chatOpen);
        EXPECT_EQ(HasKeyboard(Chat()), c.chatOpen);
        if (!c.chatOpen)
            continue;
        EXPECT_EQ(ChatText(), "ms");
        EXPECT_EQ(Shown("PauseMenu"), nullptr) << "the letters acted as hotkeys";
        EXPECT_FALSE(GetScreensOverWorld().IsModalOpen()) << "the letters opened a screen over the world";
        PressKey(win::kVkEscape);
        RunFor(3 * kStepMs, kStepMs);
        ASSERT_EQ(Shown("ConsoleInputBG"), nullptr) << "Escape left the chat open";
    }
}

// The bar's CHAT clicked in the frame in which the player's Enter or Escape closes the chat, before
// the key or after it: the chat opens again with the keyboard, and the letters typed next go on its
// new line and leave by the next Enter, not to the world's hotkeys nor into the closing chat.
TEST_F(PlayersTypingTest, ChatClickedAsTheChatClosesOpensItAgainForTheKeysThatFollow)
{
    const struct {
        uint32_t closingKey;
        bool clickFirst;
        const char* name;
        bool sendsTheLine;
    } cases[] = {{win::kVkReturn, true, "click then enter", true},
                 {win::kVkReturn, false, "enter then click", true},
                 {win::kVkEscape, true, "click then escape", false},
                 {win::kVkEscape, false, "escape then click", false}};
    std::vector<std::string> sent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = std::string("before ") + c.name;
        StartALine(line);
        Entity* chatButton = Shown("CHAT");
        if (c.clickFirst) {
            ASSERT_TRUE(PostClick(chatButton));
        }
        m_window.KeyDown(c.closingKey);
        m_window.KeyUp(c.closingKey);
        if (!c.clickFirst) {
            ASSERT_TRUE(PostClick(chatButton));
        }
        TwoFrames();
        if (c.sendsTheLine)
            sent.push_back(line);
        TypeOnTheWindow("ms");
        RunFor(kSettledMs, kStepMs);
        EXPECT_EQ(Shown("PauseMenu"), nullptr) << "the letters acted as hotkeys";
        EXPECT_FALSE(GetScreensOverWorld().IsModalOpen()) << "the letters opened a screen over the world";
        EXPECT_TRUE(HasKeyboard(Chat())) << "the chat opened by CHAT has no keyboard";
        EXPECT_EQ(ChatText(), "ms");
        PressKey(win::kVkReturn);
        RunFor(3 * kStepMs, kStepMs);
        sent.push_back("ms");
        EXPECT_EQ(ChatLinesSent(), sent);
        ASSERT_EQ(Shown("ConsoleInputBG"), nullptr) << "Enter left the chat open";
    }
}

TEST_F(PlayersTypingTest, CtrlVPastesIntoTheChatThroughEveryFilterOfTypedText)
{
    const struct {
        std::string clipboard;
        std::string kept;
    } cases[] = {
        {"hello there", "hello there"},
        {"`^rainbow", "`$rainbow"},
        {"`2 a `^ b", "`2 a `$ b"},
        {"`5`5`5", "`$`$`$"},
        {"caf\xC3\xA9 ok", "caf ok"},
        {std::string(200, 'x'), std::string(120, 'x')},
        // A one-line entry takes a line break as a space: once for a run, none at the end or beside a space.
        {"hello\nworld", "hello world"},
        {"one\r\ntwo\n\n\nthree\r\n", "one two three"},
        {"line \nbreak", "line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        StartALine("");
        PutOnTheClipboard(c.clipboard);
        PasteOnTheWindow();
        EXPECT_EQ(ChatText(), c.kept);
        PressKey(win::kVkEscape);
        RunFor(3 * kStepMs, kStepMs);
    }
    StartALine("abcd");
    PutOnTheClipboard("yz");
    PasteOnTheWindow('1');
    EXPECT_EQ(ChatText(), "abcd1yz") << "the key typed in the paste's frame";
    PutOnTheClipboard("\nnext");
    PasteOnTheWindow();
    EXPECT_EQ(ChatText(), "abcd1yz next") << "a break at the paste's start";
    EXPECT_TRUE(ChatLinesSent().empty());
}

// Shift and Ctrl pressed and let go with the key in one frame still shift and paste it.
TEST_F(PlayersTypingTest, AQuickChordTypesWhatItsModifierGives)
{
    const struct {
        const char* name;
        uint32_t modifier;
        std::vector<uint32_t> keys;
        std::string typed;
    } cases[] = {
        {"Ctrl+V", win::kVkControl, {'V'}, "pasted"},
        {"Shift+H, I", win::kVkShift, {'H', 'I'}, "HI"},
        {"Shift+1", win::kVkShift, {'1'}, "!"},
        {"Shift+;", win::kVkShift, {win::kVkOem1}, ":"},
    };
    PutOnTheClipboard("pasted");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartALine("");
        ChordOnTheWindow(c.modifier, c.keys);
        EXPECT_EQ(ChatText(), c.typed);
        PressKey(win::kVkEscape);
        RunFor(3 * kStepMs, kStepMs);
    }
    EXPECT_TRUE(ChatLinesSent().empty());
}

// The chat's line moves left as it grows past the box, typed or pasted, so that its end stays in
// view beside the counter; shortened, it moves back; the next line starts at the box's left.
TEST_F(PlayersTypingTest, ALongLineScrollsSoThatItsEndStaysInView)
{
    const auto lineLeft = [] { return GetScreenPositionEntity(Shown("ConsoleInputBox"), {0.0f, 0.0f}).x; };
    const auto lineEnd = [&] { return lineLeft() + Chat()->GetVar("textSize2d")->GetVector2().x; };
    StartALine("");
    const float counterLeft = GetScreenPositionEntity(Shown("charCounter")->GetParent(), {0.0f, 0.0f}).x;
    const float boxLeft = lineLeft();
    const std::string words = "the quick brown fox jumps over the lazy dog ";
    PutOnTheClipboard(words + words);
    PasteOnTheWindow();
    TypeOnTheWindow("and more words");
    ASSERT_EQ(ChatText().size(), 2 * words.size() + 14);
    EXPECT_LE(lineEnd(), counterLeft) << "the end of the typed line is hidden under the counter";
    PutOnTheClipboard(words);
    PasteOnTheWindow();
    ASSERT_EQ(ChatText().size(), kChatInputMaxLength);
    EXPECT_LE(lineEnd(), counterLeft) << "the end of the pasted line is hidden under the counter";
    const float scrolledLeft = lineLeft();
    for (int i = 0; i < 10; ++i)
        PressKey(win::kVkBack);
    EXPECT_GT(lineLeft(), scrolledLeft) << "the shortened line stayed where it was";
    EXPECT_LE(lineEnd(), counterLeft);
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    StartALine("hi");
    EXPECT_EQ(lineLeft(), boxLeft) << "the next line starts where the last one was scrolled to";
}

TEST_F(PlayersTypingTest, KeysUnderThePauseMenuReachNeitherTheChatNorTheConsole)
{
    PressKey(win::kVkEscape);
    RunFor(kSettledMs, kStepMs);
    ASSERT_NE(Shown("PauseMenu"), nullptr);
    // Enter, a letter, and "/", which opens the console's chat with the line begun.
    PressKey(win::kVkReturn);
    TypeOnTheWindow("ab/c");
    EXPECT_FALSE(HasKeyboard(Chat()));
    EXPECT_TRUE(ChatText().empty()) << ChatText();
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_TRUE(ChatLinesSent().empty());
}

// The chat had the keyboard when the player's mouse opened the pause menu: the keys typed under the
// menu are the menu's (the back key closes it), and the line waits, unsent, for the menu to go.
TEST_F(PlayersTypingTest, AChatWithTheKeyboardSendsNothingFromUnderThePauseMenu)
{
    StartALine("hi");
    ASSERT_TRUE(OpenThePauseMenuByMouse());
    ASSERT_TRUE(CloseThePauseMenuByBack()) << "the back key went to the chat behind the menu";
    EXPECT_EQ(ChatShows(), "hi") << "the kept line is hidden without the keyboard";
    PressKey(win::kVkReturn);
    EXPECT_TRUE(HasKeyboard(Chat()));
    EXPECT_EQ(ChatText(), "hi");

    ASSERT_TRUE(OpenThePauseMenuByMouse());
    TypeOnTheWindow("x");
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_TRUE(ChatLinesSent().empty());
    EXPECT_FALSE(HasKeyboard(Chat()));
    ASSERT_TRUE(CloseThePauseMenuByBack());
    PressKey(win::kVkReturn);
    EXPECT_EQ(ChatText(), "hi");
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_EQ(ChatLinesSent(), std::vector<std::string>{"hi"});
}

// The line kept while the pause menu stood over it, without the keyboard: a key that opens the chat
// ("/", ";", and with Shift ":" and ">") gives it the keyboard back and goes on its end, as a typed
// key does; the kept line is not lost.
TEST_F(PlayersTypingTest, AKeyThatOpensTheChatGoesOnTheKeptLine)
{
    const struct {
        uint32_t key;
        bool shift;
        char typed;
    } starters[] = {{win::kVkOem2, false, '/'}, {win::kVkOem1, false, ';'}, {win::kVkOem1, true, ':'},
                    {win::kVkOemPeriod, true, '>'}};
    StartALine("hi");
    std::string kept = "hi";
    for (const auto& starter : starters) {
        SCOPED_TRACE(std::string(1, starter.typed));
        ASSERT_TRUE(OpenThePauseMenuByMouse());
        ASSERT_TRUE(CloseThePauseMenuByBack());
        ASSERT_FALSE(HasKeyboard(Chat()));
        ASSERT_EQ(ChatText(), kept);
        if (starter.shift)
            ChordOnTheWindow(win::kVkShift, {starter.key});
        else
            PressKey(starter.key);
        kept += starter.typed;
        EXPECT_TRUE(HasKeyboard(Chat()));
        EXPECT_EQ(ChatText(), kept);
    }
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_EQ(ChatLinesSent(), std::vector<std::string>{kept});
}

// A player whose desktop has the German layout types what it gives: the Y key's "z", AltGr+Q's "@",
// a held key's repeats, nothing for a dead key and then its composition ("~" with no key of its own),
// and Shift+7's "/", which opens the chat on its kept line. What the chat cannot hold is dropped: the
// key where the US ";" is types "\xC3\xB6", which opens no chat, and U+010D, whose low byte is
// Enter's, gives the kept line no keyboard.
TEST_F(PlayersTypingTest, TheDesktopsLayoutTypesItsCharactersIntoTheChat)
{
    PressKeyTyping(win::kVkOem1, 0xF6);
    EXPECT_EQ(Chat(), nullptr) << "the key typing \xC3\xB6 opened the chat";
    StartALine("");
    PressKeyTyping('Y', 'z');
    m_window.KeyDown(win::kVkMenu);
    m_window.KeyDownTyping('Q', '@');
    m_window.KeyUp('Q');
    m_window.KeyUp(win::kVkMenu);
    TwoFrames();
    for (int press = 0; press < 3; ++press)
        m_window.KeyDownTyping('Y', 'z');
    m_window.KeyUp('Y');
    TwoFrames();
    PressKeyTyping(win::kVkOemPlus, 0);
    m_window.TypeWithoutAKey('~');
    PressKeyTyping(win::kVkOem1, 0xF6);
    m_window.TypeWithoutAKey(0xE9);
    TwoFrames();
    EXPECT_EQ(ChatText(), "z@zzz~");

    // The pause menu takes the keyboard from the chat, which keeps its line.
    ASSERT_TRUE(OpenThePauseMenuByMouse());
    ASSERT_TRUE(CloseThePauseMenuByBack());
    ASSERT_FALSE(HasKeyboard(Chat()));
    m_window.TypeWithoutAKey(0x10D);
    TwoFrames();
    EXPECT_FALSE(HasKeyboard(Chat())) << "U+010D gave the chat the keyboard as Enter does";

    m_window.KeyDown(win::kVkShift);
    m_window.KeyDownTyping('7', '/');
    m_window.KeyUp('7');
    m_window.KeyUp(win::kVkShift);
    TwoFrames();
    EXPECT_TRUE(HasKeyboard(Chat())) << "the layout's \"/\" opened no chat";
    PressKey(win::kVkReturn);
    RunFor(3 * kStepMs, kStepMs);
    EXPECT_EQ(ChatLinesSent(), std::vector<std::string>{"z@zzz~/"});
}

// A server dialog's field takes the paste as typed text, colour codes and all (only the chat refuses
// them), its lines joined by a space, cut to its length.
TEST_F(PlayersTypingTest, CtrlVPastesIntoADialogsField)
{
    VariantList call;
    call.Get(0).SetString("OnDialogRequest");
    call.Get(1).SetString("add_text_input|who|Name:||8|\nend_dialog|ask_name|Cancel|OK|\n");
    m_server.SendCall(call);
    RunFor(kSettledMs, kStepMs);
    const struct {
        std::string clipboard;
        std::string kept;
    } cases[] = {{"Ada `2Lov\xC3\xA9lace", "Ada `2Lo"}, {"Ada\r\nLove\n", "Ada Love"}};
    EntityComponent* field = Entry("input_string|who");
    ASSERT_NE(field, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        field->GetVar("text")->SetString("");
        EXPECT_EQ(PasteInto("input_string|who", c.clipboard), c.kept);
    }
}

// A guest's Get BramID (the pause menu's, answered by the server's dialog of a name and a password
// typed twice): Tab moves the keyboard to the next field, from the last round to the first, and
// Shift+Tab to the one before; each field keeps what was typed into it, and the answer carries it.
TEST_F(PlayersTypingTest, TabMovesTheKeyboardBetweenADialogsFields)
{
    ASSERT_TRUE(OpenTheBramIDDialog());
    const std::string name = kAccountName;
    const std::string password = kAccountPassword;
    const std::string again = kAccountPasswordAgain;
    ASSERT_TRUE(HasKeyboard(Entry(name))) << "the dialog's first field has no keyboard";
    const std::string nameBefore = Entry(name)->GetVar("text")->GetString();
    TypeOnTheWindow("x");
    const auto tab = [this] { PressKey(win::kVkTab); };
    const auto shiftTab = [this] { ChordOnTheWindow(win::kVkShift, {win::kVkTab}); };
    const struct {
        const char* what;
        std::function<void()> press;
        const std::string& field;
        const char* typed;
    } steps[] = {
        {"Tab from the name", tab, password, "secret"},
        {"Tab from the password", tab, again, "secret1"},
        {"Tab from the last field", tab, name, "y"},
        {"Shift+Tab from the first field", shiftTab, again, "2"},
        {"Shift+Tab from the last field", shiftTab, password, "12"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.press();
        // As after a click on the field: the keyboard leaves one field and comes to the next a frame later.
        EXPECT_TRUE(RunUntil([&] { return HasKeyboard(Entry(step.field)); }, step.field, kStepMs));
        for (const std::string& other : {name, password, again}) {
            if (other != step.field) {
                EXPECT_FALSE(HasKeyboard(Entry(other))) << other << " kept the keyboard";
            }
        }
        TypeOnTheWindow(step.typed);
    }
    EXPECT_EQ(Entry(name)->GetVar("text")->GetString(), nameBefore + "xy");
    EXPECT_EQ(Entry(password)->GetVar("text")->GetString(), "secret12");
    EXPECT_EQ(Entry(again)->GetVar("text")->GetString(), "secret12");

    PressAsAMouseDoes(Shown("_button_make_account"), kStepMs);
    ASSERT_TRUE(RunUntil([this] { return m_server.FindText("action|dialog_return\ndialog_name|bramid") != nullptr; },
                         "the dialog's answer", kStepMs));
    const std::string answer = m_server.FindText("action|dialog_return\ndialog_name|bramid")->Text();
    EXPECT_NE(answer.find("account_name|" + nameBefore + "xy\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("account_password|secret12\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("account_password_again|secret12\n"), std::string::npos) << answer;
}

// The answers of the dialogs named `name` the server received so far.
std::vector<std::string> DialogAnswersOf(const testsupport::LoopbackGameServer& server, const std::string& name)
{
    const std::string head = "action|dialog_return\ndialog_name|" + name + "\n";
    std::vector<std::string> answers;
    for (const testsupport::ReceivedMessage& message : server.GetReceived()) {
        if (message.type == NET_MESSAGE_TEXT && message.Text().starts_with(head))
            answers.push_back(message.Text());
    }
    return answers;
}


// Enter held in a server dialog's field, with one button that sends the dialog: the server gets, once,
// what a click on that button sends; with two such buttons Enter sends nothing and the dialog stays.
TEST_F(PlayersTypingTest, EnterInADialogsFieldPressesItsOneAnsweringButton)
{
    const struct {
        const char* what;
        const char* markup;
        const char* button;
        // The player's setting that binds Enter to OK wherever the keyboard is.
        uint32_t enterDefaultsToOk;
    } dialogs[] = {
        {"OK", "add_text_input|who|Name:||20|\nend_dialog|ask_name|Cancel|OK|\n", "button_ok", 0},
        {"OK that Enter presses by the setting too", "add_text_input|who|Name:||20|\nend_dialog|ask_name|Cancel|OK|\n",
         "button_ok", 1},
        {"a button of its own", "add_text_input|who|Name:||20|\nadd_button|go|Go|noflags|0|0|\nend_dialog|ask_name|Cancel||\n",
         "_button_go", 0},
        {"a custom button that answers",
         "add_text_input|who|Name:||20|\nadd_custom_button|pick|image:interface/cross.hxtex;display:block\n"
         "end_dialog|ask_name|Cancel||\n",
         "pick", 0},
        {"OK beside another answering button",
         "add_text_input|who|Name:||20|\nadd_button|go|Go|noflags|0|0|\nend_dialog|ask_name|Cancel|OK|\n", nullptr, 0},
        {"OK beside a tab that answers",
         "start_custom_tabs\nadd_custom_button|tab_one|image:interface/cross.hxtex;image_size:32,32;display:inline\n"
         "end_custom_tabs\nadd_text_input|who|Name:||20|\nend_dialog|ask_name|Cancel|OK|\n",
         nullptr, 0},
    };
    const auto open = [this](const char* markup) {
        VariantList call;
        call.Get(0).SetString("OnDialogRequest");
        call.Get(1).SetString(markup);
        m_server.SendCall(call);
        // Past the dialog's first presses, which its buttons do not take.
        RunFor(2 * kSettledMs, kStepMs);
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        GetApp()->GetShared()->GetVar("enter")->SetUint32(dialog.enterDefaultsToOk);
        std::string clicked;
        if (dialog.button) {
            open(dialog.markup);
            TypeOnTheWindow("ada");
            PressAsAMouseDoes(Shown(dialog.button), kStepMs);
            RunFor(kSettledMs, kStepMs);
            ASSERT_EQ(DialogAnswersOf(m_server, "ask_name").size(), 1u) << "the click sent no answer";
            clicked = DialogAnswersOf(m_server, "ask_name").back();
            m_server.TakeReceived();
        }
        open(dialog.markup);
        ASSERT_TRUE(HasKeyboard(Entry("input_string|who")));
        // The last letter in Enter's own frame.
        TypeOnTheWindow("ad");
        m_window.KeyDown('A');
        m_window.KeyUp('A');
        HoldKey(win::kVkReturn, kHeldEnterRepeats);
        RunFor(kSettledMs, kStepMs);
        const std::vector<std::string> answers = DialogAnswersOf(m_server, "ask_name");
        if (!dialog.button) {
            EXPECT_TRUE(answers.empty()) << answers.front();
            EXPECT_NE(Shown("GenericDialog"), nullptr) << "the dialog closed";
            PressAsAMouseDoes(Shown("button_cancel"), kStepMs);
            RunFor(kSettledMs, kStepMs);
            continue;
        }
        EXPECT_EQ(answers, std::vector<std::string>{clicked}) << "not once what the click sent";
        EXPECT_EQ(Shown("GenericDialog"), nullptr) << "the dialog stayed";
        m_server.TakeReceived();
    }
}

// The pause menu's Get BramID, its fields typed and Tab between them, sent by Enter in the last.
TEST_F(PlayersTypingTest, EnterInTheLastFieldSendsTheGetBramIDDialog)
{
    ASSERT_TRUE(OpenTheBramIDDialog());
    RunFor(kSettledMs, kStepMs);
    const std::string name = Entry(kAccountName)->GetVar("text")->GetString();
    for (const char* typed : {"", "secret12", "secret12"}) {
        TypeOnTheWindow(typed);
        PressKey(win::kVkTab);
    }
    ASSERT_TRUE(HasKeyboard(Entry(kAccountName)));
    ChordOnTheWindow(win::kVkShift, {win::kVkTab});
    HoldKey(win::kVkReturn, kHeldEnterRepeats);
    RunFor(kSettledMs, kStepMs);
    EXPECT_EQ(DialogAnswersOf(m_server, "bramid"),
              std::vector<std::string>{"action|dialog_return\ndialog_name|bramid\nbuttonClicked|make_account\n\n"
                                       "account_name|" + name +
                                       "\naccount_password|secret12\naccount_password_again|secret12\n"});
}

// A fast typist's keys, all in one frame: what is typed before a Tab (or Shift+Tab) stays in the field
// left, what is typed after it goes to the field the keyboard moved to.
TEST_F(PlayersTypingTest, KeysTypedWithATabInOneFrameGoToTheFieldThatHasTheKeyboard)
{
    ASSERT_TRUE(OpenTheBramIDDialog());
    ASSERT_TRUE(HasKeyboard(Entry(kAccountName)));
    const std::string nameBefore = Entry(kAccountName)->GetVar("text")->GetString();
    const struct {
        const char* what;
        bool shift;
        const char* to;
        std::string nameText;
        std::string passwordText;
    } frames[] = {
        {"a, Tab, b", false, kAccountPassword, nameBefore + "a", "b"},
        {"c, Shift+Tab, d", true, kAccountName, nameBefore + "ad", "bc"},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        const std::string typed = frame.what;
        const auto stroke = [this](uint32_t key) {
            m_window.KeyDown(key);
            m_window.KeyUp(key);
        };
        stroke(KeyFor(typed.front()));
        if (frame.shift)
            m_window.KeyDown(win::kVkShift);
        stroke(win::kVkTab);
        if (frame.shift)
            m_window.KeyUp(win::kVkShift);
        stroke(KeyFor(typed.back()));
        RunFor(kSettledMs, kStepMs);
        EXPECT_TRUE(HasKeyboard(Entry(frame.to))) << frame.to << " has no keyboard";
        EXPECT_EQ(Entry(kAccountName)->GetVar("text")->GetString(), frame.nameText);
        EXPECT_EQ(Entry(kAccountPassword)->GetVar("text")->GetString(), frame.passwordText);
        EXPECT_EQ(Entry(kAccountPasswordAgain)->GetVar("text")->GetString(), "");
    }
}

// The login screen before any world, as a returning adult player finds it: the name keeps its strict
// set and ten bytes, the password (its account ticked) its printable set and eighteen.
class FrontEndPasteTest : public TypingClientTest {};

TEST_F(FrontEndPasteTest, CtrlVPastesIntoTheLoginNameAndPassword)
{
    ASSERT_TRUE(StartClient(false));
    // Consent given, so Play Online leads to the login; old enough to choose a name.
    GetApp()->GetVar("GDPR")->SetInt32(1);
    GetApp()->GetVar("player_age")->SetInt32(30);
    ASSERT_TRUE(RunUntil([] { return Shown("Online") != nullptr; }, "the main menu"));
    RunFor(2 * kSettledMs, kStepMs);
    ASSERT_TRUE(Press("MainMenu", "Online"));
    ASSERT_TRUE(RunUntil([] { return Shown("OnlineMenu") != nullptr; }, "the online menu", kStepMs));
    RunFor(kSettledMs, kStepMs);
    Entry("name_input_box_online")->GetVar("text")->SetString("");
    EXPECT_EQ(PasteInto("name_input_box_online", "Dr. Who-99 and more"), "Dr.Who-99a");
    PressAsAMouseDoes(Shown("check_tankid"), kStepMs);
    TwoFrames();
    EXPECT_EQ(PasteInto("tankid_password", "s3cret pass!word, long"), "s3cret pass!word, ");
}

// The login screen, opened by Enter on the main menu as by its Online button, with "I have a
// BramID" ticked: the player's Connect, by its button or by Enter,
// with the account's name or its password empty sends the server nothing and says under that field
// what to enter, the word of the last Connect going, and the box's change or a key typed into that
// field taking it away; with both typed it logs on with them.
TEST_F(FrontEndPasteTest, AnAccountLogOnWithAnEmptyFieldIsNotSentAndSaysWhatToEnter)
{
    ASSERT_TRUE(StartClient(false));
    GetApp()->GetVar("GDPR")->SetInt32(1);
    GetApp()->GetVar("player_age")->SetInt32(30);
    ASSERT_TRUE(RunUntil([] { return Shown("Online") != nullptr; }, "the main menu"));
    RunFor(2 * kSettledMs, kStepMs);
    PressKey(win::kVkReturn);
    ASSERT_TRUE(RunUntil([] { return Shown("OnlineMenu") != nullptr; }, "the online menu by Enter", kStepMs));
    RunFor(kSettledMs, kStepMs);
    // Where a log-on sent would go.
    GetApp()->SetServerOverride("127.0.0.1");
    GetApp()->SetServerPort(m_server.GetPort());
    PressAsAMouseDoes(Shown("check_tankid"), kStepMs);
    TwoFrames();
    const auto typeInto = [this](const char* field, const std::string& text) {
        PressAsAMouseDoes(Shown(field), kStepMs);
        TwoFrames();
        ASSERT_TRUE(HasKeyboard(Entry(field))) << field;
        TypeOnTheWindow(text);
    };
    const auto connectByButton = [this] {
        PressAsAMouseDoes(Shown("Start"), kStepMs);
        TwoFrames();
    };
    const auto connectByEnter = [this] { PressKey(win::kVkReturn); };
    const struct {
        const char* what;
        const char* field;
        const char* typed;
        std::function<void()> connect;
        const char* word;
    } refused[] = {
        {"Connect with both fields empty", nullptr, nullptr, connectByButton, "Enter your BramID."},
        {"Enter with the name typed", "tankid_name", "player1", connectByEnter, "Enter your password."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        if (c.field)
            typeInto(c.field, c.typed);
        c.connect();
        RunFor(kSettledMs, kStepMs);
        EXPECT_NE(Shown("OnlineMenu"), nullptr) << "the menu left";
        EXPECT_NE(testsupport::ShownText(Shown("account_field_empty")).find(c.word), std::string::npos)
            << testsupport::ShownText(Shown("account_field_empty"));
        EXPECT_EQ(Shown("InitConnection"), nullptr) << "the connection screen opened";
        EXPECT_EQ(m_server.GetConnectCount(), 0u) << "the client connected";
        EXPECT_TRUE(m_server.GetReceived().empty()) << "the server was sent " << m_server.GetReceived().size();
    }
    // The box unticked and ticked again: the word goes with the fields it was about.
    for (const uint32_t ticked : {0u, 1u}) {
        PressAsAMouseDoes(Shown("check_tankid"), kStepMs);
        RunFor(kSettledMs, kStepMs);
        ASSERT_EQ(Shown("check_tankid")->GetVar("checked")->GetUint32(), ticked);
    }
    EXPECT_EQ(Shown("account_field_empty"), nullptr) << "the word stayed when the box changed";
    // The word under the password stays while the other field is typed into and goes with the
    // password's first key.
    connectByButton();
    RunFor(kSettledMs, kStepMs);
    ASSERT_NE(testsupport::ShownText(Shown("account_field_empty")).find("Enter your password."), std::string::npos);
    typeInto("tankid_name", "2");
    RunFor(kSettledMs, kStepMs);
    EXPECT_NE(Shown("account_field_empty"), nullptr) << "the password's word went with a key of the name";
    typeInto("tankid_password", "secret12");
    RunFor(kSettledMs, kStepMs);
    EXPECT_EQ(Shown("account_field_empty"), nullptr) << "the password's word stayed once it was typed";
    connectByButton();
    ASSERT_TRUE(RunUntil([this] { return m_server.FindText("zezuIDName|") != nullptr; }, "the log-on", kStepMs));
    EXPECT_NE(m_server.FindText("zezuIDName|")->Text().find("zezuIDName|player12\nzezuIDPass|secret12\n"),
              std::string::npos);
}

// Enter held on the main menu, its repeats going on under the online menu it opened: the online menu
// stays and nothing connects, until Enter is pressed again.
TEST_F(FrontEndPasteTest, EnterHeldOnTheMainMenuOpensTheOnlineMenuAndConnectsOnlyWhenPressedAgain)
{
    ASSERT_TRUE(StartClient(false));
    GetApp()->GetVar("GDPR")->SetInt32(1);
    GetApp()->GetVar("player_age")->SetInt32(30);
    ASSERT_TRUE(RunUntil([] { return Shown("Online") != nullptr; }, "the main menu"));
    RunFor(2 * kSettledMs, kStepMs);
    // Where a connection would go.
    GetApp()->SetServerOverride("127.0.0.1");
    GetApp()->SetServerPort(m_server.GetPort());
    m_window.KeyDown(win::kVkReturn);
    TwoFrames();
    int repeatsUnderTheOnlineMenu = 0;
    for (int frame = 0; frame < kFrameLimit && repeatsUnderTheOnlineMenu < 2 * kHeldEnterRepeats; ++frame) {
        m_window.KeyDown(win::kVkReturn);
        Frame(kStepMs);
        if (Shown("OnlineMenu"))
            ++repeatsUnderTheOnlineMenu;
    }
    m_window.KeyUp(win::kVkReturn);
    RunFor(kSettledMs, kStepMs);
    ASSERT_NE(Shown("OnlineMenu"), nullptr) << "the online menu never showed, or left";
    EXPECT_EQ(Shown("InitConnection"), nullptr) << "the connection screen opened";
    EXPECT_EQ(m_server.GetConnectCount(), 0u) << "the held Enter connected";
    PressKey(win::kVkReturn);
    EXPECT_TRUE(RunUntil([this] { return m_server.GetConnectCount() != 0; }, "a connection by the second Enter", kStepMs));
}

// Every number the runtime's generator gives is the same.
class SameRandomNumber : public platform::RuntimeRandomSource {
public:
    explicit SameRandomNumber(int number) : m_number(number) { platform::SetRuntimeRandomSource(this); }
    ~SameRandomNumber() override { platform::SetRuntimeRandomSource(nullptr); }
    SameRandomNumber(const SameRandomNumber&) = delete;
    SameRandomNumber& operator=(const SameRandomNumber&) = delete;
    int Next() override { return m_number; }

private:
    int m_number;
};

// The login screen as a newcomer finds it, its name suggested: the player who erases the suggestion
// can type it back, for a draw of long name parts too (14, 24 and 42: "Banana", "Sickle" and "Tickle"
// twice over would make 12 characters), and a draw that fits keeps its parts (1: "Gar" twice).
TEST_F(FrontEndPasteTest, TheSuggestedGuestNameFitsItsFieldAndTypesBack)
{
    ASSERT_TRUE(StartClient(false));
    GetApp()->GetVar("GDPR")->SetInt32(1);
    GetApp()->GetVar("player_age")->SetInt32(30);
    ASSERT_TRUE(RunUntil([] { return Shown("Online") != nullptr; }, "the main menu"));
    RunFor(2 * kSettledMs, kStepMs);
    const struct {
        int drawn;
        const char* exactly;
    } draws[] = {{14, nullptr}, {24, nullptr}, {42, nullptr}, {1, "GarGar"}};
    for (const auto& draw : draws) {
        SCOPED_TRACE(draw.drawn);
        // A newcomer's first menu: no name saved yet.
        GetApp()->GetShared()->DeleteVariable("name");
        {
            const SameRandomNumber numbers(draw.drawn);
            ASSERT_TRUE(Press("MainMenu", "Online"));
            ASSERT_TRUE(RunUntil([] { return Shown("OnlineMenu") != nullptr; }, "the online menu", kStepMs));
        }
        RunFor(kSettledMs, kStepMs);
        EntityComponent* field = Entry("name_input_box_online");
        ASSERT_NE(field, nullptr);
        const std::string suggested = field->GetVar("text")->GetString();
        EXPECT_LE(suggested.size(), field->GetVar("inputLengthMax")->GetUint32()) << suggested;
        if (draw.exactly) {
            EXPECT_EQ(suggested, draw.exactly);
        }
        PressAsAMouseDoes(field->GetParent(), kStepMs);
        TwoFrames();
        ASSERT_TRUE(HasKeyboard(field));
        for (size_t i = 0; i < suggested.size(); ++i)
            PressKey(win::kVkBack);
        ASSERT_EQ(field->GetVar("text")->GetString(), "");
        for (char c : suggested) {
            if (std::isupper(static_cast<unsigned char>(c)))
                ChordOnTheWindow(win::kVkShift, {KeyFor(c)});
            else
                PressKey(KeyFor(c));
        }
        EXPECT_EQ(field->GetVar("text")->GetString(), suggested);
        ASSERT_TRUE(Press("OnlineMenu", "Back"));
        ASSERT_TRUE(RunUntil([] { return Shown("Online") != nullptr && Shown("OnlineMenu") == nullptr; },
                             "the main menu again", kStepMs));
        RunFor(2 * kSettledMs, kStepMs);
    }
}

}  // namespace
}  // namespace playerstyping

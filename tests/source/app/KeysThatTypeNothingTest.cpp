// The keys that type no character, pressed or held on the whole client's window while the chat has
// the keyboard: the arrows, the navigation and editing keys (Home, End, Page Up, Page Down, Insert,
// Delete) and a held function key leave the line as it was, and the line the server gets is the one
// the player typed.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "platform/window/WindowMessage.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace keysthattypenothing {
namespace {

namespace win = platform::window;

constexpr uint32_t kStepMs = 50;
constexpr uint32_t kSettledMs = 700;
// A held key's repeats the window gives before it is let go.
constexpr int kRepeats = 3;
// Typed by the letters' keys, which the US layout types in lower case.
constexpr const char* kLine = "hi";
constexpr const char* kChatAction = "action|input\n|text|";

struct KeyRow {
    uint32_t key;
    const char* name;
};

constexpr KeyRow kKeys[] = {
    {win::kVkHome, "Home"},         {win::kVkEnd, "End"},     {win::kVkPrior, "Page Up"},
    {win::kVkNext, "Page Down"},    {win::kVkInsert, "Insert"}, {win::kVkDelete, "Delete"},
    {win::kVkLeft, "Left"},         {win::kVkRight, "Right"}, {win::kVkF1, "F1"},
    {win::kVkF12, "F12"},
};

class KeysThatTypeNothingTest : public testsupport::ShellClientTest {
protected:
    static std::string ChatText()
    {
        Entity* chat = GetEntityRoot()->GetEntityByName("ConsoleInputBox");
        EntityComponent* entry = chat ? chat->GetComponentByName("InputTextRender") : nullptr;
        return entry ? entry->GetVar("text")->GetString() : std::string("(no chat)");
    }
    // The window's messages are read at the end of a frame and taken by the game in the next.
    void TwoFrames()
    {
        Frame(kStepMs);
        Frame(kStepMs);
    }
    void PressKey(uint32_t key)
    {
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        TwoFrames();
    }
    // Held: the press and the window's repeats, a frame apart, then let go.
    void HoldKey(uint32_t key)
    {
        m_window.KeyDown(key);
        Frame(kStepMs);
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            m_window.KeyDown(key);
            Frame(kStepMs);
        }
        m_window.KeyUp(key);
        TwoFrames();
    }
    size_t LinesSent(const std::string& line) const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.type == NET_MESSAGE_TEXT && message.Text() == kChatAction + line)
                ++count;
        }
        return count;
    }
};

TEST_F(KeysThatTypeNothingTest, PressedOrHeldTheyLeaveTheChatLineAsTyped)
{
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClientForAPlayer());
    ASSERT_TRUE(EnterTheDemoWorld());
    RunFor(kSettledMs, kStepMs);
    PressKey(win::kVkReturn);
    PressKey('H');
    PressKey('I');
    ASSERT_EQ(ChatText(), kLine);

    for (const KeyRow& row : kKeys) {
        PressKey(row.key);
        EXPECT_EQ(ChatText(), kLine) << row.name << " pressed";
        HoldKey(row.key);
        EXPECT_EQ(ChatText(), kLine) << row.name << " held";
    }

    PressKey(win::kVkReturn);
    ASSERT_TRUE(RunUntil([this] { return LinesSent(kLine) == 1; }, "the chat line sent", kStepMs));
    m_shell.Shutdown();
}

}  // namespace
}  // namespace keysthattypenothing

// The world select's check of a typed name against the bundled server's demo, as a player meets it on
// the window of the whole client: out of the demo world by the pause menu's Exit World, a name typed
// key by key is checked once it rests and the status says what the demo answers (a world it has, in
// any case, one it would make, a name it refuses), each name asked once; a name changed while the
// demo's answer is out is asked in its turn and the old answer never shows; a world the player made
// is there the next time, and a refused name is not entered; one mended at once after its refusal
// is entered by the next Enter; a name typed back to the one answered shows that answer unasked, and a
// control character typed is never asked.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityInputState.h"
#include "platform/window/WindowMessage.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

// Named: the area's tests are built as one unit, whose other files have helpers of these names.
namespace worldnamecheck {
namespace {

namespace win = platform::window;

constexpr uint32_t kSettledMs = 700;
constexpr const char* kChecking = "Checking.....";
constexpr const char* kRefused = "Invalid world name - please try again!";
constexpr const char* kCheckAction = "action|validate_world\nname|";
// The client's deadline for the answer to a check, after which it asks again.
constexpr uint32_t kValidationAnswerMs = 5000;

Entity* Shown(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

std::string TextOf(Entity* entity, const char* component)
{
    EntityComponent* render = entity ? entity->GetComponentByName(component) : nullptr;
    return render ? render->GetVar("text")->GetString() : std::string();
}

class WorldNameCheckTest : public testsupport::ShellClientTest {
protected:
    void SetUp() override
    {
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
        RunFor(kSettledMs, kFrameMs);
        ASSERT_NO_FATAL_FAILURE(OpenWorldSelect());
    }

    // Exit World from the pause menu, the back key's; then the name entry takes the keys.
    void OpenWorldSelect()
    {
        PressKey(win::kVkEscape);
        ASSERT_TRUE(RunUntil([] { return Shown("PauseMenu") != nullptr; }, "the pause menu"));
        RunFor(kSettledMs, kFrameMs);
        ASSERT_TRUE(Click(Shown("PauseMenu")->GetEntityByName("Quit")));
        ASSERT_TRUE(RunUntil([] { return Shown("WorldSelectMenu") != nullptr; }, "the world select"));
        RunFor(kSettledMs, kFrameMs);
        ASSERT_TRUE(Click(Shown("name_input_box")));
        ASSERT_TRUE(RunUntil([] { return IsFocused(); }, "the name entry's keyboard"));
    }
    static bool IsFocused()
    {
        EntityComponent* entry = Shown("name_input_box")->GetComponentByName("InputTextRender");
        return entry->GetVar("hasFocus")->GetUint32() != 0;
    }
    static std::string Typed() { return TextOf(Shown("name_input_box"), "InputTextRender"); }
    static std::string Status() { return TextOf(Shown("txtStatus"), "TextRender"); }
    static std::string StartSays() { return TextOf(Shown("WorldSelectMenu")->GetEntityByName("Start"), "TextRender"); }

    // The window's messages are read at the end of a frame and taken by the game in the next.
    void PressKey(uint32_t key)
    {
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        Frame();
        Frame();
    }
    // The entry emptied by Backspace, then `name` typed (letters, digits and blanks).
    void TypeName(const std::string& name)
    {
        for (int i = 0; i < 30 && !Typed().empty(); ++i)
            PressKey(win::kVkBack);
        for (char c : name)
            PressKey(c == ' ' ? win::kVkSpace : static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c))));
    }
    ::testing::AssertionResult WaitForTheAnswer()
    {
        return RunUntil([] { return Status() != kChecking; }, "the name's status");
    }
    size_t JoinsSent() const
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(), [](const auto& message) {
            return message.Text().starts_with("action|join_request");
        }));
    }
    std::vector<std::string> ChecksSent() const
    {
        std::vector<std::string> names;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            const std::string text = message.Text();
            if (message.type == NET_MESSAGE_GAME_TEXT && text.starts_with(kCheckAction))
                names.push_back(text.substr(std::string(kCheckAction).size()));
        }
        return names;
    }
};

TEST_F(WorldNameCheckTest, TheStatusSaysWhatTheDemoAnswersForEachNameAskedOnce)
{
    const struct {
        const char* typed;
        const char* start;
        bool refused;
    } names[] = {
        {"market", "Enter World", false},
        {"garden", "Enter World", false},
        {"moon", "Create World", false},
        {"my world", "Enter World", true},
    };
    std::vector<std::string> asked;
    for (const auto& name : names) {
        SCOPED_TRACE(name.typed);
        TypeName(name.typed);
        ASSERT_EQ(Typed(), name.typed);
        EXPECT_EQ(Status(), kChecking);
        ASSERT_TRUE(WaitForTheAnswer());
        asked.push_back(std::string(name.typed) + "\n");
        EXPECT_EQ(ChecksSent(), asked);
        EXPECT_EQ(StartSays(), name.start);
        if (name.refused)
            EXPECT_EQ(Status(), kRefused);
        else
            EXPECT_NE(Status(), kRefused);
    }
    // Answered names are never asked again.
    RunFor(6000, kSlowFrameMs);
    EXPECT_EQ(ChecksSent(), asked);
}

TEST_F(WorldNameCheckTest, ANameChangedWhileTheAnswerIsOutIsAskedInItsTurn)
{
    HoldDemoAnswers(true);
    TypeName("moon");
    ASSERT_TRUE(RunUntil([&] { return !ChecksSent().empty(); }, "the check of moon"));
    PressKey('S');
    ASSERT_EQ(Typed(), "moons");
    HoldDemoAnswers(false);
    RunFor(500, kFrameMs);
    EXPECT_EQ(Status(), kChecking) << "the answer for moon";
    ASSERT_TRUE(WaitForTheAnswer());
    EXPECT_EQ(ChecksSent(), (std::vector<std::string>{"moon\n", "moons\n"}));
    EXPECT_EQ(StartSays(), "Create World");
}

TEST_F(WorldNameCheckTest, AWorldMadeIsThereNextTimeAndARefusedNameIsNotEntered)
{
    TypeName("moon");
    ASSERT_TRUE(WaitForTheAnswer());
    ASSERT_EQ(StartSays(), "Create World");
    ASSERT_TRUE(Click(Shown("WorldSelectMenu")->GetEntityByName("Start")));
    ASSERT_TRUE(RunUntil([&] { return m_demo.GetWorldName() == "MOON" && Shown("WorldSelectMenu") == nullptr; },
                         "the world made"));
    RunFor(kSettledMs, kFrameMs);
    ASSERT_NO_FATAL_FAILURE(OpenWorldSelect());
    TypeName("moon");
    ASSERT_TRUE(WaitForTheAnswer());
    EXPECT_EQ(StartSays(), "Enter World");

    TypeName("my world");
    ASSERT_TRUE(WaitForTheAnswer());
    Entity* start = Shown("WorldSelectMenu")->GetEntityByName("Start");
    ASSERT_TRUE(Click(start));
    ASSERT_TRUE(RunUntil([&] { return JoinsSent() == 2; }, "the join of my world"));
    ASSERT_TRUE(RunUntil([&] { return !IsButtonDisabledEntity(start); }, "Start back after the refusal"));
    EXPECT_EQ(m_demo.GetWorldName(), "");
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("world name is refused") != std::string::npos; }));
}

// A name typed back to the one answered last, by Backspace and its last key again, shows that answer,
// and the name typed on the way is never asked: its answer would be dropped, the name asked again
// and the status say "Checking....." for ever. A new visit asks afresh: the world made since the
// last visit's answer is there. The name is typed in capitals, as the demo names the world made, so
// that the next visit's entry shows the same name.
TEST_F(WorldNameCheckTest, ANameTypedBackShowsItsAnswerAndANewVisitAsksAfresh)
{
    const auto typeCapital = [this](uint32_t key) {
        m_window.KeyDown(win::kVkShift);
        PressKey(key);
        m_window.KeyUp(win::kVkShift);
        Frame();
    };
    TypeName("");
    for (char c : std::string("MOON"))
        typeCapital(static_cast<uint32_t>(c));
    ASSERT_EQ(Typed(), "MOON");
    ASSERT_TRUE(WaitForTheAnswer());
    ASSERT_EQ(StartSays(), "Create World");
    PressKey(win::kVkBack);
    typeCapital('N');
    RunFor(3 * kValidationAnswerMs, kFrameMs);
    EXPECT_NE(Status(), kChecking);
    EXPECT_EQ(StartSays(), "Create World");
    EXPECT_EQ(ChecksSent(), (std::vector<std::string>{"MOON\n"}));

    PressKey(win::kVkReturn);
    ASSERT_TRUE(RunUntil([&] { return m_demo.GetWorldName() == "MOON" && Shown("WorldSelectMenu") == nullptr; },
                         "the world made"));
    RunFor(kSettledMs, kFrameMs);
    ASSERT_NO_FATAL_FAILURE(OpenWorldSelect());
    ASSERT_EQ(Typed(), "MOON");
    PressKey(win::kVkBack);
    typeCapital('N');
    ASSERT_TRUE(WaitForTheAnswer());
    EXPECT_EQ(StartSays(), "Enter World");
    EXPECT_EQ(ChecksSent(), (std::vector<std::string>{"MOON\n", "MOON\n"}));
}

// A control character typed (Ctrl+B) is no part of the name: the entry keeps none, and the name
// already answered is not asked again with one.
TEST_F(WorldNameCheckTest, AControlCharacterTypedIsNeverAsked)
{
    TypeName("moon");
    ASSERT_TRUE(WaitForTheAnswer());
    m_window.KeyDown(win::kVkControl);
    PressKey('B');
    m_window.KeyUp(win::kVkControl);
    RunFor(3 * kValidationAnswerMs, kFrameMs);
    EXPECT_EQ(Typed(), "moon");
    EXPECT_EQ(ChecksSent(), (std::vector<std::string>{"moon\n"}));
    EXPECT_EQ(StartSays(), "Create World");
}

// Refused, the player mends the name and presses Enter again at once: the press is taken, though the
// first came less than the Start button's repeat delay before.
TEST_F(WorldNameCheckTest, ANameMendedAtOnceAfterARefusalIsEnteredByEnter)
{
    TypeName("a b");
    PressKey(win::kVkReturn);
    Entity* start = Shown("WorldSelectMenu")->GetEntityByName("Start");
    ASSERT_TRUE(RunUntil([&] { return JoinsSent() == 1 && !IsButtonDisabledEntity(start); },
                         "Start back after the refusal"));
    ASSERT_TRUE(Click(Shown("name_input_box")));
    ASSERT_TRUE(RunUntil([] { return IsFocused(); }, "the name entry's keyboard"));
    PressKey(win::kVkBack);
    PressKey(win::kVkBack);
    PressKey(win::kVkReturn);
    EXPECT_TRUE(RunUntil([&] { return m_demo.GetWorldName() == "A"; }, "the world of the mended name"));
    EXPECT_EQ(JoinsSent(), 2u);
}

}  // namespace
}  // namespace worldnamecheck

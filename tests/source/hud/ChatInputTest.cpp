// Chat typed into the chat input under the console log and sent to the loopback server: the line
// the server receives byte for byte, the typing state, refused colour codes, cancel and the
// characters that open the input.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::ReceivedMessage;

// Tests the chat input end to end: the fixture logs a client on to the loopback server, gives it a
// world and a local player, and opens the input box. Each test calls EnterWorld() first, then
// either sends key events with Type() or sets the "text" variable and calls "CloseKeyboard"
// itself. The outcome is read from the entity tree and from TakeTexts(), which empties the
// server's received list, so each check sees only what arrived since the previous one.
constexpr int32_t kChatNetID = 3;

class ChatInputTest : public testsupport::GameSessionTest {
protected:
    ChatInputTest()
    {
        SetupScreenInfo(1024, 768, 0);
        SetEmulatedPlatformID(0);
    }

    // Walks the logon in the order the client asks for it: its logon request is awaited before the
    // accept goes out, and its enter_game action before the world is sent. The console log and the
    // input box come last, once the local player is set.
    void EnterWorld()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        testsupport::WorldBlobBuilder blob(10, 10);
        blob.Name("CHAT");
        m_server.SendWorld(blob.Build());
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
        auto avatar = std::make_unique<NetAvatar>();
        avatar->SetNetID(kChatNetID);
        // The manager takes ownership of the avatar; m_local only points at it.
        m_local = GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar));
        GameLogic()->SetLocalPlayer(m_local);
        // The session's own log display stands in for the panel's.
        GetEntityRoot()->RemoveEntityByName("LogDisplayEntity");
        RecreateConsoleLog();
        Frame();
        ASSERT_NE(CreateConsoleInputBox(false), nullptr);
        RunFor(100);
        // Drops the messages of the logon and world entry, so the first TakeTexts() of a test
        // holds only that test's own lines.
        m_server.TakeReceived();
    }

    // Looked up by name on each call, since closing the input removes its entities and a later box
    // has new ones; null when no box is there.
    EntityComponent* Input()
    {
        Entity* input = GetEntityRoot()->GetEntityByName("ConsoleInputBox");
        return input ? input->GetComponentByName("InputTextRender") : nullptr;
    }
    // Needs an open input box, as the result of Input() is not checked here.
    std::string Text() { return Input()->GetVar("text")->GetString(); }

    // Keys as the platform delivers typed characters (the character in the first coordinate).
    void Type(const std::string& keys)
    {
        for (char key : keys) {
            // The cast through uint8_t keeps characters above 127 positive where char is signed.
            GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR, static_cast<float>(static_cast<uint8_t>(key)),
                                                0.0f, 0, TIMER_SYSTEM);
            Frame();
        }
    }

    // The texts and the activity states the server received since the last call.
    std::vector<std::string> TakeTexts()
    {
        // Gives the client and server a few frames to pass on what was just sent before the list
        // is taken.
        RunFor(3 * kFrameMs);
        std::vector<std::string> texts;
        for (const ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_TEXT)
                texts.push_back(message.Text());
            // The state travels in tileX: 1 while typing, 0 afterwards. The states pile up in
            // m_activity over all calls, while the texts are returned afresh.
            if (message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_ACTIVITY_STATE)
                m_activity.push_back(message.Packet().tileX);
        }
        return texts;
    }

    LoopbackGameServer m_server;
    NetAvatar* m_local = nullptr;
    std::vector<int32_t> m_activity;
};

TEST_F(ChatInputTest, ATypedLineIsSentWhenEnterClosesTheKeyboard)
{
    EnterWorld();
    ActivateKeyboardEntity(GetEntityRoot()->GetEntityByName("ConsoleInputBox"));
    Type("hello");
    EXPECT_EQ(Text(), "hello");
    // The counter shows the typed length before the limit, so the five letters of "hello" read
    // 5/120.
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("charCounter")->GetComponentByName("TextRender")->GetVar("text")->GetString(),
              "5/120");
    Type("\r");

    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"action|input\n|text|hello"});
    // Typing showed, closing took it back.
    EXPECT_EQ(m_activity, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("ConsoleInputBG"), nullptr);
}

TEST_F(ChatInputTest, ClosingSendsNothingWhenCancelledOrEmpty)
{
    EnterWorld();
    EntityComponent* input = Input();
    input->GetVar("text")->SetString("secret");
    // The second argument says how the keyboard was closed: 1 cancels, so even a filled line is
    // dropped, while kKeyboardSent submits it.
    VariantList cancel = VariantListFromTwo(VariantFromComponent(input), VariantFromUint32(1));
    input->GetFunction("CloseKeyboard")->Call(&cancel);
    EXPECT_TRUE(TakeTexts().empty());
    RunFor(50);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("ConsoleInputBG"), nullptr);

    // A fresh box starts without text, so closing it as sent must still give the server nothing.
    ASSERT_NE(CreateConsoleInputBox(false), nullptr);
    VariantList close = VariantListFromTwo(VariantFromComponent(Input()), VariantFromUint32(kKeyboardSent));
    Input()->GetFunction("CloseKeyboard")->Call(&close);
    EXPECT_TRUE(TakeTexts().empty());
}

// Another entry given the keyboard at once (a dialog's field, a search) takes it from the chat
// without a word of the player's: the line stays in the chat, unsent, until the player's Enter.
TEST_F(ChatInputTest, AnotherEntryTakingTheKeyboardLeavesTheLineUnsent)
{
    EnterWorld();
    ActivateKeyboardEntity(GetEntityRoot()->GetEntityByName("ConsoleInputBox"));
    Type("half a li");
    Entity* other = CreateInputTextEntity(GetEntityRoot(), "other", 0.0f, 0.0f, "", 100.0f, 0.0f);
    ActivateKeyboardEntity(other);
    RunFor(100);
    EXPECT_TRUE(TakeTexts().empty());
    ASSERT_NE(GetEntityRoot()->GetEntityByName("ConsoleInputBG"), nullptr);
    EXPECT_EQ(Text(), "half a li");

    ActivateKeyboardEntity(GetEntityRoot()->GetEntityByName("ConsoleInputBox"));
    RunFor(100);
    // The keys are appended to the kept text: "half a li" and "ne" make "half a line", and the
    // carriage return sends it.
    Type("ne\r");
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"action|input\n|text|half a line"});
}

TEST_F(ChatInputTest, BannedColourCodesBecomeDollarSigns)
{
    EnterWorld();
    // The same code can pass or fail depending on the line's start: `4 stays in plain chat but not
    // after "/cb ", and `6 is refused after "/xr" yet kept after "/xy".
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"hi `^", "hi `$"},
        {"hi `4", "hi `4"},
        {"/cb `4", "/cb `$"},
        {"/xr`6", "/xr`$"},
        {"/xy`6", "/xy`6"},
    };
    for (const auto& c : cases) {
        // Setting the variable is enough to run the filter; the text is read back at once, with no
        // frame between.
        Input()->GetVar("text")->SetString(c.typed);
        EXPECT_EQ(Text(), c.kept) << c.typed;
    }
}

TEST_F(ChatInputTest, AnOuterLineBreakOrBarNeverReachesTheAction)
{
    EnterWorld();
    EntityComponent* input = Input();
    // Line breaks and bars separate the fields of the action text, so both are dropped with
    // nothing in their place: "hi\nmore|x" is sent as "himorex".
    input->GetVar("text")->SetString("hi\nmore|x");
    VariantList close = VariantListFromTwo(VariantFromComponent(input), VariantFromUint32(kKeyboardSent));
    input->GetFunction("CloseKeyboard")->Call(&close);
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"action|input\n|text|himorex"});
}

TEST_F(ChatInputTest, ACharacterThatStartsAChatLineOpensTheInput)
{
    EnterWorld();
    // The box that EnterWorld() opened has to be gone first, or the checks below could not tell
    // whether a key opened one.
    VariantList close = VariantListFromTwo(VariantFromComponent(Input()), VariantFromUint32(1));
    Input()->GetFunction("CloseKeyboard")->Call(&close);
    RunFor(50);
    ASSERT_EQ(GetEntityRoot()->GetEntityByName("ConsoleInputBG"), nullptr);

    VariantList letter;
    // Slot 0 holds the message type and slot 2 the character.
    letter.Get(0).SetUint32(MESSAGE_TYPE_GUI_CHAR);
    letter.Get(2).SetUint32('a');
    OnChatKeyTyped(&letter);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("ConsoleInputBG"), nullptr);

    VariantList slash;
    slash.Get(0).SetUint32(MESSAGE_TYPE_GUI_CHAR);
    slash.Get(2).SetUint32('/');
    OnChatKeyTyped(&slash);
    EXPECT_NE(GetEntityRoot()->GetEntityByName("ConsoleInputBG"), nullptr);
    // The slash that opened the input is also its first character, so a command can be typed
    // straight on.
    EXPECT_EQ(GetTextInputBuffer(), "/");
}

}  // namespace

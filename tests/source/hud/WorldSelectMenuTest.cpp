// The world select menu in a running client against the loopback game server: the server's request
// shows its world buttons, a typed name is validated once it has rested for two seconds, a stale
// answer is dropped, a check left unanswered is asked again past its deadline, and a chosen world is
// joined with the name as shown, also while the online menu its Connect left still slides away; the
// world-button and category rules, Back during the tutorial and the pause menu's way out of a world.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/TabComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/WorldSelectMarkup.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/world/World.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

class WorldSelectMenuTest : public testsupport::GameSessionTest {
protected:
    WorldSelectMenuTest()
    {
        SetupScreenInfo(1024, 768, 0);
        ResetWorldSelectValidation();
        ResetWorldSelectRowLimit();
    }
    ~WorldSelectMenuTest() override
    {
        ResetWorldSelectValidation();
        ResetWorldSelectRowLimit();
    }

    void LogOn()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    }
    void RequestMenu(const std::string& markup)
    {
        VariantList call;
        call.Get(0).SetString("OnRequestWorldSelectMenu");
        call.Get(1).SetString(markup);
        m_server.SendCall(call);
        ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }));
        RunFor(600);
    }
    Entity* Menu() { return GetEntityRoot()->GetEntityByName("WorldSelectMenu"); }
    EntityComponent* Input() { return Menu()->GetEntityByName("name_input_box")->GetComponentByName("InputTextRender"); }
    std::string Status()
    {
        return Menu()->GetEntityByName("txtStatus")->GetComponentByName("TextRender")->GetVar("text")->GetString();
    }
    // As the player's typing does: the entry reports each edit.
    void Type(const std::string& text)
    {
        Input()->GetVar("text")->SetString(text);
        VariantList change;
        change.Get(0).SetString(text);
        Input()->GetFunction("OnInputChange")->Call(&change);
    }
    std::vector<std::string> Sent(const std::string& prefix)
    {
        RunFor(50);
        std::vector<std::string> texts;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.type == NET_MESSAGE_GAME_TEXT && message.Text().starts_with(prefix))
                texts.push_back(message.Text());
        }
        return texts;
    }
    void Answer(const std::string& name, int state)
    {
        m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|world_validated\nworld_name|" + name + "\navailable|" +
                                                     std::to_string(state) + "\n");
        RunFor(100);
    }

    LoopbackGameServer m_server;
};

TEST_F(WorldSelectMenuTest, TheServersListIsShownAndAChosenWorldIsJoined)
{
    LogOn();
    RequestMenu("default|HOME\nadd_floater|BEACH|5|1.0|0xCCB887FF\nadd_floater|CAVES|0|1.0|0xCCB887FF\n"
                "add_button|Popular|_cat1|1.0|3435973887\n");
    Entity* menu = Menu();
    ASSERT_NE(menu->GetEntityByName("button|BEACH"), nullptr);
    ASSERT_NE(menu->GetEntityByName("button|CAVES"), nullptr);
    ASSERT_NE(menu->GetEntityByName("button|_cat1"), nullptr);
    EXPECT_EQ(m_app->GetVar("lastworld")->GetString(), "HOME");

    PressButton(menu->GetEntityByName("button|BEACH"));
    EXPECT_EQ(Sent("action|join_request"), std::vector<std::string>{"action|join_request\nname|BEACH\ninvitedWorld|0\n"});
    EXPECT_TRUE(IsButtonDisabledEntity(menu->GetEntityByName("Start")));

    // The server could not put the player in: Start works again; then the world arrives.
    VariantList failed;
    failed.Get(0).SetString("OnFailedToEnterWorld");
    m_server.SendCall(failed);
    ASSERT_TRUE(RunUntil([&] { return !IsButtonDisabledEntity(menu->GetEntityByName("Start")); }));
    testsupport::WorldBlobBuilder blob(8, 8);
    blob.Name("BEACH");
    m_server.SendWorld(blob.Build());
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    RunFor(600);
    EXPECT_EQ(Menu(), nullptr);
}

// The online menu's Connect leaves that menu sliding away with its own Start (Connect) switched off:
// a world chosen on the world select the server shows before that menu has gone is joined.
TEST_F(WorldSelectMenuTest, AWorldChosenWhileTheOnlineMenuLeavesIsJoined)
{
    StartClient();
    AddServer(&m_server);
    m_app->SetServerOverride("127.0.0.1");
    m_app->SetServerPort(m_server.GetPort());
    Entity* online = CreateOnlineMenu(GetEntityRoot()->GetEntityByName("GUI"));
    ASSERT_NE(online, nullptr);
    RunFor(600);
    PressButton(online->GetEntityByName("Start"));
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
    m_server.SendLogonAccept("proto=150");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    VariantList call;
    call.Get(0).SetString("OnRequestWorldSelectMenu");
    call.Get(1).SetString("add_floater|BEACH|5|1.0|0xCCB887FF\n");
    m_server.SendCall(call);
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->GetEntityByName("button|BEACH"); }));
    ASSERT_NE(GetEntityRoot()->GetEntityByName("OnlineMenu"), nullptr) << "the online menu went before the choice";
    PressButton(Menu()->GetEntityByName("button|BEACH"));
    EXPECT_EQ(Sent("action|join_request"), std::vector<std::string>{"action|join_request\nname|BEACH\ninvitedWorld|0\n"});
}

// Each validation answer builds Start's box again. With the menu's list full, the new box is refused:
// the answers that follow must not reach the box a delivery of messages has since destroyed, the
// status still follows them, and once the list has room the box comes back.
TEST_F(WorldSelectMenuTest, AnswersWhileTheMenuIsFullKeepNoPointerToStartsRefusedBox)
{
    LogOn();
    RequestMenu("default|HOME\n");
    Entity* menu = Menu();
    std::vector<Entity*> fillers;
    while (menu->GetChildren().size() < Entity::kMaxListSize)
        fillers.push_back(menu->AddEntity(new Entity("filler")));
    const struct {
        const char* name;
        int state;
        const char* status;
    } answers[] = {
        {"MOON", 1, "Hit Enter or click 'Create World' to make this world!"},
        {"MARS", -1, "Invalid world name - please try again!"},
        {"VENUS", 1, "Hit Enter or click 'Create World' to make this world!"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        Type(answer.name);
        Answer(answer.name, answer.state);
        EXPECT_EQ(Status(), answer.status);
    }
    EXPECT_EQ(menu->GetChildByName("BGRectStart"), nullptr) << "refused while the list was full";

    for (Entity* filler : fillers)
        menu->RemoveEntityByAddress(filler);
    Type("HOME");
    Answer("HOME", 2);
    EXPECT_NE(menu->GetChildByName("BGRectStart"), nullptr);
}

TEST_F(WorldSelectMenuTest, ATypedNameIsValidatedOnceItRestsAndStaleAnswersAreDropped)
{
    LogOn();
    RequestMenu("");
    Type("MY");
    RunFor(500);
    Type("MYW");
    RunFor(500);
    Type("  MYWORLD ");
    EXPECT_EQ(Status(), "Checking.....");
    RunFor(1500);
    EXPECT_TRUE(Sent("action|validate_world").empty());
    RunFor(600);
    EXPECT_EQ(Sent("action|validate_world"), std::vector<std::string>{"action|validate_world\nname|MYWORLD\n"});

    // An answer about a name the player has typed past says nothing about the current one, which is
    // asked for again: the answer ended the request that was out.
    Answer("MYW", 1);
    EXPECT_EQ(Status(), "Checking.....");
    EXPECT_EQ(Sent("action|validate_world").size(), 2u);
    Answer("MYWORLD", 1);
    EXPECT_EQ(Status(), "Hit Enter or click 'Create World' to make this world!");
    EXPECT_EQ(Menu()->GetEntityByName("Start")->GetComponentByName("TextRender")->GetVar("text")->GetString(),
              "Create World");

    // The same name again sends nothing more; Start joins the trimmed name that was validated.
    Type("MYWORLD");
    RunFor(2100);
    EXPECT_EQ(Sent("action|validate_world").size(), 2u);
    Input()->GetVar("text")->SetString("  MYWORLD ");
    PressButton(Menu()->GetEntityByName("Start"));
    EXPECT_EQ(Sent("action|join_request"),
              std::vector<std::string>{"action|join_request\nname|MYWORLD\ninvitedWorld|0\n"});
}

// World names are the same in any case: an answer spelled in another case than the request is the
// answer to it, and the next name typed is asked for in its turn.
TEST_F(WorldSelectMenuTest, AnAnswerInAnotherCaseEndsTheCheck)
{
    LogOn();
    RequestMenu("");
    Type("garden");
    RunFor(2100);
    ASSERT_EQ(Sent("action|validate_world"), std::vector<std::string>{"action|validate_world\nname|garden\n"});
    Answer("GARDEN", 1);
    EXPECT_EQ(Status(), "Hit Enter or click 'Create World' to make this world!");

    Type("orchard");
    RunFor(2100);
    EXPECT_EQ(Sent("action|validate_world").back(), "action|validate_world\nname|orchard\n");
    Answer("Orchard", 1);
    EXPECT_EQ(Status(), "Hit Enter or click 'Create World' to make this world!");
    RunFor(2100);
    EXPECT_EQ(Sent("action|validate_world").size(), 2u) << "an answered name is not asked again";
}

// A check the server never answers holds no later one up: past its deadline the name shown is asked,
// the status saying the check goes on, and that name's answer ends it.
TEST_F(WorldSelectMenuTest, ACheckLeftUnansweredIsAskedAgainForTheNameShownPastItsDeadline)
{
    LogOn();
    RequestMenu("");
    Type("LOSTWORLD");
    RunFor(2100);
    ASSERT_EQ(Sent("action|validate_world"), std::vector<std::string>{"action|validate_world\nname|LOSTWORLD\n"});
    Type("NEWWORLD");
    RunFor(4000);
    EXPECT_EQ(Sent("action|validate_world").size(), 1u) << "asked again before the answer's deadline";
    RunFor(1200);
    EXPECT_EQ(Sent("action|validate_world").back(), "action|validate_world\nname|NEWWORLD\n");
    EXPECT_EQ(Status(), "Checking.....");
    Answer("NEWWORLD", 1);
    EXPECT_EQ(Status(), "Hit Enter or click 'Create World' to make this world!");
    RunFor(6000);
    EXPECT_EQ(Sent("action|validate_world").size(), 2u) << "an answered name is not asked again";
}

TEST_F(WorldSelectMenuTest, ImmediateStatusesNeedNoServer)
{
    LogOn();
    RequestMenu("");
    struct Case {
        const char* typed;
        const char* status;
    };
    const Case cases[] = {
        {"sTaRt", "Enter a world name to join friends or create your own!"},
        {"", "Enter a unique name to create a new world!"},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(Status(), c.status);
    }
    RunFor(2100);
    EXPECT_TRUE(Sent("action|validate_world").empty());
}

TEST_F(WorldSelectMenuTest, WorldButtonsAndCategories)
{
    LogOn();
    RequestMenu("add_button|Popular|_cat7|1.0|0xCCB887FF\nadd_filter\n");
    PressButton(Menu()->GetEntityByName("button|_cat7"));
    PressButton(Menu()->GetEntityByName("_catselect_"));
    EXPECT_EQ(Sent("action|world_button"),
              (std::vector<std::string>{"action|world_button\nname|_cat7\n", "action|world_button\nname|_catselect_\n"}));
    EXPECT_EQ(m_app->GetVar("last_Category")->GetString(), "_cat7");
    EXPECT_NE(Menu()->GetEntityByName("_catselect_BGRect"), nullptr);

    // A second request while the menu is open only rebuilds the buttons.
    RequestMenu("add_floater|ISLAND|0|1.0|0xCCB887FF\n");
    EXPECT_EQ(Menu()->GetEntityByName("button|_cat7"), nullptr);
    EXPECT_NE(Menu()->GetEntityByName("button|ISLAND"), nullptr);
}

TEST_F(WorldSelectMenuTest, AJoinRemembersOnlyLettersAndDigitsAndSendsNoBreakOrBar)
{
    LogOn();
    RequestMenu("");
    JoinWorld("a-b c");
    EXPECT_EQ(Sent("action|join_request"), std::vector<std::string>{"action|join_request\nname|a-b c\ninvitedWorld|0\n"});
    EXPECT_EQ(m_app->GetVar("lastworld")->GetString(), "abc");
    // A line break or a bar from a caller cannot add a line or a value of its own to the action:
    // both are taken out of the name.
    JoinWorld("x\nadmin|1");
    EXPECT_EQ(Sent("action|join_request").back(), "action|join_request\nname|xadmin1\ninvitedWorld|0\n");
    // Nor can a typed name, in the check or in the join.
    Type("x|admin");
    RunFor(2100);
    EXPECT_EQ(Sent("action|validate_world").back(), "action|validate_world\nname|xadmin\n");
    PressButton(Menu()->GetEntityByName("Start"));
    EXPECT_EQ(Sent("action|join_request").back(), "action|join_request\nname|xadmin\ninvitedWorld|0\n");
}

TEST_F(WorldSelectMenuTest, BackLeavesForTheOnlineMenuAndTellsThePlatform)
{
    LogOn();
    RequestMenu("");
    g_lastChatTabIndex = 3;
    m_app->GetVar("player_age")->SetInt32(20);
    m_app->GetOSMessages()->clear();
    PressButton(Menu()->GetEntityByName("Back"));
    EXPECT_NE(GetEntityRoot()->GetEntityByName("WorldSelectDeleting"), nullptr);
    EXPECT_EQ(g_lastChatTabIndex, 0);
    EXPECT_EQ(m_app->GetPlayerAge(), 20);
    size_t notices = 0;
    for (const OSMessage& message : *m_app->GetOSMessages())
        notices += message.m_type == 1011 ? 1 : 0;
    EXPECT_EQ(notices, 1u);
    EXPECT_FALSE(m_app->GetENetClient()->IsConnected());
    RunFor(600);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("WorldSelectDeleting"), nullptr);
    EXPECT_NE(GetEntityRoot()->GetEntityByName("OnlineMenu"), nullptr);
}

TEST_F(WorldSelectMenuTest, ExitWorldFromThePauseMenuOpensTheWorldSelectMenu)
{
    LogOn();
    testsupport::WorldBlobBuilder blob(8, 8);
    blob.Name("GARDEN");
    m_server.SendWorld(blob.Build());
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    testsupport::SendDemoSpawn(m_server, 7, "Bob", 64.0f, 64.0f, true);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));

    ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
    EXPECT_TRUE(IsPauseMenuOpen());
    PressButton(GetEntityRoot()->GetEntityByName("PauseMenu")->GetEntityByName("Quit"));
    EXPECT_EQ(Sent("action|quit_to_exit"), std::vector<std::string>{std::string("action|quit_to_exit")});
    EXPECT_EQ(m_app->GetVar("lastworld")->GetString(), "GARDEN");
    EXPECT_EQ(GameLogic()->GetWorld(), nullptr);
    RunFor(600);
    EXPECT_TRUE(IsPauseMenuClosed());
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Input()->GetVar("text")->GetString(), "GARDEN");
}

// Each world select request of the tutorial builds its message: a server that asks again and again,
// all in one frame, leaves one message, with the text it sent last, and fills no list of the root.
TEST_F(WorldSelectMenuTest, RepeatedRequestsOfTheTutorialLeaveOneMessageWithTheNewestText)
{
    LogOn();
    const auto call = [&](const char* function, Variant argument) {
        VariantList list;
        list.Get(0).SetString(function);
        list.Get(1) = argument;
        m_server.SendCall(list);
    };
    call("FTUESetBeginingState", VariantFromUint32(1));
    call("OnWorldMenuFTUEMessageRequest", VariantFromString("Pick a world"));
    RequestMenu("default|HOME\n");
    const uint64_t refusedBefore = Entity::GetRefusedCount();
    for (int i = 0; i < 1100; ++i)
        call("OnRequestWorldSelectMenu", VariantFromString("default|HOME\n"));
    call("OnWorldMenuFTUEMessageRequest", VariantFromString("Type a name"));
    call("OnRequestWorldSelectMenu", VariantFromString("default|HOME\n"));
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorldMenuTutorialMessage() == "Type a name"; }))
        << "waited for the last text to arrive";
    RunFor(600);

    std::vector<Entity*> messages;
    for (Entity* child : GetEntityRoot()->GetChildren()) {
        if (child->GetName() == "WorldMenuFTUEMessage")
            messages.push_back(child);
    }
    ASSERT_EQ(messages.size(), 1u);
    Entity* label = messages[0]->GetEntityByName("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponentByName("TextBoxRender")->GetVar("text")->GetString(), "Type a name");
    EXPECT_EQ(Entity::GetRefusedCount(), refusedBefore);
    EXPECT_NE(Menu(), nullptr);
}

}  // namespace

// A server that sends the client through its connect flow again ("OnReconnect") with, behind the call
// in the same batch, what it was sending anyway (the world the player stood in, another reconnect):
// the old connection ends with the call, so nothing behind it is dispatched; the flow keeps its
// screen, logs on again and enters the world the server sends then. So on both roads to the game
// server: "server=" (the flow fakes the server-data answer) and the server-data answer over HTTP.
// Reconnects a server delays to one moment run one flow.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"
#include "source/session/ServerCallQueue.h"
#include "source/world/World.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/ServerDataAnswer.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kReconnectWorldSide = 20;

enum class Behind { kWorld, kReconnect, kConsoleLine };

constexpr const char* kLineBehind = "a line of the connection left";

VariantList ReconnectCall() { return VariantListFromOne(VariantFromString("OnReconnect")); }

// The world `name` and the local player in it, as a server sends them.
void SendNamedWorld(testsupport::LoopbackGameServer& server, const std::string& name)
{
    testsupport::WorldBlobBuilder blob(kReconnectWorldSide, kReconnectWorldSide);
    blob.Name(name);
    server.SendWorld(blob.Build());
    testsupport::SendDemoSpawn(server, 1, "Local", 64.0f, 64.0f, true);
}

bool IsInWorld(GameLogicComponent* logic, const std::string& name)
{
    const World* world = logic->GetWorld();
    return world && world->GetName() == name && logic->GetLocalPlayer();
}

bool ShowsConnectScreen() { return GetEntityRoot()->GetEntityByName("InitConnection") != nullptr; }

class SessionReconnectTest : public testsupport::HostileServerTest {};

TEST_F(SessionReconnectTest, WhatTheOldConnectionSendsBehindAReconnectIsNotDispatched)
{
    struct Case {
        const char* what;
        std::vector<Behind> behind;
    };
    const Case cases[] = {
        {"the world", {Behind::kWorld}},
        {"the world and another reconnect", {Behind::kWorld, Behind::kReconnect}},
        {"a console line", {Behind::kConsoleLine}},
    };
    EnterWorld();
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string next = "NEXT" + std::to_string(++round);
        const size_t logins = CountTexts("requestedName|");
        const size_t entries = CountTexts("action|enter_game");
        m_server.SendCall(ReconnectCall());
        for (const Behind behind : c.behind) {
            if (behind == Behind::kWorld)
                SendNamedWorld(m_server, "LEFT");
            else if (behind == Behind::kReconnect)
                m_server.SendCall(ReconnectCall());
            else
                m_server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(kLineBehind)));
        }
        ASSERT_TRUE(RunUntil([&] { return CountTexts("requestedName|") > logins; }, kPingFrameLimit))
            << "logged on again";
        EXPECT_TRUE(ShowsConnectScreen());
        EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << "the world behind the call was loaded";
        const std::vector<std::string> lines = ConsoleLines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), testsupport::SystemLine(kLineBehind)), lines.end());
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return CountTexts("action|enter_game") > entries; })) << "entering the game";
        SendNamedWorld(m_server, next);
        ASSERT_TRUE(RunUntil([&] { return IsInWorld(GameLogic(), next); })) << "the world sent after the logon";
        EXPECT_TRUE(AnswersPing());
        EXPECT_FALSE(ShowsConnectScreen());
        EXPECT_EQ(CountTexts("requestedName|"), logins + 1) << "one flow";
    }
}

// What the old connection asked for later (a dialog, a console line, each delayed) goes with the
// session it was asked in, whichever way that ends: the server's reconnect or its redirect, after
// which the client logs on again and enters the next world, or the player's Cancel of the flow, which
// leaves the online menu. Nothing of it comes over the flow's screen, the next world or the menu, and
// what the next connection delays still comes.
TEST_F(SessionReconnectTest, WhatTheOldConnectionDelayedComesNeverAfterItsSessionEnds)
{
    enum class Ending { kReconnect, kRedirect, kCancel };
    const struct {
        const char* what;
        Ending ending;
    } cases[] = {
        {"a reconnect", Ending::kReconnect},
        {"a redirect", Ending::kRedirect},
        {"the player's Cancel", Ending::kCancel},
    };
    constexpr int32_t kLaterMs = 300;
    constexpr const char* kOldDialog = "add_label|small|Asked by the old connection|left|\nend_dialog|old|Close||\n";
    EnterWorld();
    std::vector<VariantList>& dialogs = WatchCalls("OnDialogRequest");
    std::vector<VariantList>& lines = WatchCalls("OnConsoleMessage");
    const auto askLater = [&](const std::string& line) {
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnDialogRequest"), VariantFromString(kOldDialog)), -1,
                          kLaterMs);
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(line)), -1,
                          kLaterMs);
    };
    const auto saidSince = [&](size_t from, const std::string& text) {
        return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                           [&](VariantList& call) { return call.Get(0).GetString() == text; });
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string next = "LATER" + std::to_string(++round);
        const size_t logins = CountTexts("requestedName|");
        const size_t entries = CountTexts("action|enter_game");
        const size_t dialogsBefore = dialogs.size();
        const size_t linesBefore = lines.size();
        if (c.ending == Ending::kCancel) {
            // The flow's own connection is the one that asks, then the player leaves it.
            m_server.SendCall(ReconnectCall());
            ASSERT_TRUE(RunUntil([&] { return CountTexts("requestedName|") > logins; }, kPingFrameLimit));
            m_server.SendLogonAccept("proto=150");
            ASSERT_TRUE(RunUntil([&] { return CountTexts("action|enter_game") > entries; }));
            askLater(kLineBehind);
            ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetServerCallQueue()->GetWaitingCount() == 2; }));
            Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
            PressButton(screen ? screen->GetEntityByName("Cancel") : nullptr);
            RunFor(2 * kLaterMs);
            EXPECT_NE(GetEntityRoot()->GetEntityByName("OnlineMenu"), nullptr);
            EXPECT_EQ(dialogs.size(), dialogsBefore);
            EXPECT_FALSE(saidSince(linesBefore, kLineBehind));
            EXPECT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
            continue;
        }
        askLater(kLineBehind);
        if (c.ending == Ending::kReconnect) {
            m_server.SendCall(ReconnectCall());
        } else {
            VariantList redirect;
            redirect.Get(0).SetString("OnRedirectServer");
            redirect.Get(1).SetString("127.0.0.1");
            redirect.Get(2).SetInt32(static_cast<int32_t>(m_server.GetPort()));
            m_server.SendCall(redirect);
        }
        ASSERT_TRUE(RunUntil([&] { return CountTexts("requestedName|") > logins; }, kPingFrameLimit))
            << "logged on again";
        RunFor(2 * kLaterMs);
        EXPECT_EQ(dialogs.size(), dialogsBefore) << "a dialog over the flow's screen";
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return CountTexts("action|enter_game") > entries; })) << "entering the game";
        SendNamedWorld(m_server, next);
        ASSERT_TRUE(RunUntil([&] { return IsInWorld(GameLogic(), next); })) << "the world sent after the logon";
        const std::string nextLine = "a line of " + next;
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(nextLine)), -1,
                          kLaterMs);
        ASSERT_TRUE(RunUntil([&] { return saidSince(linesBefore, nextLine); })) << "the next connection's delayed line";
        EXPECT_EQ(dialogs.size(), dialogsBefore);
        EXPECT_FALSE(saidSince(linesBefore, kLineBehind));
        EXPECT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
    }
}

// Reconnects the server delays to one moment arrive while the first one's flow asks for its server:
// that flow is the one each would start, so none replaces it, and a thousand of them build one
// connect screen. The clock stands still until every call waits, so all fall due in one update on
// any machine.
TEST_F(SessionReconnectTest, ReconnectsDelayedToOneMomentRunOneFlow)
{
    constexpr size_t kDelayedReconnects = 1100;
    EnterWorld();
    const size_t logins = CountTexts("requestedName|");
    const uint64_t refused = Entity::GetRefusedCount();
    for (size_t i = 0; i < kDelayedReconnects; ++i)
        m_server.SendCall(ReconnectCall(), -1, 200);
    ServerCallQueue* queue = GameLogic()->GetServerCallQueue();
    ASSERT_TRUE(RunUntil([&] {
        Frame(0);
        return queue->GetWaitingCount() == kDelayedReconnects;
    })) << "every reconnect waiting";
    ASSERT_TRUE(LogsOnAgainAndAnswersPing());
    RunFor(500);
    EXPECT_EQ(CountTexts("requestedName|"), logins + 1);
    EXPECT_EQ(Entity::GetRefusedCount(), refused) << "entries refused by full entity lists";
}

// The same through the server-data answer over HTTP, which the flow asks a second after it begins:
// neither the world behind the reconnect nor a world select menu or a beta switch the old server
// delayed past it cancels that request, so the flow asks the answer again and logs on.
class ServerDataReconnectTest : public testsupport::GameSessionTest {
protected:
    ServerDataReconnectTest()
        : m_serverData(testsupport::LoopbackServer::Replying(
              {testsupport::HttpAnswer(testsupport::ServerDataBody(m_game.GetPort()))}))
    {
        AddServer(&m_game);
    }
    ~ServerDataReconnectTest() override
    {
        SetServerDataAddress(kDefaultServerDataAddress);
        m_app->SetBetaMode(false);
    }

    size_t Logins() const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_game.GetReceived())
            count += message.Text().rfind("requestedName|", 0) == 0 ? 1 : 0;
        return count;
    }
    // Logs on, enters the game and then the world `name`.
    void EnterWorldAfterLogon(size_t login, const std::string& name)
    {
        ASSERT_TRUE(RunUntilAnswered([&] { return Logins() == login; }, "the logon"));
        EXPECT_TRUE(ShowsConnectScreen());
        EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << "a world before the logon";
        const size_t entries = m_game.GetReceived().size();
        m_game.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] {
            const std::vector<testsupport::ReceivedMessage>& received = m_game.GetReceived();
            for (size_t i = entries; i < received.size(); ++i) {
                if (received[i].Text().rfind("action|enter_game", 0) == 0)
                    return true;
            }
            return false;
        })) << "entering the game";
        SendNamedWorld(m_game, name);
        ASSERT_TRUE(RunUntil([&] { return IsInWorld(GameLogic(), name); })) << name;
    }

    testsupport::LoopbackGameServer m_game;
    testsupport::LoopbackServer m_serverData;
};

TEST_F(ServerDataReconnectTest, AReconnectAsksTheServerDataAgainWhateverTheOldServerSentBehindIt)
{
    struct Case {
        const char* what;
        std::function<void(testsupport::LoopbackGameServer&)> send;
    };
    const Case cases[] = {
        {"the world behind it",
         [](testsupport::LoopbackGameServer& game) {
             game.SendCall(ReconnectCall());
             SendNamedWorld(game, "LEFT");
         }},
        {"a world select menu delayed past it",
         [](testsupport::LoopbackGameServer& game) {
             game.SendCall(VariantListFromTwo(VariantFromString("OnRequestWorldSelectMenu"),
                                              VariantFromString("default|HOME\n")),
                           -1, 300);
             game.SendCall(ReconnectCall());
         }},
        {"a beta switch delayed past it",
         [](testsupport::LoopbackGameServer& game) {
             game.SendCall(VariantListFromTwo(VariantFromString("OnSetBetaMode"), VariantFromInt32(1)), -1, 300);
             game.SendCall(ReconnectCall());
         }},
    };
    ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:" + std::to_string(m_serverData.Port()) + "/"));
    StartClient();
    ASSERT_TRUE(BeginConnection());
    EnterWorldAfterLogon(1, "FIRST");
    size_t asked = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_serverData.ConnectionCount(), asked);
        c.send(m_game);
        ++asked;
        EnterWorldAfterLogon(asked, "AGAIN" + std::to_string(asked));
        EXPECT_EQ(m_serverData.ConnectionCount(), asked);
        EXPECT_FALSE(ShowsConnectScreen());
        EXPECT_EQ(GetEntityRoot()->GetEntityByName("WorldSelectMenu"), nullptr);
        EXPECT_FALSE(m_app->IsBetaMode());
    }
}

}  // namespace

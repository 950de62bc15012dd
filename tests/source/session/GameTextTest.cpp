// The server's action texts: console lines through the text replacements, notifications after their
// delay, the music override (which keeps the world's own music silent while it lasts), a logon refused (the link
// ends under the flow's screen, or, once accepted, is dropped and tried again), connect-screen buttons, and texts
// without an action.
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionPlace.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/SoundRecorder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using testsupport::LoopbackGameServer;

// Drives the client frame by frame and checks what the server's texts did to the console, the log,
// the screens, the sound and the link. Some tests hand the text straight to HandleGameText and can
// check its effect at once. The others send it through the loopback server, where it takes effect
// only in a later frame, so each such send is followed by a RunUntil on the effect before anything
// is counted. The texts are lines of key and value parted by a bar, with the action as one of the
// keys.
class GameTextTest : public testsupport::GameSessionTest {
protected:
    bool ConsoleShows(const std::string& line)
    {
        // The whole line must match, in the form SystemLine gives it; a line that merely contains
        // the text does not count.
        const std::vector<std::string> lines = ConsoleLines();
        return std::find(lines.begin(), lines.end(), testsupport::SystemLine(line)) != lines.end();
    }

    void LogOn()
    {
        StartClient(&m_server);
        // The accept goes out only once the client's logon has arrived, and the helper returns
        // once the client has asked to enter the game. A failed ASSERT leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    }

    // Each test has its own fixture and so a fresh server, whose connect count and received
    // messages start from nothing. Tests that call StartClient without it leave it unused.
    LoopbackGameServer m_server;
};

TEST_F(GameTextTest, ConsoleLinesAndTextsWithoutAnAction)
{
    StartClient();
    GameLogic()->HandleGameText("action|log\nmsg|`2Hello`` there\n");
    EXPECT_TRUE(ConsoleShows("`2Hello`` there"));
    GameLogic()->HandleGameText("msg|no action here\n");
    EXPECT_TRUE(Logged("bad net game message"));
    EXPECT_FALSE(ConsoleShows("no action here"));
    // The tutorial text is both noted in the log and shown: the log entry does not take the place
    // of the console line.
    GameLogic()->HandleGameText("action|log\nmsg|tutorial\nOnPersistentNPCMessageInputDependent\n");
    EXPECT_TRUE(Logged("Found tutorial packet"));
    EXPECT_TRUE(ConsoleShows("tutorial"));
    GameLogic()->HandleGameText("action|no_such_action\nmsg|ignored\n");
    EXPECT_FALSE(ConsoleShows("ignored"));
}

TEST_F(GameTextTest, ANotificationArrivesAfterItsDelayWithEmptyMissingFields)
{
    StartClient();
    std::vector<std::string> fields;
    // Connected before the text is handled, so the call cannot be missed. The first three
    // parameters are kept as strings.
    GameLogic()->GetFunction("OnAddNotification")->sig_function.connect([&](VariantList* list) {
        for (int i = 0; i < 3; ++i)
            fields.push_back(list->Get(i).GetString());
    });
    GameLogic()->HandleGameText("action|add_notification\nmsg|Welcome\ndelayMS|500\n");
    // The two runs bracket the delay of 500 ms: at 480 ms nothing may have arrived, and by 544 ms
    // it must have.
    RunFor(480);
    EXPECT_TRUE(fields.empty());
    RunFor(64);
    EXPECT_EQ(fields, (std::vector<std::string>{"", "Welcome", ""}));
    // Without the pop-up flag it is the banner.
    EXPECT_NE(GetEntityRoot()->GetEntityByName("Notification"), nullptr);
    EXPECT_EQ(GameLogic()->m_dialogState, 3);
}

TEST_F(GameTextTest, StopEndsTheMusicOverrideAndOnlyTheExactWordDoes)
{
    StartClient();
    GameLogic()->SetMusicOverride(true);
    // The name begins with "stop", so a comparison by prefix would end the override here.
    GameLogic()->HandleGameText("action|play_music\nfile|stopped.ogg\n");
    EXPECT_TRUE(GameLogic()->HasMusicOverride());
    GameLogic()->HandleGameText("action|play_music\nfile|stop\n");
    EXPECT_FALSE(GameLogic()->HasMusicOverride());
}

// While the server's music plays, a music tile next to the player neither replaces it nor stops it
// when the player walks away; once the server stops its music, the tile's music starts.
TEST_F(GameTextTest, TheServersMusicKeepsTheWorldsOwnMusicSilent)
{
    constexpr int32_t kMusicTile = 40;
    constexpr int32_t kLocalNetID = 5;
    testsupport::ItemsDatBuilder items;
    items.Place(0, 0).collisionType = 0;
    items.Place(kMusicTile, 98).collisionType = 0;
    items.Item(kMusicTile).extraFile = "audio/tile_song.ogg";
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    testsupport::TestRenderer renderer(m_program.Path(), 320, 240);
    testsupport::SoundRecorder audio;
    m_app->GetVar("music_vol")->SetFloat(1.0f);
    LogOn();
    testsupport::WorldBlobBuilder blob(20, 10);
    blob.Name("SONGS");
    blob.Tile(2, 2).foreground = kMusicTile;
    m_server.SendWorld(blob.Build());
    // With tiles 32 wide, 64 / 32 = 2 puts the player at the music tile's own column and row.
    testsupport::SendDemoSpawn(m_server, kLocalNetID, "Me", 64.0f, 64.0f, true);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    Tile* music = GameLogic()->GetWorld()->GetTileMap()->GetTile(2, 2);
    // The blob gives this tile only a foreground, so its extra is attached by hand once the world
    // has been built.
    music->m_extra = std::make_unique<TileExtra>();
    music->m_extra->m_value = 1;
    NetAvatar* local = GameLogic()->GetLocalPlayer();
    auto drawFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            // Clearing the vertical speed after every frame keeps it from building up, so the
            // player stays about where the test put him.
            local->m_speedY = 0.0f;
            m_app->Draw();
            renderer.FinishFrame();
        }
    };
    // Compares the end of the name, so whatever path stands before the file does not matter. The
    // count runs over the whole test, not since the last check.
    auto played = [&audio](const std::string& file) {
        return std::count_if(audio.played.begin(), audio.played.end(),
                             [&](const std::string& name) { return name.ends_with(file); });
    };

    m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|play_music\nfile|audio/server_song.ogg\n");
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->HasMusicOverride(); }));
    local->m_pos = {64.0f, 64.0f};
    drawFrames(3);
    EXPECT_EQ(played("audio/server_song.ogg"), 1);
    EXPECT_EQ(played("audio/tile_song.ogg"), 0) << "the tile's music does not replace the server's";
    const int stopsBefore = audio.musicStops;
    // 560 / 32 = 17.5, so the player stands in column 17, fifteen columns from the music tile and
    // still inside the world's 20.
    local->m_pos = {560.0f, 64.0f};
    drawFrames(3);
    EXPECT_EQ(audio.musicStops, stopsBefore) << "walking away leaves the server's music playing";

    m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|play_music\nfile|stop\n");
    ASSERT_TRUE(RunUntil([&] { return !GameLogic()->HasMusicOverride(); }));
    // Back to the music tile, since the check before had moved the player away from it.
    local->m_pos = {64.0f, 64.0f};
    drawFrames(3);
    EXPECT_EQ(played("audio/tile_song.ogg"), 1) << "the tile's music starts once the server's has stopped";
    // The item manager is shared beyond this test, so the items loaded here are cleared from it.
    testsupport::ClearItemDatabase();
}

// A logon the server refuses ends the link: the flow stops under its screen, which says why and keeps
// its Cancel, and nothing tries again. A refusal after the accept drops the session, which reconnects
// as a lost one does (the player may stand in a world, which must not stay without its connection).
TEST_F(GameTextTest, ARefusedLogonStopsTheFlowUnderItsScreenAndOneAfterTheAcceptReconnects)
{
    // LogOn is not used here, because the refusal has to come before any accept.
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
    int reconnects = 0;
    GameLogic()->GetFunction("OnReconnect")->sig_function.connect([&](VariantList*) { ++reconnects; });
    m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|logon_fail\n");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|quit") != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return m_server.GetConnectCount() == 1 && !m_server.HasClient(); }));
    // That nothing reconnects can only be seen by letting time pass, so three seconds run before
    // the count is read.
    RunFor(3000);
    EXPECT_EQ(reconnects, 0);
    EXPECT_EQ(GameLogic()->GetSessionPlace().GetState(), SessionState::kStopped);
    EXPECT_TRUE(ConsoleShows("`4The game server refused the logon.`` Click `5Cancel`` to go back."));
    Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
    EXPECT_NE(screen ? screen->GetEntityByName("Cancel") : nullptr, nullptr);

    // The player cancels and connects again.
    PressButton(screen ? screen->GetEntityByName("Cancel") : nullptr);
    // Gives the pressed Cancel a frame to take effect before the menu is looked up.
    Frame();
    Entity* menu = GetEntityRoot()->GetEntityByName("OnlineMenu");
    PressButton(menu ? menu->GetEntityByName("Start") : nullptr);
    ASSERT_TRUE(RunUntil([&] { return m_server.GetConnectCount() == 2 && m_server.HasClient(); }));
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        // FindText would be satisfied by the first connection's logon, which is still among the
        // received messages. Two messages that begin with the name field prove that the second
        // connection has sent its own.
        return std::count_if(received.begin(), received.end(), [](const testsupport::ReceivedMessage& message) {
                   return message.Text().rfind("requestedName|", 0) == 0;
               }) == 2;
    }));
    m_server.SendLogonAccept("proto=150");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|logon_fail\n");
    // The count was still 0 after the first refusal, so reaching 1 belongs to the refusal after
    // the accept.
    ASSERT_TRUE(RunUntil([&] { return reconnects == 1; }, 400));
}

TEST_F(GameTextTest, ASetUrlTextAddsAButtonNamedByTheAddressToTheConnectScreen)
{
    StartClient();
    ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:9/"));
    // The connection has to begin first, as the button is added to the screen it opens.
    ASSERT_TRUE(BeginConnection());
    GameLogic()->HandleGameText("action|set_url\nurl|https://bramblia.example/help\nlabel|Help\n");
    Entity* overlay = GetEntityRoot()->GetEntityByName("InitConnection");
    ASSERT_NE(overlay, nullptr);
    // The button is found by its url, not by its label "Help".
    EXPECT_NE(overlay->GetEntityByName("https://bramblia.example/help"), nullptr);
    // Puts the default back, so that the address set above does not outlast the test.
    SetServerDataAddress(kDefaultServerDataAddress);
}

}  // namespace

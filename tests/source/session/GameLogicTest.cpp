// The game logic component in a running client: its registered server-callable functions, its
// per-frame work (the connection warning and the reconnect after an unanswered action, the camera
// scale, the draw once the camera is laid out), the default zoom by screen, the server clock, tab
// statistics, the radio-button checkbox groups and online-status boxes of server dialogs, the EVENTS
// button and the progress blink, the seed and placement-group predicates, the selected item and the
// token count.
#include "engine/audio/AudioManager.h"
#include "engine/core/Alignment.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/ScreenState.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TradeMenu.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/SessionConstants.h"
#include "source/world/PveNpcManager.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/SoundRecorder.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <limits>
#include <memory>

namespace {

using testsupport::LoopbackGameServer;

// The constructor starts the client, so a running app, root entity and game logic exist before a
// test body begins. Tests drive the logic by setting entity variables or members and then letting
// frames run, or by calling one of its methods directly.
class GameLogicTest : public testsupport::GameSessionTest {
protected:
    GameLogicTest() { StartClient(); }

    Entity* Root() { return m_app->GetEntityRoot(); }

    // A server dialog "GenericDialog" whose scroll child names it `returnName`, with checkboxes.
    Entity* MakeDialog(const std::string& returnName, const std::vector<std::string>& checkboxes)
    {
        // AddEntity takes the raw pointer and returns the same child, which lets the tree be built
        // in one chain: dialog, then scroll, then scroll_child. The tests never delete these
        // entities themselves.
        Entity* dialog = Root()->AddEntity(new Entity("GenericDialog"));
        Entity* scroll = dialog->AddEntity(new Entity("scroll"));
        scroll->AddEntity(new Entity("scroll_child"))->GetVar("returnName")->SetString(returnName);
        // Box names carry the prefix "input_checkbox|", which Check and Checked add again, so a
        // test passes the bare name. Writing 0 as a Uint32 starts every box unticked, in the same
        // type the two helpers use.
        for (const std::string& name : checkboxes)
            dialog->AddEntity(new Entity("input_checkbox|" + name))->GetVar("checked")->SetUint32(0);
        return dialog;
    }

    // This changes the variable without simulating a tap, so the other boxes of a group react no
    // sooner than the next frame or a direct call of the update method. The name must be one given
    // to MakeDialog, because the found entity is used at once.
    static void Check(Entity* dialog, const std::string& name, bool on)
    {
        dialog->GetEntityByName("input_checkbox|" + name)->GetVar("checked")->SetUint32(on ? 1 : 0);
    }

    static bool Checked(Entity* dialog, const std::string& name)
    {
        return dialog->GetEntityByName("input_checkbox|" + name)->GetVar("checked")->GetUint32() != 0;
    }
};

TEST_F(GameLogicTest, RegistersEachServerFunctionOnceInItsOwnTable)
{
    const char* names[] = {"OnReconnect", "OnSpawn", "OnConsoleMessage", "OnClearTutorialArrow",
                           "CloseWorldMenuFTUEMessage", kLogonAcceptFunctionName, "OnSendToCaptcha",
                           "onShowCaptcha", "NPC_target_update", "OnReceivedZodiacMode"};
    for (const char* name : names) {
        // GetFunctionIfExists looks a name up without adding it. GetFunction would create an empty
        // entry for an unknown name, and the null check could then never fail.
        FunctionObject* function = GameLogic()->GetShared()->GetFunctionIfExists(name);
        ASSERT_NE(function, nullptr) << name;
        // One slot means one handler. With two, a single call from the server would run the action
        // twice.
        EXPECT_EQ(function->sig_function.num_slots(), 1u) << name;
    }
    // Names are exact; the pinch gesture belongs to the parent entity, not to the server.
    EXPECT_EQ(GameLogic()->GetShared()->GetFunctionIfExists("OnShowCaptcha"), nullptr);
    EXPECT_EQ(GameLogic()->GetShared()->GetFunctionIfExists("OnPinchMod"), nullptr);
    EXPECT_EQ(GameLogic()->GetParent()->GetFunction("OnPinchMod")->sig_function.num_slots(), 1u);

    // Without a renderer kit the arrow picture does not load, so no arrow is added.
    VariantList add = VariantListFromTwo(VariantFromString("arrow1"), VariantFromInt32(90));
    // Arguments 0 and 1 come from VariantListFromTwo; 3 and 4 are filled by index, and index 2
    // stays unset.
    add.Get(3) = VariantFromInt32(0);
    add.Get(4) = VariantFromUint32(12);
    GameLogic()->GetFunction("OnTutorialArrow")->Call(&add);
    EXPECT_EQ(GameLogic()->GetHudIndicatorManager()->GetIndicatorCount(), 0u);
    VariantList clear = VariantListFromOne(VariantFromString("arrow1"));
    GameLogic()->GetFunction("OnClearTutorialArrow")->Call(&clear);
    // The clear-all function is called with no argument list at all, while the one above names the
    // arrow to remove. Both have to cope with an arrow that was never added.
    GameLogic()->GetFunction("OnClearAllTutorialArrows")->Call(nullptr);
    EXPECT_EQ(GameLogic()->GetHudIndicatorManager()->GetIndicatorCount(), 0u);
}

TEST_F(GameLogicTest, EachFrameReachesTheGameLogicOnceThroughTheRootFocus)
{
    // These two components on the root entity pass the frame's update and draw on to the game
    // logic. The count below checks that the update arrives by a single path.
    EXPECT_NE(Root()->GetComponentByName("FocusUpdate"), nullptr);
    EXPECT_NE(Root()->GetComponentByName("FocusRender"), nullptr);
    int updates = 0;
    // The lambda holds a reference to the local counter. The scoped connection disconnects it when
    // the test body ends, before that reference could dangle during teardown.
    const boost::signals2::scoped_connection counter =
        GameLogic()->GetParent()->GetFunction("OnUpdate")->sig_function.connect([&](VariantList*) { ++updates; });
    Frame();
    EXPECT_EQ(updates, 1);
    Frame();
    EXPECT_EQ(updates, 2);
}

TEST_F(GameLogicTest, AnUnansweredActionShowsTheWarningThenReconnects)
{
    LoopbackGameServer server;
    AddServer(&server);
    ASSERT_TRUE(Connection()->Connect("127.0.0.1", server.GetPort(), ""));
    // Connect merely begins the connection. Frames have to run until it is established, and the
    // logon at the loopback server can follow only then.
    ASSERT_TRUE(RunUntil([&] { return Connection()->IsConnected(); }));
    ASSERT_TRUE(LogOnAt(server));
    // The first world takes down any GUI of an earlier session.
    GameLogic()->CreateWorld();
    Entity* menu = Root()->GetEntityByName("GameMenu");
    if (!menu)
        menu = Root()->AddEntity(new Entity("GameMenu"));
    Root()->AddEntity(new Entity("BuxEnt"))->GetVar("pos2d")->SetVector2({100.0f, 20.0f});

    // The warning is looked up afresh on each use, since it is removed and created again during
    // the test and a kept pointer would go stale.
    const auto warning = [&] { return menu->GetEntityByName("NetworkWarning"); };
    // Any record from the server answers the action and hides the warning.
    GameLogic()->MarkFirstActionTick();
    // 600 ms without an answer is enough for the warning to appear. The ping answer is then handed
    // straight to the packet handler, without a trip over the network.
    RunFor(600);
    ASSERT_NE(warning(), nullptr);
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_PING_ANSWER);
    GameLogic()->HandleZezuPacket(&packet);
    Frame();
    EXPECT_EQ(warning(), nullptr);

    // Marking again starts a new wait. Nothing shows after 400 ms, but the warning is there after
    // 400 + 200 = 600 ms, so the threshold lies between those two times.
    GameLogic()->MarkFirstActionTick();
    RunFor(400);
    EXPECT_EQ(warning(), nullptr);
    RunFor(200);
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(warning()->GetVar("alignment")->GetUint32(), kAlignCenter);
    EXPECT_NE(warning()->GetComponentByName("Blink"), nullptr);
    // The wait now totals 600 + 2300 = 2900 ms and the connection still holds. Another 200 ms
    // makes 3100 ms, by which time it has been dropped, so a changed time limit must stay between
    // these values or the test has to move with it.
    RunFor(2300);
    EXPECT_TRUE(Connection()->IsConnected());
    RunFor(200);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kDisconnected);
}

TEST_F(GameLogicTest, AnOpenStoreKeepsTheUnansweredConnection)
{
    LoopbackGameServer server;
    AddServer(&server);
    ASSERT_TRUE(Connection()->Connect("127.0.0.1", server.GetPort(), ""));
    ASSERT_TRUE(RunUntil([&] { return Connection()->IsConnected(); }));
    ASSERT_TRUE(LogOnAt(server));
    Entity* store = Root()->AddEntity(new Entity("StoreContainer"));
    store->AddEntity(new Entity("StoreMenu"));
    // Adding the store entities is not enough by itself here: the container is also entered as the
    // open tabbed store. This happens before the action is marked, so the whole wait runs with the
    // store open.
    GetScreensOverWorld().Open(OverWorldScreen::kTabbedStore, store);
    GameLogic()->CreateWorld();
    GameLogic()->MarkFirstActionTick();
    // 5000 ms is well past the 3100 ms at which the connection in the previous test was already
    // gone.
    RunFor(5000);
    EXPECT_TRUE(Connection()->IsConnected());
}

TEST_F(GameLogicTest, WorldIsUpdatedWithTheLockedScaleAndDrawnOnceTheCameraIsLaidOut)
{
    EXPECT_EQ(GameLogic()->GetWorldRenderer(), nullptr);
    EXPECT_EQ(GetWorldCamera(), nullptr);
    EXPECT_EQ(GetWorldTileMap(), nullptr);
    EXPECT_EQ(GameLogic()->GetLocalPlayer(), nullptr);

    // The lock is filled in before CreateWorld because it applies to the next world created.
    // Different factors for x and y would expose a swap of the two axes.
    GameLogic()->m_nextCameraLock.locked = 1;
    GameLogic()->m_nextCameraLock.zoomX = 2.0f;
    GameLogic()->m_nextCameraLock.zoomY = 0.5f;
    GameLogic()->CreateWorld();
    ASSERT_NE(GetWorldTileMap(), nullptr);
    WorldRenderer* renderer = GameLogic()->GetWorldRenderer();

    // Before the first update the camera has no screen rectangle, and the world is not drawn.
    GameLogic()->GetParent()->GetVar("pos2d")->SetVector2({5.0f, 6.0f});
    // The argument is the parent offset, which is added to the entity's own pos2d: (1, 1) + (5, 6)
    // gives the corner (6, 7) expected once the camera is laid out.
    VariantList render = VariantListFromOne(VariantFromVector2({1.0f, 1.0f}));
    GameLogic()->GetParent()->GetFunction("OnRender")->Call(&render);
    EXPECT_EQ(renderer->GetCamera()->GetScreenRect().left, 0.0f);

    // The size has to be set before the frame, since that update lays out the camera. The same
    // render call that left the rectangle at 0 then takes effect.
    GameLogic()->GetParent()->GetVar("size2d")->SetVector2({640.0f, 480.0f});
    Frame();
    // The lock's factors multiply the default zoom instead of replacing it. With a default of 2.0
    // the camera would get 4.0 across and 1.0 down.
    EXPECT_EQ(renderer->GetCamera()->GetZoom(), CL_Vec2<float>(GetDefaultZoom() * 2.0f, GetDefaultZoom() * 0.5f));
    GameLogic()->GetParent()->GetFunction("OnRender")->Call(&render);
    EXPECT_EQ(renderer->GetCamera()->GetScreenRect().left, 6.0f);
    EXPECT_EQ(renderer->GetCamera()->GetScreenRect().top, 7.0f);

    GameLogic()->DestroyWorld(true);
    EXPECT_EQ(GetWorldRenderer(), nullptr);
    EXPECT_EQ(GetWorldTileMap(), nullptr);

    // The lock was for that world only: the next one follows the player at the default zoom.
    GameLogic()->CreateWorld();
    EXPECT_FALSE(GameLogic()->GetWorldRenderer()->GetCamera()->m_bFixedTarget);
    EXPECT_EQ(GameLogic()->m_nextCameraLock.locked, 0);
    EXPECT_EQ(GameLogic()->m_nextCameraLock.zoomX, 1.0f);
}

TEST_F(GameLogicTest, APositionedSoundPlaysOnlyAtAPlaceThatIsANumber)
{
    testsupport::SoundRecorder sounds;
    // Half volume makes the expected value distinct from full volume: a sound at the view centre
    // must play at exactly this setting, with no loss for distance.
    m_app->GetVar("sfx_vol")->SetFloat(0.5f);
    GameLogic()->CreateWorld();
    const WorldCamera* camera = GameLogic()->GetWorldRenderer()->GetCamera();
    const CL_Rect<float> view = camera->GetViewRect();
    // The centre is the camera position plus half the view's extent. A view 640 wide, for example,
    // puts it 320 to the right of the camera's x.
    const CL_Vec2<float> centre(camera->GetPos().x + (view.right - view.left) * 0.5f,
                                camera->GetPos().y + (view.bottom - view.top) * 0.5f);
    // Every ordered comparison with NaN is false, so a check that merely rejects distances above a
    // limit would let NaN through. The cases try it in each coordinate separately, and infinity as
    // well.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        CL_Vec2<float> at;
        bool plays;
    };
    const Case cases[] = {
        {"the view centre", centre, true},
        {"far away", {centre.x + 100000.0f, centre.y}, false},
        {"x not a number", {nan, centre.y}, false},
        {"y not a number", {centre.x, nan}, false},
        {"infinitely far", {-inf, centre.y}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder keeps adding to its lists, so without clearing them the sound from the
        // first case would be counted again in the silent ones.
        sounds.played.clear();
        sounds.volumes.clear();
        GameLogic()->PlayPositionedSound(c.at, "audio/punch.wav");
        EXPECT_EQ(sounds.played.size(), c.plays ? 1u : 0u);
        // The count check above does not stop the test when it fails, so the list is tested for
        // content before its first element is read.
        if (c.plays && !sounds.volumes.empty()) {
            EXPECT_FLOAT_EQ(sounds.volumes[0], 0.5f);
        }
    }
}

TEST_F(GameLogicTest, LeavingAWorldDeactivatesItsPveNpcsAndTheirBoss)
{
    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    GameLogic()->CreateWorld();
    PveNpcManager* pve = GameLogic()->GetPveNpcManager();
    ASSERT_NE(pve, nullptr);
    pve->Activate(1);
    ASSERT_TRUE(pve->IsActive());
    // The boss keeps a raw pointer to the world. Leaving the world must set it to null, as checked
    // below, or it would point at a destroyed object.
    ASSERT_EQ(pve->GetBoss().m_world, GameLogic()->GetWorld());

    GameLogic()->DestroyWorld(true);
    EXPECT_FALSE(pve->IsActive());
    EXPECT_TRUE(pve->GetNpcs().empty());
    EXPECT_EQ(pve->GetBoss().m_world, nullptr);
    // The next world's spawners are not there until the server activates the manager again.
    GameLogic()->CreateWorld();
    EXPECT_FALSE(pve->IsActive());
}

// The settings' start forgets what the server unlocked for the previous account.
TEST_F(GameLogicTest, TheSettingsStartForgetsTheAccountsUnlocks)
{
    StartClient();
    GameLogicComponent* logic = GameLogic();
    // The fields get nonzero values first, so that the zeros expected after InitSavedVariables
    // prove a reset and not merely an untouched default.
    logic->m_skinColorFlags = {1, 1};
    logic->m_roleFlags.fill(1);
    logic->m_statusFlag1 = 1;
    m_app->InitSavedVariables();
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // in the template arguments. The empty braces give an array of zeros.
    EXPECT_EQ(logic->m_skinColorFlags, (std::array<uint8_t, 2>{}));
    EXPECT_EQ(logic->m_roleFlags, (std::array<uint8_t, 12>{}));
    EXPECT_FALSE(logic->IsRecycleMode());
}

TEST_F(GameLogicTest, DefaultZoomFollowsTheScreen)
{
    ScreenState& screen = GetScreenState();
    // The screen state is shared, so a full copy is put back after the loop. The loop uses EXPECT,
    // which carries on after a failure, so the restore is still reached.
    const ScreenState saved = screen;
    struct Case {
        int32_t width;
        int32_t height;
        int32_t ppi;
        float zoom;
    };
    // Both size and density matter. 480x320 at 160 ppi gives 1.0, while the same size turned
    // upright at 326 ppi gives 2.0. At 320x240 even 400 ppi does not lift the zoom above 0.8.
    const Case cases[] = {
        {1024, 768, 160, 2.0f}, {480, 320, 160, 1.0f}, {320, 480, 326, 2.0f},
        {1920, 1080, 160, 4.0f}, {320, 240, 400, 0.8f}, {240, 320, 160, 0.8f},
    };
    for (const Case& c : cases) {
        screen.width = c.width;
        screen.height = c.height;
        screen.devicePPI = c.ppi;
        EXPECT_EQ(GetDefaultZoom(), c.zoom) << c.width << "x" << c.height;
        // The minimum follows the default at half its value, so the 0.8 screens can go down to
        // 0.4.
        EXPECT_EQ(GameLogic()->GetMinZoom(), c.zoom * 0.5f);
    }
    screen = saved;
}

TEST_F(GameLogicTest, ServerClockIsATwelveHourClockOfTheSyncedTimeOfDay)
{
    struct Case {
        int32_t seconds;
        uint32_t elapsedMs;
        int32_t hour;
        int32_t minute;
        int32_t second;
        bool afternoon;
    };
    // Noon reads 12, but midnight reads 0. In the fourth case 1999 ms count as one whole second:
    // 3725 + 1 = 3726, which is 1:02:06. In the last, 86399 + 2 = 86401 passes the day's 86400
    // seconds and wraps to 0:00:01.
    const Case cases[] = {
        {43200, 0, 12, 0, 0, true}, {0, 0, 0, 0, 0, false},     {46800, 0, 1, 0, 0, true},
        {3725, 1999, 1, 2, 6, false}, {86399, 2000, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        GameLogic()->m_timeOfDay = c.seconds;
        // Moving the stamp into the past stands for elapsed time, so the test need not wait for
        // it.
        GameLogic()->m_timeOfDayStamp = GetTick(TIMER_SYSTEM) - c.elapsedMs;
        // No valid clock value is -1, so an output that GetServerClock fails to write shows up in
        // the comparison.
        int32_t hour = -1;
        int32_t minute = -1;
        int32_t second = -1;
        bool afternoon = false;
        GameLogic()->GetServerClock(&hour, &minute, &second, &afternoon);
        EXPECT_EQ(hour, c.hour) << c.seconds;
        EXPECT_EQ(minute, c.minute) << c.seconds;
        EXPECT_EQ(second, c.second) << c.seconds;
        EXPECT_EQ(afternoon, c.afternoon) << c.seconds;
    }
}

TEST_F(GameLogicTest, CheckboxGroupsOfServerDialogsActAsRadioButtons)
{
    // The trailing digit forms the group and 1st, 2nd, 3rd are the choices in it. Three boxes
    // share suffix 0 and one has suffix 1.
    Entity* dialog = MakeDialog("dialog_rift_cape", {"checkbox_aura_1st0", "checkbox_aura_2nd0", "checkbox_aura_3rd0",
                                                     "checkbox_aura_1st1"});
    Check(dialog, "checkbox_aura_1st0", true);
    // This frame lets the logic remember the first choice. When a second box is ticked afterwards,
    // the remembered one is the one to clear, which is how the newer tick wins.
    Frame();
    Check(dialog, "checkbox_aura_3rd0", true);
    Frame();
    EXPECT_FALSE(Checked(dialog, "checkbox_aura_1st0"));
    EXPECT_TRUE(Checked(dialog, "checkbox_aura_3rd0"));
    // The other suffix is a group of its own.
    Check(dialog, "checkbox_aura_1st1", true);
    Frame();
    EXPECT_TRUE(Checked(dialog, "checkbox_aura_3rd0"));
    // The remembered choice (index 2) gives way to any other ticked box.
    Check(dialog, "checkbox_aura_2nd0", true);
    Frame();
    EXPECT_FALSE(Checked(dialog, "checkbox_aura_3rd0"));
    EXPECT_TRUE(Checked(dialog, "checkbox_aura_2nd0"));

    // Another dialog's boxes are left alone.
    dialog->GetEntityByName("scroll_child")->GetVar("returnName")->SetString("other");
    Check(dialog, "checkbox_aura_1st0", true);
    Frame();
    // With the changed returnName the dialog no longer matches, so two ticked boxes of the same
    // group both stay ticked.
    EXPECT_TRUE(Checked(dialog, "checkbox_aura_2nd0"));
}

TEST_F(GameLogicTest, OnlineStatusBoxesAreExclusiveFromProtocol103)
{
    Entity* dialog = MakeDialog("set_online_status", {"checkbox_status_online", "checkbox_status_busy",
                                                      "checkbox_status_away"});
    for (const char* name : {"checkbox_status_online", "checkbox_status_busy", "checkbox_status_away"})
        Check(dialog, name, true);
    GameLogic()->m_onlineStatus = 1;
    // At protocol 102 the frame leaves all three ticks alone. At 103 the same state is resolved:
    // stored status 1 is busy, the first ticked box other than busy is online, so the status
    // becomes 0 and the other two boxes are cleared.
    m_app->SetProtocolVersion(102);
    Frame();
    EXPECT_TRUE(Checked(dialog, "checkbox_status_busy"));
    m_app->SetProtocolVersion(103);
    Frame();
    EXPECT_EQ(GameLogic()->m_onlineStatus, 0u);
    EXPECT_TRUE(Checked(dialog, "checkbox_status_online"));
    EXPECT_FALSE(Checked(dialog, "checkbox_status_busy"));
    EXPECT_FALSE(Checked(dialog, "checkbox_status_away"));
}

TEST_F(GameLogicTest, OnlineStatusFollowsTheFirstTickedBoxThatIsNotTheStoredStatus)
{
    // Ticks are online, busy, away; statuses 0 online, 1 busy, 2 away.
    struct Row {
        const char* ticked;
        uint32_t stored;
        uint32_t status;
        const char* tickedAfter;
    };
    // The rows cover all eight tick patterns with each of the three stored statuses. In "110" with
    // 0 stored, online is skipped as the old choice and busy wins. With 2 stored, online wins as
    // the first ticked box. With no tick, or only the stored one, nothing changes.
    const Row rows[] = {
        {"000", 0, 0, "000"}, {"000", 1, 1, "000"}, {"000", 2, 2, "000"},
        {"100", 0, 0, "100"}, {"100", 1, 0, "100"}, {"100", 2, 0, "100"},
        {"010", 0, 1, "010"}, {"010", 1, 1, "010"}, {"010", 2, 1, "010"},
        {"001", 0, 2, "001"}, {"001", 1, 2, "001"}, {"001", 2, 2, "001"},
        {"110", 0, 1, "010"}, {"110", 1, 0, "100"}, {"110", 2, 0, "100"},
        {"101", 0, 2, "001"}, {"101", 1, 0, "100"}, {"101", 2, 0, "100"},
        {"011", 0, 1, "010"}, {"011", 1, 2, "001"}, {"011", 2, 1, "010"},
        {"111", 0, 1, "010"}, {"111", 1, 0, "100"}, {"111", 2, 0, "100"},
    };
    const char* names[] = {"checkbox_status_online", "checkbox_status_busy", "checkbox_status_away"};
    Entity* dialog = MakeDialog("set_online_status", {names[0], names[1], names[2]});
    m_app->SetProtocolVersion(103);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.ticked) + " stored " + std::to_string(row.stored));
        for (size_t i = 0; i < 3; ++i)
            Check(dialog, names[i], row.ticked[i] == '1');
        // The update overwrites the stored status, so it is set again for every row along with the
        // ticks. Calling the method directly gives exactly one pass; a further pass over several
        // ticks could choose differently.
        GameLogic()->m_onlineStatus = row.stored;
        GameLogic()->UpdateOnlineStatusCheckboxes();
        EXPECT_EQ(GameLogic()->m_onlineStatus, row.status);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Checked(dialog, names[i]), row.tickedAfter[i] == '1') << names[i];
    }
}

TEST_F(GameLogicTest, EventsButtonFollowsTheClashSwitchWithOneHandler)
{
    Entity* events = CreateTextButtonEntity(m_app->GetEntityRoot()->GetEntityByName("GUI"), "EVENTS", 10.0f, 10.0f,
                                            "EVENTS");
    DisableAllButtonsEntity(events, true);
    // The button may already have handlers of its own, so the checks compare against this starting
    // count and not against a fixed number.
    const uint32_t selectedSlots = events->GetFunction("OnButtonSelected")->sig_function.num_slots();
    GameLogic()->clashEventActive = 1;
    GameLogic()->UpdateEventsButton();
    // The second call with the switch still on must not connect the handler again, or one tap
    // would act twice.
    GameLogic()->UpdateEventsButton();
    EXPECT_EQ(events->GetFunction("OnButtonSelected")->sig_function.num_slots(), selectedSlots + 1);
    EXPECT_FALSE(IsButtonDisabledEntity(events));
    // No frame has run since the update, so the fade-in still stands at its start. After 400 ms it
    // has reached full alpha.
    EXPECT_EQ(events->GetVar("alpha")->GetFloat(), 0.0f);
    RunFor(400);
    EXPECT_EQ(events->GetVar("alpha")->GetFloat(), 1.0f);

    GameLogic()->clashEventActive = 0;
    GameLogic()->UpdateEventsButton();
    // Switching off removes just the added handler and brings the count back to where it began.
    EXPECT_EQ(events->GetFunction("OnButtonSelected")->sig_function.num_slots(), selectedSlots);
    EXPECT_TRUE(IsButtonDisabledEntity(events));
    RunFor(400);
    EXPECT_EQ(events->GetVar("alpha")->GetFloat(), 0.0f);
}

TEST_F(GameLogicTest, ProgressIconBlinksOnlyAtItsTarget)
{
    Entity* background = m_app->GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("progressUIBackground"));
    Entity* icon = background->AddEntity(new Entity("proressUIAnimIcon"));
    // A starting alpha of 0.5 differs from both ends of the blink, so any fade step would be
    // visible while progress is 3 of 5.
    icon->GetVar("alpha")->SetFloat(0.5f);
    GameLogic()->CreateWorld();
    GameLogic()->m_progress.active = 1;
    GameLogic()->m_progress.current = 3;
    GameLogic()->m_progress.target = 5;
    RunFor(2000);
    EXPECT_EQ(icon->GetComponentByName("ic_fade"), nullptr);
    EXPECT_EQ(icon->GetVar("alpha")->GetFloat(), 0.5f);

    // The first step fades out over a second, the next one starts 1,100 ms after it and fades in.
    GameLogic()->m_progress.current = 5;
    Frame();
    EXPECT_NE(icon->GetComponentByName("ic_fade"), nullptr);
    // Half a second into the one-second fade the alpha must lie strictly between its start of 0.5
    // and 0.
    RunFor(500);
    EXPECT_GT(icon->GetVar("alpha")->GetFloat(), 0.0f);
    EXPECT_LT(icon->GetVar("alpha")->GetFloat(), 0.5f);
    // 1050 ms falls in the gap between the steps: the first fade ended at 1000 ms and removed its
    // component, and the next begins at 1100 ms.
    RunFor(550);
    EXPECT_EQ(icon->GetVar("alpha")->GetFloat(), 0.0f);
    EXPECT_EQ(icon->GetComponentByName("ic_fade"), nullptr);
    // At 2150 ms the second step, begun at 1100 ms, has had its full second and the icon is
    // completely visible.
    RunFor(1100);
    EXPECT_EQ(icon->GetVar("alpha")->GetFloat(), 1.0f);
}

TEST_F(GameLogicTest, SeedsAndThePlacementGroupFollowTheItemTypeOrThePlantersSeed)
{
    testsupport::ItemsDatBuilder items;
    // The types go to consecutive item numbers from 10 on, so item 10 has type 19, item 13 has
    // type 22 and item 17, the planter, has type 112.
    const int32_t types[] = {19, 18, 21, 22, 23, 28, 29, 112};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(types)); ++i)
        items.Place(10 + i, types[i]);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    const int32_t seed = 10;
    const int32_t planter = 17;
    struct Case {
        int32_t item;
        int32_t planterSeed;
        bool isSeed;
        bool inPlacementGroup;
    };
    // The planter is judged by the seed it holds: with item 10 it counts as a seed, with 13 it
    // belongs to the placement group, with 12 it is neither. A planter holding itself, or an item
    // number that is not loaded, also gives neither, so the lookup must end without following
    // itself round.
    const Case cases[] = {
        {seed, 0, true, false},    {11, 0, false, true},      {12, 0, false, false},    {13, 0, false, true},
        {14, 0, false, true},      {15, 0, false, true},      {16, 0, false, false},    {planter, seed, true, false},
        {planter, 13, false, true}, {planter, 12, false, false}, {planter, planter, false, false},
        {planter, 9999, false, false},
    };
    for (const Case& c : cases) {
        GameLogic()->m_planterSeedID = c.planterSeed;
        const ItemInfo* item = GetItemInfoManager()->GetItem(c.item);
        EXPECT_EQ(GameLogic()->IsSeedItem(item), c.isSeed) << c.item << " planting " << c.planterSeed;
        EXPECT_EQ(GameLogic()->IsPlacementGroupItem(item), c.inPlacementGroup) << c.item << " planting " << c.planterSeed;
    }
    // A null item is a valid argument and belongs to neither kind.
    EXPECT_FALSE(GameLogic()->IsSeedItem(nullptr));
    EXPECT_FALSE(GameLogic()->IsPlacementGroupItem(nullptr));
}

// The light face item the local player wears shines in a world whose lock lets the player in, as
// well as with its fuel in the inventory.
TEST_F(GameLogicTest, TheWornLightShinesWhereTheWorldsLockLetsTheLocalPlayerIn)
{
    testsupport::ItemsDatBuilder items;
    items.Place(3576, 20).bodyPart = 4;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    GameLogic()->CreateWorld();
    PlayerItems& inventory = *GameLogic()->GetPlayerItems();
    inventory.AddItem(3576, 1);
    // The item is added to the inventory first, and then put on. The assertion makes sure it is
    // really worn, since otherwise the negative checks below would pass for the wrong reason.
    ASSERT_TRUE(inventory.ToggleClothing(3576));
    NetAvatar local;
    local.m_userID = 11;
    GameLogic()->SetLocalPlayer(&local);
    EXPECT_FALSE(inventory.IsWornLightActive()) << "a world without a lock";

    Tile lock;
    // The owner is stored in the separately allocated extra data, which must exist before the
    // owner can be written.
    lock.m_extra = std::make_unique<TileExtra>();
    lock.m_extra->m_owner = 11;
    GameLogic()->GetWorld()->m_worldLockTile = &lock;
    EXPECT_TRUE(inventory.IsWornLightActive());
    // Changing the ID on the same avatar turns the light off at once, so the owner check is made
    // at the time of the call and not remembered.
    local.m_userID = 12;
    EXPECT_FALSE(inventory.IsWornLightActive()) << "another player's world";

    // The world and the game logic hold plain pointers to these two local objects. Both are
    // cleared before the objects go out of scope, so teardown cannot reach them.
    GameLogic()->GetWorld()->m_worldLockTile = nullptr;
    GameLogic()->SetLocalPlayer(nullptr);
}

TEST_F(GameLogicTest, TabStatisticsTokensAndSelection)
{
    // One count per inventory tab, in the tabs' order; a name that is no tab counts nowhere.
    GameLogic()->CountTabOpened("Seeds");
    // Tab names are matched with case, so this lowercase name adds nothing and the third count
    // stays at 1.
    GameLogic()->CountTabOpened("seeds");
    Variant* saved = m_app->GetShared()->GetVarIfExists("TabStatics");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetString(), "0,0,1,0,0");
    GameLogic()->ClearTabStatistics();
    // Clearing leaves an empty text, not a row of five zeros.
    EXPECT_EQ(GameLogic()->GetTabStatisticsText(), "");

    testsupport::ItemsDatBuilder items;
    items.Item(6802);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    GameLogic()->GetPlayerItems()->AddItem(6802, 3);
    GameLogic()->GetPlayerItems()->AddItem(1486, 5);
    // One item 6802 is worth 100 tokens and one item 1486 is worth 1: 3 x 100 + 5 = 305.
    EXPECT_EQ(GameLogic()->GetTokenCount(), 305);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), 18);

    // The wrench during the tutorial's start only puts the fist back into the first slot.
    GameLogic()->GetPlayerItems()->SetQuickSlot(0, 2);
    GameLogic()->ftueBeginningState = 1;
    GameLogic()->SetSelectedItem(32);
    EXPECT_EQ(GameLogic()->m_selectedItem, 0);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), 18);
    EXPECT_TRUE(IsFTUEStateActive());
    // The tutorial state is cleared so that the selection below takes the normal path.
    GameLogic()->ftueBeginningState = 0;

    // Choosing an item ends the item-pick mode, in the trade window too.
    GameLogic()->SetItemPickMode(2);
    GameLogic()->SetSelectedItem(242);
    EXPECT_EQ(GameLogic()->m_selectedItem, 242);
    EXPECT_EQ(GameLogic()->m_itemPickMode, 0);
}

}  // namespace

// The application base: the VariantLists its OnMessage builds for each input event (the contract
// with every component), the touch, mouse and keyboard records, the OS-message queue, the system
// requests it turns into audio calls, the background and foreground signals, and its life cycle.
#include "engine/core/BaseApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/util/ScreenState.h"
#include "engine/util/ScreenUtils.h"
#include "tests/support/engine/AppTest.h"

namespace {

// An audio manager that writes down what it was asked to do.
class RecordingAudio : public AudioManager {
public:
    // Plays nothing and reports no channel. The four digits after the name follow the parameter
    // order, so "1110" means looping, music, program folder added, not forced to stream.
    SoundChannel Play(std::string name, bool looping, bool isMusic, bool addProgramFolder, bool forceStream) override
    {
        calls.push_back("play " + name + Flags({looping, isMusic, addProgramFolder, forceStream}));
        return kNoSoundChannel;
    }
    void Preload(std::string name, bool looping, bool isMusic, bool addProgramFolder, bool forceStream) override
    {
        calls.push_back("preload " + name + Flags({looping, isMusic, addProgramFolder, forceStream}));
    }
    void Vibrate(int duration) override { calls.push_back("vibrate " + std::to_string(duration)); }
    void SetSoundEnabled(bool enabled) override { calls.push_back(enabled ? "sound on" : "sound off"); }
    void PauseMusic() override { calls.push_back("pause"); }
    void ResumeMusic() override { calls.push_back("resume"); }
    void Update() override { calls.push_back("update"); }

    std::vector<std::string> calls;

private:
    // Starts with the space that separates the digits from the name: {false, false, true, false}
    // gives " 0010".
    static std::string Flags(std::initializer_list<bool> flags)
    {
        std::string text = " ";
        for (bool flag : flags)
            text += flag ? '1' : '0';
        return text;
    }
};

// Keeps a copy of every list a signal fires with.
struct SignalLog {
    // Copies the list because the application reuses one VariantList for its events, so a kept
    // pointer would show the newest event's values. A null list is stored as an empty one, which
    // keeps names and lists the same length. The handler captures this, so the log must not move
    // or die while the signal can still fire.
    void Listen(BaseApp::ListSignal& signal, const std::string& name)
    {
        signal.connect([this, name](VariantList* list) {
            names.push_back(name);
            lists.push_back(list ? *list : VariantList());
        });
    }
    // Forgets what was logged but leaves the connections in place, so later events are still
    // recorded.
    void Clear()
    {
        names.clear();
        lists.clear();
    }
    std::vector<std::string> names;
    std::vector<VariantList> lists;
};

// Fixture with a recording audio manager and a log on the signals that input events can reach. The
// update, render, background and surface signals are not logged here; tests that need them connect
// their own handlers.
class BaseAppTest : public testsupport::AppTest {
protected:
    BaseAppTest()
    {
        SetAudioManager(&m_audio);
        m_signals.Listen(m_app->InputSignal, "input");
        m_signals.Listen(m_app->InputMoveSignal, "input move");
        m_signals.Listen(m_app->ConnectionCheckSignal, "connection");
        m_signals.Listen(m_app->AccelerometerSignal, "accelerometer");
        m_signals.Listen(m_app->MotionVectorSignal, "motion");
        m_signals.Listen(m_app->RawKeySignal, "raw key");
        m_signals.Listen(m_app->NativeUISignal, "native ui");
    }
    // m_audio is destroyed before the base fixture's destructor runs, so the global pointer is
    // cleared first and nothing in the base teardown can reach a dead manager.
    ~BaseAppTest() override { SetAudioManager(nullptr); }

    // Hands a class-1 message to OnMessage as the message manager would.
    void Input(uint32_t type, float x = 0, float y = 0, uint32_t parm3 = 0, uint32_t parm4 = 0,
               const Variant& variant = Variant())
    {
        // Arguments left out go in as 0 and an unset variant, so a test names only what its event
        // uses.
        Message message(MESSAGE_CLASS_INPUT, TIMER_SYSTEM, type);
        message.SetParm1(x);
        message.SetParm2(y);
        message.SetParm3(parm3);
        message.SetParm4(parm4);
        message.SetVariant(variant);
        // Goes directly to the application and not through the queue, so the signals have fired by
        // the time Input returns.
        m_app->OnMessage(message);
    }
    // The GUI-class counterpart of Input: the name travels as the message's variable name and the
    // value as its variant.
    void System(uint32_t type, const std::string& name, const Variant& variant = Variant())
    {
        Message message(MESSAGE_CLASS_GUI, TIMER_SYSTEM, type);
        message.SetVarName(name);
        message.SetVariant(variant);
        m_app->OnMessage(message);
    }

    RecordingAudio m_audio;
    SignalLog m_signals;
};

// One expected entry of an event list: its type and a check of its value.
struct Entry {
    uint32_t type;
    // The helpers below capture the expected value by copy, so an entry stays valid after the
    // helper returns.
    std::function<bool(Variant&)> matches;
};

// The type is part of the expectation: Int(1) does not accept an entry that holds an unsigned 1.
Entry Int(int32_t value)
{
    return {kVariantInt32, [value](Variant& v) { return v.GetInt32() == value; }};
}
Entry Uint(uint32_t value)
{
    return {kVariantUint32, [value](Variant& v) { return v.GetUint32() == value; }};
}
Entry Vec2(float x, float y)
{
    return {kVariantVector2, [=](Variant& v) { return v.GetVector2() == CL_Vec2<float>(x, y); }};
}
Entry Vec3(float x, float y, float z)
{
    return {kVariantVector3, [=](Variant& v) { return v.GetVector3() == CL_Vec3(x, y, z); }};
}
Entry Text(const std::string& value)
{
    return {kVariantString, [value](Variant& v) { return v.GetString() == value; }};
}

// Each row posts one event and expects exactly one signal, with the listed entries at the front of
// the list and nothing after them.
TEST_F(BaseAppTest, EachInputEventFillsItsListAndFiresItsSignal)
{
    struct Case {
        const char* name;
        std::function<void()> post;
        const char* signal;
        std::vector<Entry> entries;  // entries past these must be unset
    };
    // Most rows begin with the event type as a signed integer; raw keys do not, and start with the
    // key code, where -5 comes out as 0. Events that carry a character, number or text put a zero
    // vector in entry 1 and the value in entry 2, so 65.7 arrives there as 65. The wheel amount is
    // posted as an unsigned parameter, so -120 travels as 4294967176 and must come back as a
    // signed -120.
    const Case cases[] = {
        {"touch start", [&] { Input(0, 10, 20, 3, 4); }, "input", {Int(0), Vec2(10, 20), Uint(3), Uint(4)}},
        {"touch end", [&] { Input(1, 10, 20, 3, 1); }, "input", {Int(1), Vec2(10, 20), Uint(3), Uint(1)}},
        {"accelerometer", [&] { Input(4, 0, 0, 0, 0, VariantFromVector3({1, 2, 3})); }, "accelerometer",
         {Int(4), Vec3(1, 2, 3)}},
        {"motion vector", [&] { Input(5, 0, 0, 0, 0, VariantFromVector3({0, 1, 0})); }, "motion", {Int(5), Vec3(0, 1, 0)}},
        {"character", [&] { Input(6, 97, 1, 0, 4); }, "input", {Int(6), Vec2(0, 0), Uint(97), Uint(4)}},
        {"value event", [&] { Input(7, 0, 0, 0, 0, VariantFromString("name")); }, "input",
         {Int(7), Vec2(0, 0), Text("name")}},
        {"numeric event truncates x", [&] { Input(8, 65.7f); }, "input", {Int(8), Vec2(0, 0), Uint(65)}},
        {"paste", [&] { Input(10, 0, 0, 0, 0, VariantFromString("clip")); }, "input", {Int(10), Vec2(0, 0), Text("clip")}},
        {"network status", [&] { Input(19, 1, 0); }, "connection", {Int(19), Vec2(1, 0)}},
        {"raw key up of Escape", [&] { Input(23, 500000, 0, 0, 2); }, "raw key", {Uint(500000), Uint(0), Uint(0), Uint(2)}},
        {"raw key with a negative code", [&] { Input(23, -5, 1); }, "raw key", {Uint(0), Uint(1), Uint(0), Uint(0)}},
        {"text focus", [&] { Input(42); }, "native ui", {Int(42)}},
        {"wheel", [&] { Input(48, 30, 40, static_cast<uint32_t>(-120), 1); }, "input",
         {Int(48), Vec2(30, 40), Int(-120), Uint(1)}},
        {"enter", [&] { Input(55); }, "input", {Int(55)}},
        {"event 56", [&] { Input(56); }, "input", {Int(56)}},
    };
    for (const Case& c : cases) {
        // Drops the previous row's events, so the name check below sees this row alone.
        m_signals.Clear();
        c.post();
        // Must stop the test on failure, because the next line reads the first logged list.
        ASSERT_EQ(m_signals.names, std::vector<std::string>{c.signal}) << c.name;
        VariantList& list = m_signals.lists[0];
        // Runs over the whole list and not just the expected entries, so a value left over from an
        // earlier event is caught as well.
        for (int i = 0; i < VariantList::kSize; ++i) {
            Variant& item = list.Get(i);
            if (i >= static_cast<int>(c.entries.size())) {
                EXPECT_EQ(item.GetType(), kVariantUnset) << c.name << " entry " << i;
                continue;
            }
            EXPECT_EQ(item.GetType(), c.entries[i].type) << c.name << " entry " << i;
            EXPECT_TRUE(c.entries[i].matches(item)) << c.name << " entry " << i;
        }
    }
}

// Follows finger 3 through a whole touch. The pointer taken at the start stays in use to the end,
// so the record is updated in place.
TEST_F(BaseAppTest, TouchRecordsFollowStartMoveAndEnd)
{
    Input(0, 10, 20, 3);
    TouchTrackInfo* touch = m_app->GetTouch(3);
    EXPECT_TRUE(touch->IsDown());
    EXPECT_EQ(touch->GetPos(), CL_Vec2<float>(10, 20));
    // (-1, -1) stands for no position: the record has no earlier point when a touch has just
    // begun.
    EXPECT_EQ(touch->GetLastPos(), CL_Vec2<float>(-1, -1));
    EXPECT_EQ(touch->GetDistanceMoved(), CL_Vec2<float>(0, 0));
    EXPECT_EQ(m_app->GetTotalActiveTouches(), 1);

    // From (10, 20) to (13, 16) is +3 and -4; the distance is reported per axis without its sign,
    // hence (3, 4).
    Input(2, 13, 16, 3);
    EXPECT_EQ(touch->GetPos(), CL_Vec2<float>(13, 16));
    EXPECT_EQ(touch->GetDistanceMoved(), CL_Vec2<float>(3, 4));
    // Event 3 still fires the signal for a finger that is down, but the stored position stays
    // where event 2 put it.
    Input(3, 50, 50, 3);
    EXPECT_EQ(touch->GetPos(), CL_Vec2<float>(13, 16)) << "a pointer move does not move the record";
    EXPECT_EQ(m_signals.names, (std::vector<std::string>{"input", "input", "input"}));

    // The end puts both positions back to (-1, -1) and the distance to zero, so nothing of this
    // touch leaks into the next one with the same finger.
    Input(1, 13, 16, 3);
    EXPECT_FALSE(touch->IsDown());
    EXPECT_EQ(touch->GetPos(), CL_Vec2<float>(-1, -1));
    EXPECT_EQ(touch->GetLastPos(), CL_Vec2<float>(-1, -1));
    EXPECT_EQ(touch->GetDistanceMoved(), CL_Vec2<float>(0, 0));
}

// No start was sent for finger 3 or finger 0, so both kinds of move are dropped before any signal,
// and the record keeps its empty position.
TEST_F(BaseAppTest, MovesOfAFingerThatIsNotDownFireNothing)
{
    Input(2, 5, 5, 3);
    Input(3, 5, 5, 0);
    EXPECT_TRUE(m_signals.names.empty());
    EXPECT_EQ(m_app->GetTouch(3)->GetPos(), CL_Vec2<float>(-1, -1));
}

// With the switch on, only the two kinds of move change signal; the touch start still arrives on
// InputSignal. With it off, as in the touch record test, all of them share InputSignal.
TEST_F(BaseAppTest, SeparateMoveMessagesRouteMovesToTheirOwnSignal)
{
    m_app->SeparateMoveMessages = 1;
    Input(0, 1, 1, 0);
    Input(2, 2, 2, 0);
    Input(3, 3, 3, 0);
    EXPECT_EQ(m_signals.names, (std::vector<std::string>{"input", "input move", "input move"}));
}

// A listener that wants the values after its handler returns must copy them, because the next
// event overwrites the same list. Event 55 fills entry 0 only, so entry 1 must be unset and no
// longer hold the touch position (10, 20).
TEST_F(BaseAppTest, TheListIsReusedAndClearedForEveryEvent)
{
    VariantList* kept = nullptr;
    m_app->InputSignal.connect([&](VariantList* list) { kept = list; });
    Input(0, 10, 20, 3, 4);
    VariantList* first = kept;
    Input(55);
    EXPECT_EQ(kept, first);
    EXPECT_EQ(kept->Get(0).GetInt32(), 55);
    EXPECT_EQ(kept->Get(1).GetType(), kVariantUnset);
}

TEST_F(BaseAppTest, AWheelEventClearsTheMouseRecord)
{
    // Only the address of this integer matters: it serves as a non-null entity pointer to store
    // and compare, and must never be dereferenced as an Entity.
    int entityTag = 0;
    m_app->GetMouseInputTrackInfo(0)->MarkHandled(true, reinterpret_cast<Entity*>(&entityTag));
    EXPECT_TRUE(m_app->IsMouseHandled(0));
    // A wheel event has to reset both the handled flag and the entity that claimed the mouse; a
    // new event would otherwise look already handled.
    Input(48, 1, 1, 120);
    EXPECT_FALSE(m_app->IsMouseHandled(0));
    EXPECT_EQ(m_app->GetMouseInputTrackInfo(0)->m_pEntityThatHandledIt, nullptr);
}

// Touch lookups always give a record, while mouse and keyboard lookups outside their single record
// give null.
TEST_F(BaseAppTest, OutOfRangeRecordsAreClampedOrRefusedWithAnError)
{
    EXPECT_EQ(m_app->GetTouch(12), m_app->GetTouch(11));
    // A negative index also ends at the last record, 11, and not at the first.
    EXPECT_EQ(m_app->GetTouch(-1), m_app->GetTouch(11));
    EXPECT_EQ(m_app->GetTouch(static_cast<int>(0x7FFFFFFF)), m_app->GetTouch(11));

    // A refused lookup logs the size and index and raises the application's error flag, so callers
    // have to expect null.
    EXPECT_EQ(m_app->GetMouseInputTrackInfo(1), nullptr);
    EXPECT_TRUE(Logged("ERROR: Trying to get MouseInputTrackInfo of size 1 by index 1 which is out of range"));
    EXPECT_TRUE(m_app->GetErrorFlag());
    // Goes through an index that has no record and must answer false instead of reading one.
    EXPECT_FALSE(m_app->IsMouseHandled(-1));
    EXPECT_EQ(m_app->GetKeyboardInputTrackInfo(2), nullptr);
    EXPECT_TRUE(Logged("ERROR: Trying to get KeyboardInputTrackInfo of size 1 by index 2 which is out of range"));
    EXPECT_NE(m_app->GetKeyboardInputTrackInfo(0), nullptr);
}

TEST_F(BaseAppTest, TheOSMessageQueueAndItsRequests)
{
    // A negative limit and NaN are both dropped before they reach the queue. NaN needs its own
    // case because every ordered comparison with it is false.
    SetFPSLimit(-1);
    SetFPSLimit(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(m_app->GetOSMessages()->empty());
    SetFPSLimit(30);
    RequestDeviceReset();
    // The queue now holds the limit, the reset, 1005, 3 and 1005. Type 1005 is there twice, and
    // not side by side, to show that removal takes every match and keeps the others in order.
    for (const int32_t type : {1005, 3, 1005}) {
        OSMessage message;
        message.m_type = type;
        m_app->AddOSMessage(message);
    }

    m_app->RemoveOSMessagesOfType(1005);
    std::vector<int32_t> types;
    for (const OSMessage& message : *m_app->GetOSMessages())
        types.push_back(message.m_type);
    EXPECT_EQ(types, (std::vector<int32_t>{OS_MESSAGE_SET_FPS_LIMIT, OS_MESSAGE_DEVICE_RESET, 3}));
    // The requested rate travels in m_x.
    EXPECT_EQ(m_app->GetOSMessages()->front().m_x, 30.0f);
}

// Sounds are played once with the program folder added (0010), music loops (1110), and the
// streamed request differs from plain music only in the last digit (1111). For the enable request
// any non-zero value, such as 2, means on. Type 99 is no known request and leaves no call.
TEST_F(BaseAppTest, SystemRequestsBecomeAudioCalls)
{
    System(MESSAGE_TYPE_PLAY_SOUND, "audio/punch.wav");
    System(MESSAGE_TYPE_PLAY_MUSIC, "audio/theme.mp3");
    System(MESSAGE_TYPE_PLAY_MUSIC_STREAMED, "audio/theme.mp3");
    System(MESSAGE_TYPE_PRELOAD_SOUND, "audio/click.wav");
    System(MESSAGE_TYPE_SET_SOUND_ENABLED, "", VariantFromUint32(0));
    System(MESSAGE_TYPE_SET_SOUND_ENABLED, "", VariantFromUint32(2));
    System(MESSAGE_TYPE_VIBRATE, "", VariantFromUint32(300));
    System(99, "ignored");
    EXPECT_EQ(m_audio.calls, (std::vector<std::string>{
                                 "play audio/punch.wav 0010", "play audio/theme.mp3 1110",
                                 "play audio/theme.mp3 1111", "preload audio/click.wav 0010", "sound off",
                                 "sound on", "vibrate 300"}));
}

// Both the folder and the extension change, audio/mp3/theme.mp3 to audio/ogg/theme.ogg, but for
// music only: a sound effect keeps its name even when it ends in .mp3.
TEST_F(BaseAppTest, MusicFollowsThePreferredFormat)
{
    m_audio.preferOgg = true;
    System(MESSAGE_TYPE_PLAY_MUSIC, "audio/mp3/theme.mp3");
    System(MESSAGE_TYPE_PLAY_SOUND, "audio/punch.mp3");
    EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"play audio/ogg/theme.ogg 1110", "play audio/punch.mp3 0010"}));
}

// The signals fire only when the state changes, but the audio manager is called every time: the
// four calls below give resume, pause, pause, resume and yet just one round of signals.
TEST_F(BaseAppTest, BackgroundAndForegroundFireOncePerChange)
{
    std::vector<std::string> fired;
    m_app->EnterBackgroundSignal.connect([&](VariantList*) { fired.push_back("background"); });
    m_app->EnterBackgroundAlwaysSignal.connect([&](VariantList*) { fired.push_back("background always"); });
    m_app->EnterForegroundSignal.connect([&](VariantList*) { fired.push_back("foreground"); });

    // Without an earlier background call this fires no signal, although it still resumes the
    // music.
    m_app->OnEnterForeground();
    EXPECT_TRUE(fired.empty()) << "foreground without background";
    m_app->OnEnterBackground();
    m_app->OnEnterBackground();
    EXPECT_TRUE(m_app->IsInBackground());
    m_app->OnEnterForeground();
    EXPECT_FALSE(m_app->IsInBackground());
    EXPECT_EQ(fired, (std::vector<std::string>{"background", "background always", "foreground"}));
    EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"resume", "pause", "pause", "resume"}));
}

// On the emulated platform that loses its textures in the background, the surfaces are released
// on the way out and reloaded on the way back, once per change.
TEST_F(BaseAppTest, ThePlatformThatDropsTexturesReleasesAndReloadsSurfaces)
{
    std::vector<std::string> fired;
    m_app->ReleaseSurfacesSignal.connect([&] { fired.push_back("release"); });
    m_app->ReloadSurfacesSignal.connect([&] { fired.push_back("reload"); });
    m_app->EnterBackgroundSignal.connect([&](VariantList*) { fired.push_back("background"); });
    m_app->EnterForegroundSignal.connect([&](VariantList*) { fired.push_back("foreground"); });

    // First a round on the default platform, which must leave the surface signals silent.
    m_app->OnEnterBackground();
    m_app->OnEnterForeground();
    EXPECT_EQ(fired, (std::vector<std::string>{"background", "foreground"})) << "desktop keeps its textures";

    fired.clear();
    // The emulated platform is global state, so it is set back below before the test ends.
    SetEmulatedPlatformID(4);
    m_app->OnEnterBackground();
    m_app->OnEnterBackground();
    m_app->OnEnterForeground();
    m_app->OnEnterForeground();
    SetEmulatedPlatformID(kNoEmulatedPlatform);
    // Surfaces are released before the background listeners run and reloaded before the foreground
    // listeners run. The repeated calls add nothing.
    EXPECT_EQ(fired, (std::vector<std::string>{"release", "background", "reload", "foreground"}));
}

TEST_F(BaseAppTest, UpdateDeliversMessagesThenFiresTheUpdateSignal)
{
    std::vector<std::string> order;
    m_app->InputSignal.connect([&](VariantList*) { order.push_back("input"); });
    m_app->UpdateSignal.connect([&](VariantList* list) { order.push_back(list ? "update with a list" : "update"); });
    // Only queued here; the handler runs during Update, which is what lets the test see the order
    // of the two signals.
    GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_ENTER, 0, 0, 0, TIMER_SYSTEM);
    // Drops anything recorded before this point, so the last check sees only what Update itself
    // asks of the audio manager.
    m_audio.calls.clear();
    m_app->Update();
    // The input signal comes first, so update listeners already see the effect of this frame's
    // messages. The update signal passes a null list, which its listeners must not dereference.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update"}));
    EXPECT_EQ(m_audio.calls, std::vector<std::string>{"update"});
}

// RenderSignal is not among those the fixture logs, so it is connected here. Unlike the update
// signal it carries a list, with the drawing offset in entry 0.
TEST_F(BaseAppTest, DrawFiresTheRenderSignalWithTheOrigin)
{
    m_signals.Listen(m_app->RenderSignal, "render");
    m_app->Draw();
    ASSERT_EQ(m_signals.names, std::vector<std::string>{"render"});
    EXPECT_EQ(m_signals.lists[0].Get(0).GetVector2(), CL_Vec2<float>(0, 0));
}

TEST_F(BaseAppTest, VersionVideoAndTrackingEvents)
{
    int recreated = 0;
    m_app->RecreateSignal.connect([&] { ++recreated; });
    // Built by hand because Input has no way to pass a string parameter.
    Message version(MESSAGE_CLASS_INPUT, TIMER_SYSTEM, MESSAGE_TYPE_SET_VERSION_TEXT);
    version.SetStringParm("V4.2");
    m_app->OnMessage(version);
    EXPECT_EQ(m_app->GetVersionString(), "V4.2");
    Input(MESSAGE_TYPE_VIDEO_INITIALISED);
    EXPECT_EQ(recreated, 1);
    Input(MESSAGE_TYPE_TRACK_ATT_POPUP, 1);  // the base has no track handler
    // These events are handled inside the application and reach none of the logged signals.
    EXPECT_TRUE(m_signals.names.empty());
}

// Releases are posted to the message queue and not fired at once, so they show up only after
// DeliverMessages. Finger 11 is the last valid record, which checks that the scan covers the end
// of the range.
TEST_F(BaseAppTest, ReleaseAllTouchesPostsAReleaseForEveryFingerStillDown)
{
    Input(0, 10, 20, 1);
    Input(0, 30, 40, 11);
    // Drops the two touch starts, so the lists below hold the releases alone.
    m_signals.Clear();
    m_app->ReleaseAllTouches();
    EXPECT_TRUE(Logged("Finger 1 is down, sending fake release"));
    EXPECT_TRUE(Logged("Finger 11 is down, sending fake release"));
    DeliverMessages();
    ASSERT_EQ(m_signals.lists.size(), 2u);
    EXPECT_EQ(m_signals.lists[0].Get(0).GetInt32(), 1);
    // The release carries the finger's last known position, so listeners see it end where it was.
    EXPECT_EQ(m_signals.lists[0].Get(1).GetVector2(), CL_Vec2<float>(10, 20));
    EXPECT_EQ(m_signals.lists[1].Get(2).GetUint32(), 11u);
    // The delivered releases also clear the records, as real ones would.
    EXPECT_EQ(m_app->GetTotalActiveTouches(), 0);
}

TEST_F(BaseAppTest, InitTwiceIsHarmlessAndKillEndsTheApplication)
{
    EXPECT_EQ(m_app->GetEntityRoot()->GetName(), "root");
    // A second Init reports success and logs a line, and the test goes on using the same
    // application.
    EXPECT_TRUE(m_app->Init());
    EXPECT_TRUE(Logged("Why are we initting more than once?"));

    bool childGone = false;
    Entity* child = m_app->GetEntityRoot()->AddEntity(new Entity("child"));
    // Ending the application must delete the whole entity tree, which the child's deletion signal
    // shows; the child pointer must not be used afterwards.
    child->GetDeletionSignal().connect([&](Entity*) { childGone = true; });
    EXPECT_TRUE(IsBaseAppAlive());
    // From here on the test asks only the free functions, because m_app no longer refers to a
    // living application.
    KillApp();
    EXPECT_FALSE(IsBaseAppAlive());
    EXPECT_EQ(GetBaseApp(), nullptr);
    EXPECT_EQ(GetEntityRoot(), nullptr);
    EXPECT_TRUE(childGone);
}

TEST_F(BaseAppTest, TheScreenFunctionsReachTheApplication)
{
    m_signals.Listen(m_app->NativeKeyboardStateSignal, "keyboard");
    SetSoftKeyboardActive(true);
    ASSERT_EQ(m_signals.names, std::vector<std::string>{"keyboard"});
    // The keyboard state is sent as an unsigned 1 in entry 0.
    EXPECT_EQ(m_signals.lists[0].Get(0).GetUint32(), 1u);

    Entity* focused = m_app->GetEntityRoot()->AddEntity(new Entity("input"));
    Entity* next = m_app->GetEntityRoot()->AddEntity(new Entity("next"));
    int focusLost = 0;
    // Counts how often the entity is told that it lost the focus.
    focused->GetFunction("OnLosingNativeGUIFocus")->sig_function.connect([&](VariantList*) { ++focusLost; });
    SetEntityWithNativeUIFocus(focused, true);
    // Handing the focus to another entity notifies the previous holder, once; taking it the first
    // time notifies nobody the test counts.
    SetEntityWithNativeUIFocus(next, true);
    EXPECT_EQ(focusLost, 1);
    // Puts the focus and the keyboard state back before the test ends, after the count has been
    // checked.
    SetEntityWithNativeUIFocus(nullptr, false);
    SetSoftKeyboardActive(false);
}

// Work timed with GetTiming moves to the system timer while the game timer is paused; the free
// function and the application's method must agree on that.
TEST_F(BaseAppTest, TimingFollowsThePauseOfTheGameTimer)
{
    EXPECT_EQ(GetTiming(), static_cast<uint32_t>(TIMER_GAME));
    m_app->GetGameTimer()->SetPaused(true);
    EXPECT_EQ(GetTiming(), static_cast<uint32_t>(TIMER_SYSTEM));
    EXPECT_EQ(m_app->GetActiveTimingSystem(), static_cast<uint32_t>(TIMER_SYSTEM));
}

}  // namespace

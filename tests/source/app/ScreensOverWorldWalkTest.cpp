// The screens over the demo world as a player and the server open and close them while the window
// changes its size: the pause menu (the back key), a server dialog (the back key answers it), the
// store (from the server; its close button), the store's purchase question (an item's button; its
// close cross), a drag of the window's edge, full screen on and off, and a world change. Every ordered
// pair of the inputs runs across frames, and in one batch and within the first's fades (a close during
// its fade) those given without waiting for a button (every pair in the optimised build, a third of
// them turning with the commit, in the sanitized build);
// seeded random walks of up to twelve inputs run across frames, and in quick succession (each within
// the fades of the one before, a close during its fade); and walks through every kind of screen of the
// owner's own table (ScreensOverWorld), with a lost connection, the server's hide and show requests, a
// display change and a world change. After each the test's own model says what
// the player sees: the HUD bar's buttons where no dialog or store stands (the pause menu leaves the
// bar under its dimmed layer), the inventory panel and the console where nothing stands over the
// world, every button of every open screen inside the window, the window at the model's size and
// "save.dat" saying full screen exactly when the window is.
#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/hud/CustomLogFilterMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionPlace.h"
#include "tests/support/ModelWalks.h"
#include "tests/support/engine/SanitizedShare.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace win = platform::window;

enum class ScreenInput {
    kBackKey,
    kServerDialog,
    kServerStore,
    kStoreClosed,
    kQuestionAsked,
    kQuestionCancelled,
    kDrag,
    kFullScreen,
    kWorldChange,
};

struct ScreenInputRow {
    ScreenInput input;
    const char* name;
    // Given at once, without waiting for a button to take presses: it may share a batch.
    bool batched;
    // Sent by the server, which the client reads before the window's messages of the frame.
    bool fromServer;
};

constexpr ScreenInputRow kScreenInputs[] = {
    {ScreenInput::kBackKey, "the back key", true, false},
    {ScreenInput::kServerDialog, "a server dialog", true, true},
    {ScreenInput::kServerStore, "the store from the server", true, true},
    {ScreenInput::kStoreClosed, "the store's close button", false, false},
    {ScreenInput::kQuestionAsked, "an item's purchase question", false, false},
    {ScreenInput::kQuestionCancelled, "the question's close cross", false, false},
    {ScreenInput::kDrag, "a drag of the window's edge", true, false},
    {ScreenInput::kFullScreen, "full screen switched", true, false},
    {ScreenInput::kWorldChange, "a world change", true, true},
};

const ScreenInputRow& RowOf(ScreenInput input)
{
    return *std::find_if(std::begin(kScreenInputs), std::end(kScreenInputs),
                         [input](const ScreenInputRow& row) { return row.input == input; });
}

struct WindowSize {
    int32_t width;
    int32_t height;
    bool operator==(const WindowSize&) const = default;
};

// The display is the size of the larger offered window, so a drag goes between the two and full
// screen is the larger.
constexpr WindowSize kDisplay{1366, 768};
constexpr WindowSize kFirstMode{1024, 768};

constexpr const char* kWalkDialog = "add_label|big|`wA question``|left|\nadd_button|go|Go|noflags|0|0|\n"
                                    "end_dialog|walk_dialog|Cancel|OK|\n";
constexpr int32_t kWorldChangeNetID = 77;

// What the player should see, by the inputs alone.
struct ScreensModel {
    bool pause = false;
    bool dialog = false;
    bool store = false;
    bool question = false;
    bool fullScreen = false;
    WindowSize window = kFirstMode;

    bool Modal() const { return pause || dialog || store; }

    void Take(ScreenInput input)
    {
        switch (input) {
        case ScreenInput::kBackKey:
            if (dialog)
                dialog = false;
            else
                pause = !pause;
            break;
        case ScreenInput::kServerDialog: dialog = dialog || !Modal(); break;
        // The store passes an open pause menu; a second request refreshes it.
        case ScreenInput::kServerStore: store = store || !dialog; break;
        // The question's darkening takes the presses below it, and the pause menu's dimmed layer those
        // behind it.
        case ScreenInput::kStoreClosed: store = store && (question || pause); break;
        case ScreenInput::kQuestionAsked: question = question || (store && !pause); break;
        case ScreenInput::kQuestionCancelled: question = question && pause; break;
        case ScreenInput::kDrag:
            // Out of full screen to the first mode (saved so), or between the two offered sizes.
            window = fullScreen || window == kDisplay ? kFirstMode : kDisplay;
            fullScreen = false;
            break;
        case ScreenInput::kFullScreen:
            fullScreen = !fullScreen;
            window = fullScreen ? kDisplay : kFirstMode;
            break;
        case ScreenInput::kWorldChange:
            // The world's menus close with it; the pause menu stays.
            dialog = store = question = false;
            break;
        }
    }
};

std::ostream& operator<<(std::ostream& out, const ScreensModel& model)
{
    return out << "pause " << model.pause << " dialog " << model.dialog << " store " << model.store << " question "
               << model.question << " full screen " << model.fullScreen << " window " << model.window.width << "x"
               << model.window.height;
}

// The whole client in the demo world, taking the inputs through the window and the server.
class ScreensClient : public testsupport::ShellClientTest {
public:
    void TestBody() override {}

    // A walk's client: settled between the inputs, or in quick succession.
    bool quick = false;
    void FramesBetweenSteps() { quick ? Quick() : Settle(); }
    void Check(const ScreensModel& model)
    {
        m_lastModel = model;
        RC_ASSERT((quick ? ScreensMismatch(model) : Mismatch(model)) == std::string());
    }
    const ScreensModel& LastModel() const { return m_lastModel; }

    ::testing::AssertionResult Enter()
    {
        m_system.Desktop().SetSize({kDisplay.width, kDisplay.height});
        SetDemoClockRunning(false);
        if (::testing::AssertionResult started = StartClientForAPlayer(); !started)
            return started;
        if (::testing::AssertionResult entered = EnterTheDemoWorld(); !entered)
            return entered;
        Settle();
        return ::testing::AssertionSuccess();
    }

    void Give(ScreenInput input)
    {
        switch (input) {
        case ScreenInput::kBackKey:
            m_window.KeyDown(win::kVkEscape);
            m_window.KeyUp(win::kVkEscape);
            break;
        case ScreenInput::kServerDialog: SendCall("OnDialogRequest", kWalkDialog); break;
        case ScreenInput::kServerStore: SendCall("OnStoreRequest", testsupport::DemoStorePage("items")); break;
        case ScreenInput::kStoreClosed: ClickWhenPressable(&StoreBack); break;
        case ScreenInput::kQuestionAsked: ClickWhenPressable([] { return Find("demo_seed_pack"); }); break;
        case ScreenInput::kQuestionCancelled: ClickWhenPressable([] { return QuestionPart("cancel"); }); break;
        case ScreenInput::kDrag: {
            const win::WindowRect client = m_window.GetClientRect();
            const bool first = GetApp()->IsFullscreen() || (client.Width() == kDisplay.width && client.Height() == kDisplay.height);
            const WindowSize to = first ? kFirstMode : kDisplay;
            m_window.ResizeClient(to.width, to.height);
            break;
        }
        case ScreenInput::kFullScreen: GetApp()->ToggleFullscreen(); break;
        case ScreenInput::kWorldChange:
            m_server.SendWorld(testsupport::BuildDemoWorld("START"));
            testsupport::SendDemoSpawn(m_server, kWorldChangeNetID, "Player", 64.0f, testsupport::DemoSpawnY("START"), true);
            break;
        }
    }
    // Past every slide, fade and deferred return.
    void Settle() { RunFor(700, 100); }
    // Within the fades of the input before.
    void Quick() { RunFor(200, 100); }

    // What differs from the model in what the player sees; empty when nothing does.
    std::string Mismatch(const ScreensModel& model)
    {
        std::ostringstream out;
        const auto expect = [&out](bool seen, bool expected, const char* what) {
            if (seen != expected)
                out << what << (seen ? " shows" : " is missing") << "; ";
        };
        expect(Find("PauseMenu") != nullptr, model.pause, "the pause menu");
        expect(Find("GenericDialog") != nullptr, model.dialog, "the dialog");
        expect(Find("StoreMenu") != nullptr, model.store, "the store");
        expect(Find("PopUpMenu") != nullptr, model.question, "the purchase question");
        const bool world = !model.Modal();
        const bool bar = !model.dialog && !model.store;
        for (const char* button : {"MENU", "CHAT", "FRIENDS", "GemTouch"})
            expect(Find(button) != nullptr, bar, button);
        Entity* panel = Find("ItemsParent");
        Entity* console = Find("ConsoleGrab");
        expect(panel && GetPos2DEntity(panel).y < GetScreenHeightF(), world, "the inventory panel");
        expect(console && GetPos2DEntity(console).y > 0.0f, world, "the console");
        for (const char* part : OpenScreenParts(model)) {
            Entity* entity = part == std::string("cancel") ? QuestionPart(part) : Find(part);
            if (!entity)
                out << part << " is missing; ";
            else if (!Inside(entity))
                out << part << " stands outside the window; ";
        }
        const win::WindowRect client = m_window.GetClientRect();
        if (!(WindowSize{client.Width(), client.Height()} == model.window))
            out << "the window is " << client.Width() << "x" << client.Height() << "; ";
        if (GetScreenWidth() != client.Width() || GetScreenHeight() != client.Height())
            out << "the screen is laid out for " << GetScreenWidth() << "x" << GetScreenHeight() << "; ";
        expect(GetApp()->IsFullscreen(), model.fullScreen, "full screen");
        VariantDB saved;
        if (!saved.LoadFile(m_save.File("save.dat")))
            out << "no save.dat; ";
        expect(saved.GetVarWithDefault("fullscreen", VariantFromUint32(0))->GetUint32() != 0, model.fullScreen,
               "\"fullscreen\" in save.dat");
        return out.str();
    }
    // In quick succession the screens stand or are gone at once (a closing one renamed); the HUD and
    // the question's fade are left to the settled check.
    std::string ScreensMismatch(const ScreensModel& model)
    {
        std::ostringstream out;
        if ((Find("PauseMenu") != nullptr) != model.pause)
            out << "the pause menu; ";
        if ((Find("GenericDialog") != nullptr) != model.dialog)
            out << "the dialog; ";
        if ((Find("StoreMenu") != nullptr) != model.store)
            out << "the store; ";
        return out.str();
    }

protected:
    static Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

private:
    ScreensModel m_lastModel;
    static Entity* StoreBack()
    {
        Entity* header = Find("StoreMenuHeader");
        return header ? header->GetEntityByName("Back") : nullptr;
    }
    static Entity* QuestionPart(const char* name)
    {
        Entity* question = Find("PopUpMenu");
        return question ? question->GetEntityByName(name) : nullptr;
    }
    static std::vector<const char*> OpenScreenParts(const ScreensModel& model)
    {
        std::vector<const char*> parts;
        if (model.pause)
            parts.insert(parts.end(), {"Respawn", "Options", "CorvaneClubRewards", "Back"});
        if (model.dialog)
            parts.insert(parts.end(), {"_button_go", "button_cancel", "button_ok"});
        if (model.store)
            parts.insert(parts.end(), {"items_menu", "gemInfo", "demo_seed_pack"});
        if (model.question)
            parts.insert(parts.end(), {"button1", "cancel"});
        return parts;
    }

protected:
    static bool Inside(Entity* entity)
    {
        const CL_Vec2<float> at = GetScreenPositionEntity(entity, {});
        const CL_Vec2<float> size = GetSize2DEntity(entity);
        return at.x >= 0.0f && at.y >= 0.0f && at.x + size.x <= GetScreenWidthF() && at.y + size.y <= GetScreenHeightF();
    }
    void SendCall(const char* function, const std::string& text)
    {
        VariantList call;
        call.Get(0).SetString(function);
        call.Get(1).SetString(text);
        m_server.SendCall(call);
    }
    // A press needs its button standing and taking presses (found anew each frame: a frame may take
    // it away); the question's button comes only once its fade-in let it. Standing is standing still:
    // a screen laid out again for a new window size moves its buttons over the frames after, and a
    // player presses where the button stays. Under the pause menu the press lands on its dimmed layer,
    // which takes it.
    void ClickWhenPressable(Entity* (*find)())
    {
        if (!find())
            return;
        std::optional<CL_Vec2<float>> last;
        (void)RunUntil(
            [find, &last] {
                Entity* button = find();
                if (!button)
                    return true;
                const CL_Vec2<float> at = GetScreenPositionEntity(button, {});
                const bool still = last && last->x == at.x && last->y == at.y;
                last = at;
                return still && !IsButtonDisabledEntity(button);
            },
            "a button standing still and taking presses", 100);
        if (Entity* target = find())
            (void)Click(target);
    }
};

// Gives a batch and has the model take it as the client does: what the server sent first, then full
// screen (the frame's device reset, which gives the window the mode's size after the batch's drags and
// leaves their reports stale), then the window's messages in their order.
void GiveBatch(ScreensClient& client, ScreensModel& model, const std::vector<ScreenInput>& inputs)
{
    for (ScreenInput input : inputs)
        client.Give(input);
    const bool reset = std::find(inputs.begin(), inputs.end(), ScreenInput::kFullScreen) != inputs.end();
    const auto order = [](ScreenInput input) {
        return RowOf(input).fromServer ? 0 : input == ScreenInput::kFullScreen ? 1 : 2;
    };
    std::vector<ScreenInput> taken = inputs;
    std::stable_sort(taken.begin(), taken.end(), [&](ScreenInput a, ScreenInput b) { return order(a) < order(b); });
    for (ScreenInput input : taken) {
        if (!(reset && input == ScreenInput::kDrag))
            model.Take(input);
    }
}

// The optimised build takes every pair; the sanitized build a third, turning with the commit.
constexpr int kSanitizedShare = 3;

TEST(ScreensOverWorldWalkTest, EveryOrderedPairOfInputsLeavesWhatTheModelSays)
{
    ScreensClient client;
    ASSERT_TRUE(client.Enter());
    ScreensModel model;
    ASSERT_EQ(client.Mismatch(model), "");
    enum class Pace { kAcrossFrames, kInOneBatch, kWithinTheFades };
    size_t place = 0;
    for (const Pace pace : {Pace::kAcrossFrames, Pace::kInOneBatch, Pace::kWithinTheFades}) {
        for (const ScreenInputRow& first : kScreenInputs) {
            for (const ScreenInputRow& second : kScreenInputs) {
                if (pace != Pace::kAcrossFrames && !(first.batched && second.batched))
                    continue;
                const std::string row = std::string(first.name) + ", then " + second.name +
                                        (pace == Pace::kAcrossFrames ? " across frames"
                                         : pace == Pace::kInOneBatch ? " in one batch"
                                                                      : " within the first's fades");
                if (!testsupport::RowInSanitizedShare("ScreensOverWorldPairs", place++, row, kSanitizedShare))
                    continue;
                SCOPED_TRACE(row);
                if (pace == Pace::kInOneBatch) {
                    GiveBatch(client, model, {first.input, second.input});
                } else {
                    GiveBatch(client, model, {first.input});
                    pace == Pace::kAcrossFrames ? client.Settle() : client.Quick();
                    const std::string mismatch =
                        pace == Pace::kAcrossFrames ? client.Mismatch(model) : client.ScreensMismatch(model);
                    ASSERT_EQ(mismatch, "") << model;
                    GiveBatch(client, model, {second.input});
                }
                client.Settle();
                ASSERT_EQ(client.Mismatch(model), "") << model;
            }
        }
    }
}

// A walk's input: each dealt to the walks of every share of the run once, as a share holds few walks,
// then drawn alike from the whole list at every size.
template <typename Input>
Input DealtOnce(const std::vector<Input>& all, const std::function<std::string(const Input&)>& kindOf)
{
    return testsupport::DealtInput(rc::gen::elementOf(all), all, kindOf);
}

// The kind of `input` where the model stands: the back key closing a dialog in place of pausing, the
// store refused under a dialog and a dialog refused under the pause menu or the store are kinds of
// their own.
std::string KindOf(const ScreensModel& model, ScreenInput input)
{
    const std::string name = RowOf(input).name;
    if (input == ScreenInput::kBackKey && model.dialog)
        return name + ", closing the dialog";
    if (input == ScreenInput::kServerStore && model.dialog)
        return name + ", refused under a dialog";
    if (input == ScreenInput::kServerDialog && model.Modal() && !model.dialog)
        return name + ", refused under the pause menu or the store";
    return name;
}

// A walk's inputs, each given through the client and checked against the model.
class WalkInput : public testsupport::ClientStep<ScreensModel, ScreensClient> {
public:
    explicit WalkInput(const ScreensModel& model)
        : WalkInput(model, DealtOnce<ScreenInput>(AllInputs(), [&model](const ScreenInput& each) {
              return KindOf(model, each);
          }))
    {
    }
    // An input given where the walk stands at `model`, as a walk's first steps are.
    WalkInput(const ScreensModel& model, ScreenInput given) : input(given), kind(KindOf(model, given)) {}

    ScreenInput input;

    void apply(ScreensModel& model) const override { model.Take(input); }
    void show(std::ostream& out) const override { out << kind; }

    static std::vector<ScreenInput> AllInputs()
    {
        std::vector<ScreenInput> inputs;
        for (const ScreenInputRow& row : kScreenInputs)
            inputs.push_back(row.input);
        return inputs;
    }
    static std::vector<std::string> AllKinds()
    {
        // Each input where nothing stands, under a dialog and under the pause menu.
        std::vector<std::string> kinds;
        for (const ScreensModel& at : {ScreensModel{}, ScreensModel{.dialog = true}, ScreensModel{.pause = true}}) {
            for (const ScreenInputRow& row : kScreenInputs) {
                const std::string kind = KindOf(at, row.input);
                if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                    kinds.push_back(kind);
            }
        }
        return kinds;
    }
    // The steps the walk makes its start with, by its place (testsupport::WalkStart).
    static rc::state::Commands<rc::state::Command<ScreensModel, ScreensClient>> FirstSteps()
    {
        rc::state::Commands<rc::state::Command<ScreensModel, ScreensClient>> steps;
        ScreensModel model;
        for (const ScreenInput input : kScreensStarts[testsupport::WalkStart(std::size(kScreensStarts))]) {
            steps.push_back(std::make_shared<const WalkInput>(model, input));
            model.Take(input);
        }
        return steps;
    }

protected:
    std::string Kind() const override { return kind; }
    void Act(ScreensClient& client) const override { client.Give(input); }

private:
    // The starts of the walks: as entered, or past a step whose kind only a dialog or the pause menu
    // standing gives, which a share's five walks would not reach by their own draws: the back key that
    // closes a dialog, the store refused under one, a dialog refused under the pause menu. Each share's
    // walks take each in turn.
    static inline const std::vector<ScreenInput> kScreensStarts[] = {
        {},
        {ScreenInput::kServerDialog, ScreenInput::kBackKey},
        {ScreenInput::kServerDialog, ScreenInput::kServerStore},
        {ScreenInput::kBackKey, ScreenInput::kServerDialog},
    };
    std::string kind;
};

constexpr int kLongestScreensWalk = 12;
// Twelve kinds over the sanitized share's five walks, three of them given by the walks' starts.
constexpr size_t kShortestScreensWalk = 2;

void WalkTheScreens(bool quick)
{
    ScreensClient client;
    client.quick = quick;
    testsupport::WalkAtFullSize(ScreensModel{}, client, kLongestScreensWalk,
                                rc::state::gen::execOneOfWithArgs<WalkInput>(), kShortestScreensWalk,
                                WalkInput::FirstSteps(), [&client] { RC_ASSERT(static_cast<bool>(client.Enter())); });
    // Settled at last, the whole of what the player sees.
    client.Settle();
    RC_ASSERT(client.Mismatch(client.LastModel()) == std::string());
}

// Twenty-five walks a pace of up to twelve inputs each, drawn at full size (a mean length of four to
// six: sequences of four and more in most of them), five in the sanitized build; each pace draws with a
// seed of its own. A walk costs about 0.6 s optimised and 3.5 to 5.5 s under the address sanitizer on a
// busy machine, most of it the client's start.
constexpr int kScreensWalks = 25;
constexpr int kSanitizedWalkShare = 5;

TEST(ScreensOverWorldWalkTest, WalksAcrossFramesLeaveWhatTheModelSays)
{
    testsupport::CheckWalks({.walks = kScreensWalks,
                             .maxSteps = kLongestScreensWalk,
                             .kinds = WalkInput::AllKinds(),
                             .leastGiven = 1,
                             .seedOffset = 1,
                             .sanitizedShare = kSanitizedWalkShare},
                            [] { WalkTheScreens(false); });
}

TEST(ScreensOverWorldWalkTest, WalksInQuickSuccessionLeaveWhatTheModelSays)
{
    testsupport::CheckWalks({.walks = kScreensWalks,
                             .maxSteps = kLongestScreensWalk,
                             .kinds = WalkInput::AllKinds(),
                             .leastGiven = 1,
                             .seedOffset = 2,
                             .sanitizedShare = kSanitizedWalkShare},
                            [] { WalkTheScreens(true); });
}

// The walks through the owner's own table: every kind of screen the owner lists, opened as the player
// or the server opens it where it acts (the options from the pause menu, the resolution and
// data-sharing menus from the options; the server's menus whatever stands), the options' full screen,
// a mode chosen in the resolution menu and its Cancel, the back key, a lost connection, the server's
// hide and show of the inventory and the console, a drag of the window's edge one way or the other and
// a world change. The test's own model says, from the player's side, which screens stand and in which
// order (a menu the server asks for while a modal screen stands waits, as the pause menu's button
// does; a screen laid out anew keeps its place), and after each input the client is checked against
// it: each screen drawn exactly where the model has it stand, in the model's order among those of its
// layer, every named part of each inside the window, those of the newest taking presses; the HUD's bar,
// inventory panel and console shown exactly where the model's screens and the server's hide leave
// them; the chat's entry taking the player's keys exactly where the model has it open; no chat line
// sent but by the player's Enter, and by that one at most; the window at the model's size; and the
// session the player had (a new logon only after a lost connection, and then the new session's welcome).
enum class OwnersInput : uint8_t {
    kOpen,
    kOptionsFullScreen,
    kResolutionChosen,
    kResolutionCancel,
    kBackKey,
    kLostConnection,
    kServerHide,
    kServerShow,
    kDisplayChange,
    kWorldChange,
    // The player's chat: the bar's chat button, part of a line typed, a paste, Enter (Escape is the
    // back key).
    kChatOpened,
    kChatTyped,
    kChatPasted,
    kChatEnter,
};

struct OwnersInputRow {
    OwnersInput input;
    const char* name;
};

constexpr OwnersInputRow kOwnersInputs[] = {
    {OwnersInput::kOptionsFullScreen, "the options' full screen switched"},
    {OwnersInput::kResolutionChosen, "the other mode chosen in the resolution menu"},
    {OwnersInput::kResolutionCancel, "the resolution menu's Cancel"},
    {OwnersInput::kBackKey, "the back key"},
    {OwnersInput::kLostConnection, "a lost connection"},
    {OwnersInput::kServerHide, "the server's hide of the inventory and the console"},
    {OwnersInput::kServerShow, "the server's show of them"},
    {OwnersInput::kDisplayChange, "a drag of the window's edge"},
    {OwnersInput::kWorldChange, "a world change"},
    {OwnersInput::kChatOpened, "the chat opened"},
    {OwnersInput::kChatTyped, "part of a line typed"},
    {OwnersInput::kChatPasted, "a line pasted"},
    {OwnersInput::kChatEnter, "Enter"},
};

struct OwnersStepInput {
    OwnersInput input;
    // The screen opened, for kOpen.
    OverWorldScreen kind;
    bool operator==(const OwnersStepInput&) const = default;
};

std::string NameOf(const OwnersStepInput& step)
{
    if (step.input == OwnersInput::kOpen)
        return std::string("open the ") + OverWorldScreenName(step.kind);
    for (const OwnersInputRow& row : kOwnersInputs) {
        if (row.input == step.input)
            return row.name;
    }
    return "?";
}

// The parts of the HUD the player sees.
enum OwnersHudPart : uint8_t { kSeenBar = 1, kSeenInventory = 2, kSeenConsole = 4 };

// When a screen opens, as the player finds it, and what a second request does to one standing.
enum class Opening : uint8_t {
    // Whatever stands; a second request refills it in its place.
    kAlways,
    // Not while a modal screen stands: the request waits, as the pause menu's button takes no press.
    kNoModal,
    // Not while a modal screen stands unless the pause menu does, or one of its kind, which the
    // request refills in its place.
    kNoModalButPauseOrItsKind,
    // Not while a modal screen stands unless one of its kind does, which it refills in its place.
    kNoModalButItsKind,
    // The help and club rewards menus: as those two, but built anew, at the top.
    kGridNoModalButPause,
    kGridNoModal,
    // Not while the world select menu stands; a new one takes the old one's place at the top.
    kNoWorldSelect,
    // From the screen it is pressed on, which it takes the place of.
    kInPlaceOfTheNewest,
};

// What the test knows of each kind of screen, from the player's side.
struct OwnersKindRow {
    OverWorldScreen kind;
    // The entity the player sees.
    const char* entity;
    // It takes the presses below it: the pause menu's button and the menus the server asks for wait.
    bool modal;
    Opening opening;
    // For kInPlaceOfTheNewest: the screen it is opened from.
    OverWorldScreen from;
    // The HUD parts it takes away while it is the newest to have a word on them, and those it brings
    // back over the screens below it.
    uint8_t hides;
    uint8_t shows;
    // A world change, the world select menu and a lost connection close it.
    bool closedByWorldChange;
    bool closedByWorldSelect;
    // Its close ends the server's hide of the inventory and the console.
    bool closeClearsServerHides;
    // The named parts the player needs.
    std::vector<const char*> parts;
    // The part that covers the whole screen, laid out for its size ("" the screen itself; null none).
    const char* cover = nullptr;
};

constexpr uint8_t kSeenPanels = kSeenInventory | kSeenConsole;
constexpr uint8_t kSeenAll = kSeenBar | kSeenPanels;

const std::vector<OwnersKindRow>& OwnersKinds()
{
    using K = OverWorldScreen;
    using O = Opening;
    static const std::vector<OwnersKindRow> rows = {
        {K::kPauseMenu, "PauseMenu", true, O::kNoModal, K::kPauseMenu, kSeenPanels, 0, false, false, true,
         {"Options", "Back"}, ""},
        {K::kOptionsMenu, "OptionsMenu", false, O::kInPlaceOfTheNewest, K::kPauseMenu, kSeenPanels, 0, false, false,
         true, {"Back"}, ""},
        {K::kResolutionMenu, "ResolutionMenu", false, O::kInPlaceOfTheNewest, K::kOptionsMenu, kSeenPanels, 0, false,
         false, true, {"Back"}, "ResolutionBackground"},
        {K::kDataSharingMenu, "LegalSummaryMenu", false, O::kInPlaceOfTheNewest, K::kOptionsMenu, kSeenPanels, 0,
         false, false, true, {"BackGame", "ApplyGame"}, ""},
        {K::kDialog, "GenericDialog", true, O::kNoModal, K::kDialog, kSeenAll, 0, true, true, false, {}},
        {K::kTabbedStore, "StoreContainer", true, O::kNoModalButPauseOrItsKind, K::kTabbedStore, kSeenAll, 0, true,
         true, true, {"Back"}, "Darken"},
        {K::kClassicStore, "StoreContainer", true, O::kNoModalButItsKind, K::kClassicStore, kSeenPanels, 0, true, true,
         true, {"Back"}, "Darken"},
        {K::kHelpMenu, "HelpMenuContainer", true, O::kGridNoModalButPause, K::kHelpMenu, kSeenAll, 0, false, false,
         true, {"Select", "Back"}, "Darken"},
        {K::kClubRewardsMenu, "CorclubMenuContainer", true, O::kGridNoModal, K::kClubRewardsMenu, kSeenAll, 0, false,
         false, true, {"Select", "Back"}, "Darken"},
        {K::kCommunityHub, "CommunityHubContainer", true, O::kAlways, K::kCommunityHub, kSeenAll, 0, true, true, true,
         {"Back"}, "Darken"},
        {K::kTrade, "TradeGUI", false, O::kNoWorldSelect, K::kTrade, 0, 0, true, true, false, {}},
        {K::kItemPick, "ItemPick", false, O::kNoModal, K::kItemPick, 0, kSeenInventory, true, true, true, {"cancel"}},
        {K::kLogFilterMenu, "CustomLogFilterMenu", false, O::kAlways, K::kLogFilterMenu, kSeenPanels, 0, false, false,
         true, {"OK", "Cancel"}},
        {K::kWorldSelect, "WorldSelectMenu", false, O::kAlways, K::kWorldSelect, kSeenBar | kSeenInventory,
         kSeenConsole, true, false, false, {"Start", "Back"}, ""},
    };
    return rows;
}

// The panels its server showed close as soon as the connection is lost, before the next session shows
// anything (the player's own pause menu goes when the next session starts).
bool ClosesAtALostConnection(OverWorldScreen kind)
{
    using K = OverWorldScreen;
    constexpr K kinds[] = {K::kDialog,   K::kTabbedStore,     K::kClassicStore,
                           K::kHelpMenu, K::kClubRewardsMenu, K::kCommunityHub};
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

const OwnersKindRow& OwnersRowOf(OverWorldScreen kind)
{
    const std::vector<OwnersKindRow>& rows = OwnersKinds();
    return *std::find_if(rows.begin(), rows.end(), [kind](const OwnersKindRow& row) { return row.kind == kind; });
}

// The window: the first mode, or the display's size (full screen, the resolution menu's other line, or
// a drag to it).
constexpr WindowSize kOwnersDisplay{1366, 768};
constexpr WindowSize kOwnersFirstMode{1024, 768};

constexpr const char* kOwnersGridMarkup = "add_button|guide|Guide|interface/large/store_buttons.hxtex|Read me|0|0|\n"
                                          "set_description_text|Welcome|\n";
constexpr const char* kOwnersWorldSelectMarkup = "default|HOME\nadd_floater|START|0|0.5|3529161471\n";
constexpr const char* kOwnersPickerDialog = "add_label|big|`wA gift``|left|\nadd_item_picker|gift|Give|Pick an item to give|\n"
                                            "end_dialog|gift_dialog|Cancel|OK|\n";
constexpr int32_t kTraderNetID = 78;
constexpr const char* kPastedLine = "pasted words";

// What the player should find, by the inputs alone.
struct OwnersModel {
    // Bottom first, in the order they opened (a screen laid out anew keeps its place).
    std::vector<OverWorldScreen> standing;
    // The server's hide of the inventory and the console holds until its show, the close of a screen
    // whose close ends it, a world or a lost connection.
    bool serverHides = false;
    // The session was lost in the last input, or in one before it: a new logon came, the welcome.
    bool justReconnected = false;
    bool connectionLost = false;
    // The player left the session (the world select menu's back key): nothing stands, nothing comes.
    bool left = false;
    // A world stands with its player: the world select menu takes its place until the next one.
    bool inWorld = true;
    bool fullScreen = false;
    WindowSize window = kOwnersFirstMode;
    // The mode full screen off goes back to: the one chosen in the resolution menu, or the one a drag
    // out of full screen took.
    WindowSize saved = kOwnersFirstMode;
    // The chat's entry takes the player's keys; the last input was the player's Enter, which sends the
    // line (no chat line goes out by any other input).
    bool chatOpen = false;
    bool sendPressed = false;

    bool Stands(OverWorldScreen kind) const
    {
        return std::find(standing.begin(), standing.end(), kind) != standing.end();
    }
    bool Newest(OverWorldScreen kind) const { return !standing.empty() && standing.back() == kind; }
    bool AnyModal(bool butPause) const
    {
        return std::any_of(standing.begin(), standing.end(), [butPause](OverWorldScreen kind) {
            return OwnersRowOf(kind).modal && !(butPause && kind == OverWorldScreen::kPauseMenu);
        });
    }
    // What the player sees of the HUD: for each part, the newest screen that has a word on it decides;
    // the server's hide keeps the panels away.
    uint8_t SeenHud() const
    {
        uint8_t seen = kSeenAll;
        uint8_t decided = 0;
        for (auto kind = standing.rbegin(); kind != standing.rend(); ++kind) {
            const OwnersKindRow& row = OwnersRowOf(*kind);
            seen &= static_cast<uint8_t>(~(row.hides & ~decided));
            decided |= row.hides | row.shows;
        }
        if (serverHides)
            seen &= static_cast<uint8_t>(~kSeenPanels);
        // Without a world there is no bar and no inventory panel to show.
        if (!inWorld)
            seen &= static_cast<uint8_t>(~(kSeenBar | kSeenInventory));
        return seen;
    }
    void Close(OverWorldScreen kind)
    {
        const auto found = std::find(standing.begin(), standing.end(), kind);
        if (found == standing.end())
            return;
        standing.erase(found);
        if (OwnersRowOf(kind).closeClearsServerHides)
            serverHides = false;
    }
    void CloseWhere(bool (*closes)(const OwnersKindRow&))
    {
        std::vector<OverWorldScreen> closing;
        for (const OverWorldScreen kind : standing) {
            if (closes(OwnersRowOf(kind)))
                closing.push_back(kind);
        }
        for (const OverWorldScreen kind : closing)
            Close(kind);
    }
    // `from` closes, `to` standing in its place.
    void Replace(OverWorldScreen from, OverWorldScreen to)
    {
        std::replace(standing.begin(), standing.end(), from, to);
        if (OwnersRowOf(from).closeClearsServerHides)
            serverHides = false;
    }
    bool AnOptionsScreenStands() const
    {
        return Stands(OverWorldScreen::kOptionsMenu) || Stands(OverWorldScreen::kResolutionMenu) ||
               Stands(OverWorldScreen::kDataSharingMenu);
    }
    // A store of either kind stands: a request for either refills it.
    bool AStoreStands() const { return Stands(OverWorldScreen::kTabbedStore) || Stands(OverWorldScreen::kClassicStore); }
    void Open(OverWorldScreen kind)
    {
        const OwnersKindRow& row = OwnersRowOf(kind);
        const bool pause = Stands(OverWorldScreen::kPauseMenu);
        const bool itsKind = kind == OverWorldScreen::kTabbedStore || kind == OverWorldScreen::kClassicStore
                                 ? AStoreStands()
                                 : Stands(kind);
        bool toTheTop = false;
        switch (row.opening) {
        case Opening::kAlways: break;
        case Opening::kNoModal:
            if (AnyModal(false))
                return;
            break;
        case Opening::kNoModalButPauseOrItsKind:
            if (AnyModal(false) && !pause && !itsKind)
                return;
            break;
        case Opening::kNoModalButItsKind:
            if (AnyModal(false) && !itsKind)
                return;
            break;
        case Opening::kGridNoModalButPause:
            if (AnyModal(false) && !pause && !itsKind)
                return;
            toTheTop = true;
            break;
        case Opening::kGridNoModal:
            if (AnyModal(false) && !itsKind)
                return;
            toTheTop = true;
            break;
        case Opening::kNoWorldSelect:
            if (Stands(OverWorldScreen::kWorldSelect))
                return;
            toTheTop = true;
            break;
        case Opening::kInPlaceOfTheNewest:
            if (Newest(row.from))
                Replace(row.from, kind);
            return;
        }
        // The pause menu's button is on the bar, which the options and the menus they give their place
        // to cover whole.
        if (kind == OverWorldScreen::kPauseMenu && (!(SeenHud() & kSeenBar) || AnOptionsScreenStands()))
            return;
        // The world select menu ends the world and its menus.
        if (kind == OverWorldScreen::kWorldSelect) {
            CloseWhere([](const OwnersKindRow& r) { return r.closedByWorldSelect; });
            inWorld = false;
        }
        // The item picker comes with its dialog; the chat filter menu, drawn over the dialog, takes the
        // press on its picker.
        if (kind == OverWorldScreen::kItemPick) {
            standing.push_back(OverWorldScreen::kDialog);
            if (Stands(OverWorldScreen::kLogFilterMenu))
                return;
        }
        if (itsKind && toTheTop)
            standing.erase(std::find(standing.begin(), standing.end(), kind));
        else if (itsKind)
            return;
        standing.push_back(kind);
    }
    // The back key: the newest screen whose own Back answers it (the options, which close; the
    // resolution and data-sharing menus, which go back to them; the chat filter, which closes; the world
    // select menu, whose key leaves the session) answers it alone; else it answers a dialog (its picker
    // with it), or closes the pause menu, or opens it in a world.
    void BackKey()
    {
        using K = OverWorldScreen;
        if (Newest(K::kWorldSelect)) {
            standing.clear();
            left = true;
            return;
        }
        if (Newest(K::kResolutionMenu) || Newest(K::kDataSharingMenu)) {
            Replace(standing.back(), K::kOptionsMenu);
            return;
        }
        if (Newest(K::kOptionsMenu) || Newest(K::kLogFilterMenu)) {
            Close(standing.back());
            return;
        }
        if (Stands(K::kDialog)) {
            Close(K::kItemPick);
            Close(K::kDialog);
        } else if (Stands(K::kPauseMenu)) {
            Close(K::kPauseMenu);
        } else if (inWorld) {
            standing.push_back(K::kPauseMenu);
        }
    }
    void ToWindow(bool wide) { window = wide ? kOwnersDisplay : kOwnersFirstMode; }

    // The chat's button on the bar, as the pause menu's, where the console shows.
    bool BarTakesPresses() const { return (SeenHud() & kSeenBar) && !AnyModal(false) && !AnOptionsScreenStands() && inWorld; }
    bool ChatOpens() const { return BarTakesPresses() && (SeenHud() & kSeenConsole); }
    bool ChatTakesKeys() const { return chatOpen && (SeenHud() & kSeenConsole); }
    static bool EndsTheChat(const OwnersStepInput& step)
    {
        switch (step.input) {
        case OwnersInput::kOpen:
            return step.kind == OverWorldScreen::kOptionsMenu || step.kind == OverWorldScreen::kWorldSelect;
        case OwnersInput::kBackKey:
        case OwnersInput::kLostConnection:
        case OwnersInput::kChatEnter: return true;
        default: return false;
        }
    }

    void Take(const OwnersStepInput& step)
    {
        justReconnected = false;
        sendPressed = step.input == OwnersInput::kChatEnter;
        if (left)
            return;
        // The chat's entry keeps its focus and line under a screen that opens over it and through a new
        // window, taking the keys only where the console shows; the options (which close it), the world
        // select menu, a lost connection, Enter and the back key end its focus; the back key does nothing else
        // where the chat took the keys.
        const bool tookKeys = ChatTakesKeys();
        if (EndsTheChat(step))
            chatOpen = false;
        if (tookKeys && step.input == OwnersInput::kBackKey)
            return;
        switch (step.input) {
        case OwnersInput::kOpen: Open(step.kind); break;
        case OwnersInput::kOptionsFullScreen:
            fullScreen = !fullScreen;
            window = fullScreen ? kOwnersDisplay : saved;
            break;
        // The resolution menu offers the display's full screen and the first mode.
        case OwnersInput::kResolutionChosen:
            ToWindow(window == kOwnersFirstMode);
            saved = window;
            fullScreen = false;
            break;
        case OwnersInput::kResolutionCancel: Replace(OverWorldScreen::kResolutionMenu, OverWorldScreen::kOptionsMenu); break;
        case OwnersInput::kBackKey: BackKey(); break;
        case OwnersInput::kLostConnection: {
            // Every screen of the session closes; the next one enters its world with its welcome.
            standing.assign(1, OverWorldScreen::kDialog);
            inWorld = true;
            serverHides = false;
            justReconnected = true;
            connectionLost = true;
            break;
        }
        case OwnersInput::kServerHide: serverHides = true; break;
        case OwnersInput::kServerShow: serverHides = false; break;
        case OwnersInput::kDisplayChange:
            // Out of full screen to the first mode (saved so), or between the two sizes.
            if (fullScreen)
                saved = kOwnersFirstMode;
            ToWindow(!fullScreen && window == kOwnersFirstMode);
            fullScreen = false;
            break;
        case OwnersInput::kWorldChange:
            CloseWhere([](const OwnersKindRow& r) { return r.closedByWorldChange; });
            serverHides = false;
            inWorld = true;
            break;
        // A press the chat's button does not take (under a store or the options) leaves the chat as it
        // was; one it takes opens it where the console shows, and ends it where it does not.
        case OwnersInput::kChatOpened:
            if (BarTakesPresses())
                chatOpen = ChatOpens();
            break;
        case OwnersInput::kChatTyped:
        case OwnersInput::kChatPasted:
        case OwnersInput::kChatEnter: break;
        }
    }
};

std::ostream& operator<<(std::ostream& out, const OwnersModel& model)
{
    out << "standing:";
    for (const OverWorldScreen kind : model.standing)
        out << " " << OverWorldScreenName(kind);
    return out << "; server hides " << model.serverHides << ", window " << model.window.width << "x"
               << model.window.height << (model.fullScreen ? " full screen" : "") << (model.left ? ", left" : "");
}

class OwnersTableClient : public ScreensClient {
public:
    // Past the slides of a screen laid out anew a frame after the window's new size (the community
    // hub's Back slides in over 600 ms), and on while the inventory panel or the console still slides:
    // a reconnect that comes late, in a later step, may open its welcome in that step's last frames.
    // Then on until the parts of the screens stand still (a screen laid out anew slides its buttons in).
    void FramesBetweenSteps()
    {
        RunFor(900, 100);
        (void)RunUntilWithin([] { return !Sliding("ItemsParent") && !Sliding("ConsoleGrab"); }, 2000);
        std::vector<CL_Vec2<float>> last;
        (void)RunUntilWithin(
            [&last] {
                std::vector<CL_Vec2<float>> now = PartsOnScreen();
                const bool still = now == last;
                last = std::move(now);
                return still;
            },
            2000);
    }
    void Check(const OwnersModel& model)
    {
        RC_LOG() << "expected " << model << "\n";
        RC_ASSERT(OwnersMismatch(model) == std::string());
    }

    void Give(const OwnersStepInput& step)
    {
        m_logonsBefore = Logons();
        m_chatLinesBefore = ChatLinesSent();
        switch (step.input) {
        case OwnersInput::kOpen: Open(step.kind); break;
        case OwnersInput::kOptionsFullScreen: PressOn("OptionsMenu", "check_fullscreen"); break;
        case OwnersInput::kResolutionChosen: ChooseTheOtherMode(); break;
        case OwnersInput::kResolutionCancel: PressOn("ResolutionMenu", "Back"); break;
        case OwnersInput::kBackKey: ScreensClient::Give(ScreenInput::kBackKey); break;
        case OwnersInput::kLostConnection: {
            const size_t before = Logons();
            m_server.DropClient();
            // Once the client knows the connection lost, and past the screens' fades out, before the next
            // session shows anything (its reconnect waits two seconds at least).
            (void)RunUntilWithin(
                [] { return GetGameLogic()->GetSessionPlace().GetState() == SessionState::kReconnectDue; }, 10000);
            const auto kept = [] {
                std::string found;
                for (const OwnersKindRow& row : OwnersKinds()) {
                    if (ClosesAtALostConnection(row.kind) && Shown(row.kind))
                        found += std::string("the ") + OverWorldScreenName(row.kind) +
                                 " stood on after the connection was lost; ";
                }
                return found;
            };
            (void)RunUntilWithin([&] { return kept().empty(); }, 1000);
            m_keptAfterTheLoss = kept();
            (void)RunUntilWithin([&] { return Logons() > before; }, 60000);
            if (GetGameLogic() && GetGameLogic()->GetWorld())
                (void)RunUntilWithin([&] { return GetGameLogic()->GetLocalPlayer() != nullptr; }, 60000);
            break;
        }
        case OwnersInput::kServerHide: CallFromServer("OnHideMenusRequest", ""); break;
        case OwnersInput::kServerShow: CallFromServer("OnActivateMenusRequest", ""); break;
        case OwnersInput::kDisplayChange: ScreensClient::Give(ScreenInput::kDrag); break;
        case OwnersInput::kWorldChange: ScreensClient::Give(ScreenInput::kWorldChange); break;
        case OwnersInput::kChatOpened: OpenTheChat(); break;
        case OwnersInput::kChatTyped: TypeKeys("hello"); break;
        case OwnersInput::kChatPasted:
            m_system.Clipboard().SetText(kPastedLine);
            m_window.KeyDown(win::kVkControl);
            m_window.KeyDown('V');
            m_window.KeyUp('V');
            m_window.KeyUp(win::kVkControl);
            break;
        case OwnersInput::kChatEnter:
            m_window.KeyDown(win::kVkReturn);
            m_window.KeyUp(win::kVkReturn);
            break;
        }
    }

    std::string OwnersMismatch(const OwnersModel& model)
    {
        std::ostringstream out;
        // Out of the world (the player left) the screens are not the session's to close.
        if (const std::string kept = std::exchange(m_keptAfterTheLoss, std::string()); !model.left)
            out << kept;
        if (!model.connectionLost && Logons() != m_logonsBefore)
            out << "logged on again; ";
        if (model.justReconnected && Logons() == m_logonsBefore)
            out << "no new session within a minute; ";
        GameLogicComponent* logic = GetGameLogic();
        if (model.left || !logic || !logic->GetWorld() || !logic->GetLocalPlayer()) {
            if (Find("MENU"))
                out << "the bar shows out of the world; ";
            if (!model.left && !model.Stands(OverWorldScreen::kWorldSelect))
                out << "out of the world; ";
            if (model.left)
                return out.str();
        }
        ExpectStanding(model, out);
        ExpectTheHud(model, out);
        if (ChatTakesKeys() != model.ChatTakesKeys())
            out << "the chat's entry " << (ChatTakesKeys() ? "takes" : "does not take") << " the keys; ";
        const size_t lines = ChatLinesSent();
        if (lines > m_chatLinesBefore + (model.sendPressed ? 1 : 0))
            out << "a chat line went out without the player's send; ";
        const win::WindowRect client = m_window.GetClientRect();
        if (!(WindowSize{client.Width(), client.Height()} == model.window))
            out << "the window is " << client.Width() << "x" << client.Height() << "; ";
        if (GetScreenWidth() != model.window.width || GetScreenHeight() != model.window.height)
            out << "the screen is laid out for " << GetScreenWidth() << "x" << GetScreenHeight() << "; ";
        return out.str();
    }

private:
    // The entity of a kind of screen the player sees standing; null for none.
    static Entity* Shown(OverWorldScreen kind)
    {
        Entity* entity = Find(OwnersRowOf(kind).entity);
        if (!entity || (kind != OverWorldScreen::kTabbedStore && kind != OverWorldScreen::kClassicStore))
            return entity;
        const bool tabbed = entity->GetEntityByName("StoreMenuTabs") != nullptr;
        return tabbed == (kind == OverWorldScreen::kTabbedStore) ? entity : nullptr;
    }
    // Where every named part of every screen shown stands.
    static std::vector<CL_Vec2<float>> PartsOnScreen()
    {
        std::vector<CL_Vec2<float>> places;
        for (const OwnersKindRow& row : OwnersKinds()) {
            Entity* screen = Shown(row.kind);
            for (const char* name : screen ? row.parts : std::vector<const char*>{}) {
                if (Entity* part = screen->GetEntityByName(name))
                    places.push_back(GetScreenPositionEntity(part, {}));
            }
        }
        return places;
    }
    // Each kind stands exactly where the model has it, in the model's order among those drawn under
    // the same parent, each named part inside the window and the newest's taking presses.
    static void ExpectStanding(const OwnersModel& model, std::ostringstream& out)
    {
        for (const OwnersKindRow& row : OwnersKinds()) {
            const bool shown = Shown(row.kind) != nullptr;
            if (shown != model.Stands(row.kind))
                out << "the " << OverWorldScreenName(row.kind) << (shown ? " stands" : " is missing") << "; ";
        }
        std::map<const Entity*, std::vector<const Entity*>> byParent;
        for (const OverWorldScreen kind : model.standing) {
            const Entity* entity = Shown(kind);
            if (entity)
                byParent[entity->GetParent()].push_back(entity);
        }
        for (const auto& [parent, expected] : byParent) {
            std::vector<const Entity*> drawn;
            for (const Entity* child : parent->GetChildren()) {
                if (std::find(expected.begin(), expected.end(), child) != expected.end())
                    drawn.push_back(child);
            }
            if (drawn != expected)
                out << "the screens under " << parent->GetName() << " are drawn out of their order; ";
        }
        for (const OverWorldScreen kind : model.standing) {
            Entity* screen = Shown(kind);
            if (!screen)
                continue;
            if (const char* cover = OwnersRowOf(kind).cover) {
                Entity* part = *cover ? screen->GetEntityByName(cover) : screen;
                if (!part || GetSize2DEntity(part) != GetScreenSize())
                    out << OverWorldScreenName(kind) << " is not laid out for the screen's size; ";
            }
            for (const char* name : OwnersRowOf(kind).parts) {
                Entity* part = screen->GetEntityByName(name);
                if (!part)
                    out << OverWorldScreenName(kind) << "'s " << name << " is missing; ";
                else if (!Inside(part))
                    out << OverWorldScreenName(kind) << "'s " << name << " stands outside the window; ";
                else if (model.Newest(kind) && IsButtonDisabledEntity(part))
                    out << OverWorldScreenName(kind) << "'s " << name << " takes no presses; ";
            }
        }
    }
    static void ExpectTheHud(const OwnersModel& model, std::ostringstream& out)
    {
        const uint8_t seen = model.SeenHud();
        Entity* bar = Find("MENU");
        const bool barShown = bar && bar->GetVar("visible")->GetUint32() != 0;
        if (barShown != ((seen & kSeenBar) != 0))
            out << "the bar " << (barShown ? "shows" : "is missing") << "; ";
        Entity* panel = Find("ItemsParent");
        const bool panelShown = panel && GetPos2DEntity(panel).y < GetScreenHeightF();
        if (panelShown != ((seen & kSeenInventory) != 0))
            out << "the inventory panel " << (panelShown ? "shows" : "is missing") << "; ";
        Entity* console = Find("ConsoleGrab");
        const bool consoleShown = console && GetPos2DEntity(console).y > 0.0f;
        if (consoleShown != ((seen & kSeenConsole) != 0))
            out << "the console " << (consoleShown ? "shows" : "is missing") << "; ";
    }

    size_t m_logonsBefore = 0;
    // What the last lost connection left standing that closes with it.
    std::string m_keptAfterTheLoss;
    size_t m_chatLinesBefore = 0;
    size_t ChatLinesSent() const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().starts_with("action|input") ? 1 : 0;
        return count;
    }
    // The chat's entry has the keyboard and shows, over the console the player sees.
    static bool ChatTakesKeys()
    {
        Entity* entry = Find("ConsoleInputBox");
        EntityComponent* input = entry ? entry->GetComponentByName("InputTextRender") : nullptr;
        Entity* console = Find("ConsoleGrab");
        return input && input->GetVar("hasFocus")->GetUint32() != 0 && console && GetPos2DEntity(console).y > 0.0f;
    }
    // The chat button pressed until the chat's entry takes the keys, or twice.
    void OpenTheChat()
    {
        for (int press = 0; press < 2 && !ChatTakesKeys(); ++press) {
            PressWhenPressable("CHAT");
            RunFor(300, 100);
        }
    }
    // Each letter's key pressed and let go, a frame between, as the player types.
    void TypeKeys(const std::string& letters)
    {
        for (const char letter : letters) {
            const auto key = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(letter)));
            m_window.KeyDown(key);
            m_window.KeyUp(key);
            Frame(kFrameMs);
        }
    }
    size_t Logons() const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().starts_with("requestedName|") ? 1 : 0;
        return count;
    }
    void CallFromServer(const char* function, const std::string& text)
    {
        VariantList call;
        call.Get(0).SetString(function);
        call.Get(1).SetString(text);
        m_server.SendCall(call);
    }
    // Presses the named button once it stands and takes presses (none when it never does).
    void PressWhenPressable(const char* name)
    {
        const auto pressable = [name] {
            Entity* button = Find(name);
            return button && !IsButtonDisabledEntity(button);
        };
        if (RunUntilWithin(pressable, 1000))
            (void)Click(Find(name));
    }
    // The player's click on a part of a screen, where it stands on the screen (wheeled into view).
    void PressOn(const char* screen, const char* name)
    {
        Entity* holder = Find(screen);
        Entity* button = holder ? holder->GetEntityByName(name) : nullptr;
        if (!button || IsButtonDisabledEntity(button) || !WheelToShow(holder, button))
            return;
        if ((button = Find(screen) ? Find(screen)->GetEntityByName(name) : nullptr))
            (void)Click(button);
    }
    // The resolution menu's line of the mode not in use.
    void ChooseTheOtherMode()
    {
        Entity* menu = Find("ResolutionMenu");
        Entity* lines = menu ? menu->GetEntityByName("scroll_child") : nullptr;
        for (Entity* line : lines ? lines->GetChildren() : std::vector<Entity*>{}) {
            if (line->GetName() != "title" && !IsCheckboxChecked(line)) {
                (void)Click(line);
                return;
            }
        }
    }
    static bool Sliding(const char* name)
    {
        Entity* block = Find(name);
        return block && block->GetComponentByName("ic_pos2d") != nullptr;
    }
    bool RunUntilWithin(const std::function<bool()>& done, uint32_t ms)
    {
        for (uint32_t passed = 0; passed <= ms; passed += 100) {
            if (done())
                return true;
            Frame(100);
        }
        return false;
    }
    // Each kind as the player or the server opens it.
    void Open(OverWorldScreen kind)
    {
        switch (kind) {
        case OverWorldScreen::kPauseMenu: PressWhenPressable("MENU"); break;
        case OverWorldScreen::kOptionsMenu: PressOn("PauseMenu", "Options"); break;
        case OverWorldScreen::kResolutionMenu: PressOn("OptionsMenu", "ResolutionSettings"); break;
        case OverWorldScreen::kDataSharingMenu: PressOn("OptionsMenu", "dataSharing"); break;
        case OverWorldScreen::kDialog: CallFromServer("OnDialogRequest", kWalkDialog); break;
        case OverWorldScreen::kTabbedStore: CallFromServer("OnStoreRequest", testsupport::DemoStorePage("items")); break;
        case OverWorldScreen::kClassicStore: {
            std::string page = testsupport::DemoStorePage("items");
            if (const size_t tabs = page.find("enable_tabs|1"); tabs != std::string::npos)
                page.replace(tabs, 13, "enable_tabs|0");
            CallFromServer("OnStoreRequest", page);
            break;
        }
        case OverWorldScreen::kHelpMenu: CallFromServer("OnHelpRequest", kOwnersGridMarkup); break;
        case OverWorldScreen::kClubRewardsMenu: CallFromServer("OnCorclubRequest", kOwnersGridMarkup); break;
        case OverWorldScreen::kCommunityHub: CallFromServer("OnCommunityHubRequest", "community_hub_type|x\n"); break;
        case OverWorldScreen::kTrade: {
            testsupport::SendDemoSpawn(m_server, kTraderNetID, "Ann", 96.0f, testsupport::DemoSpawnY("START"), false);
            VariantList call;
            call.Get(0).SetString("OnStartTrade");
            call.Get(1).SetString("Ann");
            call.Get(2).SetInt32(kTraderNetID);
            m_server.SendCall(call);
            break;
        }
        case OverWorldScreen::kItemPick:
            CallFromServer("OnDialogRequest", kOwnersPickerDialog);
            PressWhenPressable("item_picker_gift");
            break;
        case OverWorldScreen::kLogFilterMenu: OpenCustomLogFilterMenu(); break;
        case OverWorldScreen::kWorldSelect: CallFromServer("OnRequestWorldSelectMenu", kOwnersWorldSelectMarkup); break;
        }
    }
};

std::vector<OwnersStepInput> AllOwnersInputs()
{
    std::vector<OwnersStepInput> inputs;
    for (const OverWorldScreen kind : AllOverWorldScreens())
        inputs.push_back({OwnersInput::kOpen, kind});
    for (const OwnersInputRow& row : kOwnersInputs)
        inputs.push_back({row.input, OverWorldScreen::kPauseMenu});
    return inputs;
}

// What the player presses on a screen is given where that screen is the newest, and not under the chat
// filter menu, whose darkening over every screen takes the player's presses. Returns whether the input
// presses on the newest screen.
bool PressesOnTheNewest(const OwnersStepInput& step)
{
    switch (step.input) {
    case OwnersInput::kOpen: return OwnersRowOf(step.kind).opening == Opening::kInPlaceOfTheNewest;
    case OwnersInput::kOptionsFullScreen:
    case OwnersInput::kResolutionChosen:
    case OwnersInput::kResolutionCancel:
    case OwnersInput::kChatTyped:
    case OwnersInput::kChatPasted:
    case OwnersInput::kChatEnter: return true;
    default: return false;
    }
}

bool IsGivenIn(const OwnersModel& model, const OwnersStepInput& step)
{
    const bool underTheFilter = model.Stands(OverWorldScreen::kLogFilterMenu);
    const auto newest = [&](OverWorldScreen kind) { return model.Newest(kind) && !model.left && !underTheFilter; };
    switch (step.input) {
    case OwnersInput::kOpen: {
        const OwnersKindRow& row = OwnersRowOf(step.kind);
        // A second screen of a kind that stands (the options again, from a pause menu opened over a
        // store over the options) is left out: the walk finds each kind by its name.
        if (row.opening == Opening::kInPlaceOfTheNewest)
            return newest(row.from) && !model.Stands(step.kind);
        // A store's request of the other kind while one stands is left out: it refills the standing
        // store, whose kind then changes only with its next layout.
        if (step.kind == OverWorldScreen::kTabbedStore || step.kind == OverWorldScreen::kClassicStore) {
            const OverWorldScreen other = step.kind == OverWorldScreen::kTabbedStore ? OverWorldScreen::kClassicStore
                                                                                     : OverWorldScreen::kTabbedStore;
            return !model.Stands(other);
        }
        return step.kind != OverWorldScreen::kPauseMenu || !underTheFilter;
    }
    case OwnersInput::kOptionsFullScreen: return newest(OverWorldScreen::kOptionsMenu);
    case OwnersInput::kResolutionChosen:
    case OwnersInput::kResolutionCancel: return newest(OverWorldScreen::kResolutionMenu);
    // The player types where the chat takes the keys (letters and Enter elsewhere are the game's keys);
    // the chat's button is on the bar, under the chat filter's darkening.
    case OwnersInput::kChatTyped:
    case OwnersInput::kChatPasted:
    case OwnersInput::kChatEnter: return model.ChatTakesKeys() && !model.left;
    case OwnersInput::kChatOpened: return !underTheFilter && !model.left;
    default: return true;
    }
}

// The inputs a walk may give where the model stands; the presses on the newest screen forty times as
// often, so that walks go on from the pause menu to the options and the menus they lead to (at fifteen,
// one run in five never chose a mode in the resolution menu, three presses deep).
constexpr size_t kPressWeight = 40;

// The player's presses on the bar's menu and chat buttons, a quarter as often: the walks of the
// sanitized build's share (five, and fifteen more to give a kind not yet given) reach the resolution
// menu's choices and the chat's typing too.
constexpr size_t kBarPressWeight = kPressWeight / 4;

std::vector<OwnersStepInput> OwnersInputsGivenIn(const OwnersModel& model)
{
    std::vector<OwnersStepInput> given;
    for (const OwnersStepInput& step : AllOwnersInputs()) {
        if (!IsGivenIn(model, step))
            continue;
        const bool onTheBar = step.input == OwnersInput::kChatOpened ||
                              (step.input == OwnersInput::kOpen && step.kind == OverWorldScreen::kPauseMenu);
        // The resolution menu, whose two choices are three presses deep, three times as often as the
        // options' other presses.
        const bool toTheResolutionMenu = step.input == OwnersInput::kOpen && step.kind == OverWorldScreen::kResolutionMenu;
        const size_t weight = toTheResolutionMenu        ? 3 * kPressWeight
                              : PressesOnTheNewest(step) ? kPressWeight
                              : onTheBar                 ? kBarPressWeight
                                                         : 1;
        given.insert(given.end(), weight, step);
    }
    return given;
}

class OwnersWalkInput : public testsupport::ClientStep<OwnersModel, OwnersTableClient> {
public:
    // Every kind dealt to the walks of every share where the model stands so that it may come, then the
    // walk's own draw by the weights.
    explicit OwnersWalkInput(const OwnersModel& model)
        : input(testsupport::DealtInput(rc::gen::elementOf(OwnersInputsGivenIn(model)), AllOwnersInputs(),
                                        [&model](const OwnersStepInput& each) {
                                            return IsGivenIn(model, each) ? NameOf(each) : std::string();
                                        }))
    {
    }

    // An input given where the walk stands, as a walk's first steps are.
    explicit OwnersWalkInput(OwnersStepInput given) : input(given) {}

    OwnersStepInput input;

    void checkPreconditions(const OwnersModel& model) const override { RC_PRE(IsGivenIn(model, input)); }
    void apply(OwnersModel& model) const override { model.Take(input); }
    void show(std::ostream& out) const override { out << NameOf(input); }

    static std::vector<std::string> AllKinds()
    {
        std::vector<std::string> kinds;
        for (const OwnersStepInput& step : AllOwnersInputs())
            kinds.push_back(NameOf(step));
        return kinds;
    }

    // The steps the walk makes its start with, by its place (testsupport::WalkStart).
    static rc::state::Commands<rc::state::Command<OwnersModel, OwnersTableClient>> FirstSteps()
    {
        rc::state::Commands<rc::state::Command<OwnersModel, OwnersTableClient>> steps;
        for (const OwnersStepInput& input : kOwnersStarts[testsupport::WalkStart(std::size(kOwnersStarts))])
            steps.push_back(std::make_shared<const OwnersWalkInput>(input));
        return steps;
    }

protected:
    std::string Kind() const override { return NameOf(input); }
    void Act(OwnersTableClient& client) const override { client.Give(input); }

private:
    // The starts of the walks: as entered, or past the kinds that lie three and four presses deep (the
    // resolution menu's choices, the options' full screen and the data-sharing menu, the chat's typing),
    // which a share's five walks would not reach by their own draws. Each share's walks take each in turn.
    static constexpr OwnersStepInput kPause{OwnersInput::kOpen, OverWorldScreen::kPauseMenu};
    static constexpr OwnersStepInput kOptions{OwnersInput::kOpen, OverWorldScreen::kOptionsMenu};
    static constexpr OwnersStepInput kResolution{OwnersInput::kOpen, OverWorldScreen::kResolutionMenu};
    static inline const std::vector<OwnersStepInput> kOwnersStarts[] = {
        {},
        {kPause, kOptions, kResolution, {OwnersInput::kResolutionChosen, OverWorldScreen::kPauseMenu}},
        {kPause, kOptions, kResolution, {OwnersInput::kResolutionCancel, OverWorldScreen::kPauseMenu}},
        {kPause, kOptions, {OwnersInput::kOptionsFullScreen, OverWorldScreen::kPauseMenu},
         {OwnersInput::kOpen, OverWorldScreen::kDataSharingMenu}},
        {{OwnersInput::kChatOpened, OverWorldScreen::kPauseMenu}, {OwnersInput::kChatTyped, OverWorldScreen::kPauseMenu},
         {OwnersInput::kChatPasted, OverWorldScreen::kPauseMenu}, {OwnersInput::kChatEnter, OverWorldScreen::kPauseMenu}},
    };
};

// Twenty-five walks of up to nine inputs after their start of up to four (a mean length of about nine in
// all), five in the sanitized build: the kinds that lie deep are given by the walks' starts, and the
// others dealt to the share's walks. A walk costs about 1 s optimised and some 2 s under the address
// sanitizer.
constexpr int kOwnersWalks = 25;
constexpr int kSanitizedOwnersShare = 5;
constexpr int kLongestOwnersWalk = 9;
constexpr size_t kShortestOwnersWalk = 4;

TEST(ScreensOverWorldWalkTest, WalksThroughTheOwnersTableShowWhatTheModelSays)
{
    testsupport::CheckWalks({.walks = kOwnersWalks,
                             .maxSteps = kLongestOwnersWalk,
                             .kinds = OwnersWalkInput::AllKinds(),
                             .leastGiven = 1,
                             .seedOffset = 3,
                             .sanitizedShare = kSanitizedOwnersShare},
                            [] {
                                OwnersTableClient client;
                                testsupport::WalkAtFullSize(OwnersModel{}, client, kLongestOwnersWalk,
                                                            rc::state::gen::execOneOfWithArgs<OwnersWalkInput>(),
                                                            kShortestOwnersWalk, OwnersWalkInput::FirstSteps(),
                                                            [&client] {
                                                                RC_ASSERT(static_cast<bool>(client.Enter()));
                                                                // A player old enough for the data-sharing menu.
                                                                GetApp()->SetPlayerAge(30);
                                                            });
                            });
}

}  // namespace

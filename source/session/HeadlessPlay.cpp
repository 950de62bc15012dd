// The self-playing headless run; see HeadlessPlay.h.
#include "source/session/HeadlessPlay.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"

#include <boost/signals2/connection.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Frames a server dialog's button stands still, pressable, before the run presses it, as a player
// reads the dialog first.
constexpr uint32_t kDialogReadingFrames = 30;

struct HeadlessPlayState {
    bool playing = false;
    uint32_t worldFrames = 0;
    uint32_t counted = 0;
    // The dialog being read, until it goes; each dialog is answered once, however it follows the one
    // before (a dialog that replaces another in the same frame is a dialog of its own).
    Entity* dialog = nullptr;
    boost::signals2::scoped_connection dialogWatch;
    // The button the run is about to press, by name, and the frames it has stood pressable. A button
    // that switches on or off starts the reading again.
    std::string candidate;
    uint32_t dialogFrames = 0;
    // The buttons pressed that left the dialog open (a claim that does nothing): the next is tried.
    std::vector<std::string> pressed;
    bool toldNoButton = false;
};

HeadlessPlayState& PlayState()
{
    static HeadlessPlayState state;
    return state;
}

void ForgetDialog(HeadlessPlayState& state)
{
    state.dialogWatch.disconnect();
    state.dialog = nullptr;
    state.candidate.clear();
    state.dialogFrames = 0;
    state.pressed.clear();
    state.toldNoButton = false;
}

void ReadDialog(HeadlessPlayState& state, Entity* dialog)
{
    ForgetDialog(state);
    state.dialog = dialog;
    state.dialogWatch = dialog->GetDeletionSignal().connect([](Entity*) { ForgetDialog(PlayState()); });
}

// A dialog's buttons of every kind are named "_button_" and the button's name (add_button, icon
// buttons, pressable panels) or "button_" and their part (end_dialog's Cancel and OK, the quick exit).
bool IsDialogButton(const Entity& entity)
{
    return StringStartsWith(entity.GetName(), "_button_") || StringStartsWith(entity.GetName(), "button_");
}

// What a player's click reaches: a button switched on and shown (a dialog's buttons open switched off
// for a moment, and an "off" button stays so).
bool TakesPresses(Entity& entity)
{
    EntityComponent* button = entity.GetComponentByName("Button2D");
    if (!button)
        return false;
    Variant* disabled = button->GetShared()->GetVarIfExists("disabled");
    Variant* visible = entity.GetShared()->GetVarIfExists("visible");
    return (!disabled || disabled->GetUint32() == 0) && (!visible || visible->GetUint32() != 0);
}

bool WasPressed(const HeadlessPlayState& state, const std::string& name)
{
    return std::find(state.pressed.begin(), state.pressed.end(), name) != state.pressed.end();
}

// The dialog's first button the run has not pressed yet, depth first (its content comes before the
// quick exit beside it): of those a player could press now, or of any.
Entity* FirstUnpressedButton(const HeadlessPlayState& state, Entity* entity, bool pressableNow)
{
    for (Entity* child : entity->GetChildren()) {
        if (IsDialogButton(*child) && (!pressableNow || TakesPresses(*child)) && !WasPressed(state, child->GetName()))
            return child;
        if (Entity* button = FirstUnpressedButton(state, child, pressableNow))
            return button;
    }
    return nullptr;
}

// Answers the open server dialog (over the world, over the world select menu, a battle's) with its
// first pressable button once that has stood its reading frames, and with the next should a press
// leave the dialog open; false when none is open.
bool AnswerOpenDialog(HeadlessPlayState& state)
{
    Entity* root = GetEntityRoot();
    Entity* dialog = root ? root->GetEntityByName("GenericDialog") : nullptr;
    if (!dialog)
        return false;
    if (dialog != state.dialog)
        ReadDialog(state, dialog);
    Entity* button = FirstUnpressedButton(state, dialog, true);
    const std::string name = button ? button->GetName() : std::string();
    if (name != state.candidate) {
        state.candidate = name;
        state.dialogFrames = 0;
    }
    if (++state.dialogFrames < kDialogReadingFrames)
        return true;
    state.dialogFrames = 0;
    if (!button) {
        // Buttons switched off for now may come on; a dialog with none left never answers.
        if (!state.toldNoButton && !FirstUnpressedButton(state, dialog, false)) {
            LogMessage("The open dialog has no button to answer it with");
            state.toldNoButton = true;
        }
        return true;
    }
    LogMessage("Answering the dialog with %s", name.c_str());
    state.pressed.push_back(name);
    state.candidate.clear();
    VariantList press;
    button->GetFunction("PerformClick")->Call(&press);
    return true;
}

}  // namespace

void SetHeadlessPlay(bool playing, uint32_t worldFrames)
{
    HeadlessPlayState& state = PlayState();
    ForgetDialog(state);
    state.playing = playing;
    state.worldFrames = worldFrames;
    state.counted = 0;
}

bool IsHeadlessPlay() { return PlayState().playing; }

void CountHeadlessPlayFrame(bool inWorld)
{
    HeadlessPlayState& state = PlayState();
    if (!state.playing)
        return;
    // The frames a dialog stands open do not count, so the last frame shows the world rather than
    // the dialog.
    if (AnswerOpenDialog(state) || !inWorld)
        return;
    if (state.worldFrames == 0 || state.counted >= state.worldFrames || ++state.counted < state.worldFrames)
        return;
    LogMessage("Played %u frames in the world", state.counted);
    if (App* app = GetExistingApp())
        app->RequestExit();
}

// The self-playing headless run; see HeadlessPlay.h.
#include "source/session/HeadlessPlay.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"

#include <boost/signals2/connection.hpp>

namespace {

// Frames a server dialog stays open before the run answers it, as a player reads it first.
constexpr uint32_t kDialogReadingFrames = 30;

struct HeadlessPlayState {
    bool playing = false;
    uint32_t worldFrames = 0;
    uint32_t counted = 0;
    // The dialog being read, until it goes; each dialog is answered once, however it follows the one
    // before (a dialog that replaces another in the same frame is a dialog of its own).
    Entity* dialog = nullptr;
    boost::signals2::scoped_connection dialogWatch;
    uint32_t dialogFrames = 0;
    bool answered = false;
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
    state.dialogFrames = 0;
    state.answered = false;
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

// The dialog's first button, depth first: its content comes before the quick exit beside it.
Entity* FirstDialogButton(Entity* entity)
{
    for (Entity* child : entity->GetChildren()) {
        if (IsDialogButton(*child))
            return child;
        if (Entity* button = FirstDialogButton(child))
            return button;
    }
    return nullptr;
}

void PressFirstButton(Entity* dialog)
{
    Entity* button = FirstDialogButton(dialog);
    if (!button) {
        LogMessage("The open dialog has no button to answer it with");
        return;
    }
    LogMessage("Answering the dialog with %s", button->GetName().c_str());
    VariantList press;
    press.Get(1).SetEntity(button);
    button->GetFunction("OnButtonSelected")->Call(&press);
}

// Answers the open server dialog (over the world, over the world select menu, a battle's) once it
// has stood its reading frames; false when none is open.
bool AnswerOpenDialog(HeadlessPlayState& state)
{
    Entity* root = GetEntityRoot();
    Entity* dialog = root ? root->GetEntityByName("GenericDialog") : nullptr;
    if (!dialog)
        return false;
    if (dialog != state.dialog)
        ReadDialog(state, dialog);
    if (!state.answered && ++state.dialogFrames >= kDialogReadingFrames) {
        state.answered = true;
        PressFirstButton(dialog);
    }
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

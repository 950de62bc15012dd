// The self-playing headless run; see HeadlessPlay.h.
#include "source/session/HeadlessPlay.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"

namespace {

// Frames a server dialog stays open before the run answers it, as a player reads it first.
constexpr uint32_t kDialogReadingFrames = 30;

struct HeadlessPlayState {
    bool playing = false;
    uint32_t worldFrames = 0;
    uint32_t counted = 0;
    uint32_t dialogFrames = 0;
};

HeadlessPlayState& PlayState()
{
    static HeadlessPlayState state;
    return state;
}

// The dialog's first button (its entities are named "_button_" and the button's name), depth first.
Entity* FirstDialogButton(Entity* entity)
{
    for (Entity* child : entity->GetChildren()) {
        if (StringStartsWith(child->GetName(), "_button_"))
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

}  // namespace

void SetHeadlessPlay(bool playing, uint32_t worldFrames)
{
    PlayState() = HeadlessPlayState{playing, worldFrames, 0, 0};
}

bool IsHeadlessPlay() { return PlayState().playing; }

void CountHeadlessPlayFrame(bool inWorld)
{
    HeadlessPlayState& state = PlayState();
    if (!state.playing || !inWorld)
        return;
    // A server dialog over the world is answered with its first button once read; the frames it
    // stands open do not count, so the last frame shows the world rather than the dialog.
    Entity* root = GetEntityRoot();
    if (Entity* dialog = root ? root->GetEntityByName("GenericDialog") : nullptr) {
        if (++state.dialogFrames == kDialogReadingFrames)
            PressFirstButton(dialog);
        return;
    }
    state.dialogFrames = 0;
    if (state.worldFrames == 0 || state.counted >= state.worldFrames || ++state.counted < state.worldFrames)
        return;
    LogMessage("Played %u frames in the world", state.counted);
    if (App* app = GetExistingApp())
        app->RequestExit();
}

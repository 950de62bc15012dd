// The player pick menu; see PlayerPickMenu.h.
#include "source/hud/PlayerPickMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/PickMenuParts.h"
#include "source/session/GameLogicComponent.h"

#include <boost/bind/bind.hpp>

namespace {

// Shows the player picker and turns one avatar touch into a dialog answer. A touch travels from
// the game logic's signal through the picker's "OnPlayerClicked" function to OnPlayerPickClicked,
// which closes the picker and submits. Cancel closes it too, but returns to the dialog without
// submitting.
constexpr uint32_t kPlayerPickSlideMs = 500;

void ForwardTouchToPlayerPick(Entity* picker, VariantList* list) { picker->GetFunction("OnPlayerClicked")->Call(list); }

}  // namespace

Entity* CreatePlayerPickMenu(Entity* parent, const std::string& varName)
{
    GameLogicComponent* logic = GetGameLogic();
    // Checked before anything is added, so a null return here leaves no part of a menu behind.
    if (!parent || !logic)
        return nullptr;
    Entity* picker = parent->AddEntity(new Entity("PlayerPick"));
    if (!picker)
        return nullptr;
    // Kept on the picker because the click handler is a plain function that gets only the touch's
    // list.
    picker->GetVar("varName")->SetString(varName);
    const float W = GetScreenWidthF();
    const float H = GetScreenHeightF();
    AddPickMenuCaption(picker, 0.5f * W, 0.2f * H, "Select a player");
    AddPickMenuCancelButton(picker, 0.5f * W, 0.8f * H, &OnPlayerPickCancel);
    // The connection ends with the picker.
    logic->AvatarTouchedSignal.connect(boost::bind(&ForwardTouchToPlayerPick, picker, boost::placeholders::_1));
    picker->GetFunction("OnPlayerClicked")->sig_function.connect(&OnPlayerPickClicked);
    SlideScreenEntity(picker, true, kPlayerPickSlideMs, 0);
    return picker;
}

void RemovePlayerPickMenu(Entity* picker) { SlideOutPickMenu(picker); }

void OnPlayerPickCancel(VariantList* list)
{
    Entity* button = LogPickMenuCancel(list);
    Entity* picker = button ? button->GetParent() : nullptr;
    if (!picker)
        return;
    RemovePlayerPickMenu(picker);
    // The picker is only sliding out at this point, so its parent can still be followed to the
    // dialog.
    ReturnFromSubMenu(FindPickerDialog(picker));
}

void OnPlayerPickClicked(VariantList* list)
{
    Entity* root = GetEntityRoot();
    Entity* picker = root ? root->GetEntityByName("PlayerPick") : nullptr;
    if (!picker)
        return;
    // Renamed by this call but not yet deleted, so the pointer, its parent and "varName" stay
    // readable below. A null list submits 0 as the value.
    RemovePlayerPickMenu(picker);
    SubmitPickerAnswer(FindPickerDialog(picker), picker->GetVar("varName")->GetString(),
                       list ? list->Get(0).GetInt32() : 0);
}

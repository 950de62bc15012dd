// The server's dialog request: a dialog opens on the GUI, or over the world select menu behind a
// darkening overlay (whose back key answers it), unless a modal menu is open already.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/GenericDialog.h"
#include "engine/gui/CustomInputComponent.h"
#include "source/hud/GameMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"

namespace {

constexpr uint32_t kDialogBackKey = 500000;

}  // namespace

void GameLogicComponent::OnDialogRequest(VariantList* list)
{
    if (GetScreensOverWorld().IsModalOpen()) {
        LogMessage("Ignoring dialog request");
        return;
    }
    Entity* root = GetEntityRoot();
    if (!root || !list)
        return;
    const std::string markup = list->Get(0).GetString();
    if (Entity* worldSelect = root->GetEntityByName("WorldSelectMenu")) {
        Entity* holder = worldSelect->AddEntity(new Entity("DialogParent"));
        // Refused by a full menu (logged there): no dialog, and the menu keeps its buttons.
        if (!holder)
            return;
        Entity* fader = CreateRectEntity(holder, CL_Vec2<float>(), GetScreenSize(), 0x000000FF, 0);
        if (fader) {
            fader->SetName("WorldFader");
            FadeInEntity(fader, false, 500, 0, 0.7f, TIMER_SYSTEM);
        }
        DisableAllButtonsEntity(worldSelect, true);
        // No game menu stands to answer the back key over the world select menu: the holder does, as
        // the game menu would, and goes with the dialog.
        if (CustomInputComponent* back = holder->AddComponent(MakeCustomInputComponent())) {
            back->GetFunction("OnActivated")->sig_function.connect(&OnGameMenuBack);
            back->GetVar("keycode")->SetUint32(kDialogBackKey);
        }
        CreateGenericDialog(holder, markup);
        return;
    }
    if (Entity* gui = root->GetEntityByName("GUI"))
        CreateGenericDialog(gui, markup);
}

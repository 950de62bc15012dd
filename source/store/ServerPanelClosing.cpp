// The shared closing of the store subsystem's panels; see ServerPanelClosing.h.
#include "source/store/ServerPanelClosing.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityInputState.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"

namespace {

constexpr float kClosedPanelHeight = 21.0f;
constexpr uint32_t kPanelShrinkMs = 450;
// Longer than the shrink by 50 ms, so the shrinking and fading, both 450 ms, run out before the
// container is deleted.
constexpr uint32_t kPanelDeleteMs = 500;
constexpr int32_t kActivityStateNone = 0;

}  // namespace

bool CloseServerPanel(Entity* panel, const char* closingName, std::initializer_list<const char*> fadedParts)
{
    // A null panel leaves all three pointers null, so the test below returns false before anything
    // has been changed.
    Entity* scrollChild = panel ? panel->GetEntityByName("scroll_child") : nullptr;
    Entity* scroll = scrollChild ? scrollChild->GetParent() : nullptr;
    Entity* container = panel ? panel->GetParent() : nullptr;
    if (!scroll || !container)
        return false;
    panel->SetName(closingName);
    // The present width is passed back in, so only the height shrinks, to 21.
    AnimateSizeEntity(panel, {GetSize2DEntity(panel).x, kClosedPanelHeight}, kPanelShrinkMs, 3, 0);
    AnimateSizeEntity(scroll, {GetSize2DEntity(scroll).x, kClosedPanelHeight}, kPanelShrinkMs, 3, 0);
    GameLogicComponent* logic = GetGameLogic();
    // Without game logic or a local player no state is sent, and the closing goes on.
    if (NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr)
        player->SendActivityState(kActivityStateNone);
    if (AudioManager* audio = GetAudioManager())
        audio->Play("audio/dialog_close.wav");
    DisableAllButtonsEntity(container, true);
    // Names are looked up under the container, so parts beside the panel can fade too; a name not
    // found is skipped.
    for (const char* name : fadedParts) {
        if (Entity* part = container->GetEntityByName(name))
            FadeOutAndKillEntity(part, true, kPanelShrinkMs, 0, TIMER_SYSTEM);
    }
    // Deletion is delayed, so the container still exists for the Close call that follows.
    GetMessageManager()->CallEntityFunction(container, kPanelDeleteMs, "OnDelete", nullptr, TIMER_SYSTEM);
    // Fading out, the panel stands no more: what it hid comes back.
    GetScreensOverWorld().Close(container);
    return true;
}

// The game logic's own server-callable functions: the tutorial states, the account name the server
// confirms, the way back to the world-select menu, a short text at the screen's centre, the trade
// status and the world view's zoom.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/FloatingTextLabel.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/LogonFlow.h"

#include <algorithm>
#include <cmath>

namespace {

// "OnZoomCamera"'s target that asks for the default (or remembered) zoom.
constexpr float kDefaultZoomRequest = 10000.0f;
constexpr uint32_t kZoomInterpolation = 1;
// The run ends at the target and the component goes (the engine's 1 would bounce back for ever).
constexpr uint32_t kZoomFinish = 0;
constexpr uint32_t kAdjustZoomMs = 400;

}  // namespace

void GameLogicComponent::OnFTUESetBeginingState(VariantList* list)
{
    ftueBeginningState = list && list->Get(0).GetUint32() != 0 ? 1 : 0;
}

void GameLogicComponent::OnFTUESetLastState(VariantList* list)
{
    ftueLastState = list && list->Get(0).GetUint32() != 0 ? 1 : 0;
}

void GameLogicComponent::OnBramIDChanged(VariantList* list)
{
    if (!list)
        return;
    m_hasAccountID = list->Get(0).GetUint32() != 0 ? 1 : 0;
    if (App* app = GetExistingApp(); app && m_hasAccountID)
        app->GetVar("tankid_name")->SetString(list->Get(1).GetString());
}

void GameLogicComponent::OnRequestWorldSelectMenu(VariantList* list)
{
    if (!m_sessionPlace.Takes(SessionInput::kShown)) {
        LogMessage("A world select menu that comes while the session is %s is not shown",
                   SessionStateName(m_sessionPlace.GetState()));
        return;
    }
    // The menu is built before the world goes: a menu its full parent refuses leaves the player in the
    // world, not in no world with no menu.
    Entity* root = GetEntityRoot();
    const Entity* built =
        CreateWorldSelectMenu(root ? root->GetEntityByName("GUI") : nullptr, list ? list->Get(0).GetString() : "");
    if (!root || !root->GetEntityByName("WorldSelectMenu")) {
        LogMessage("The world select menu could not be built; the world stays");
        return;
    }
    KillConnectMenu();
    DestroyWorld(false);
    RemoveTouchHandler();
    // What Start does depends on the tutorial state of the player, who has left with the world.
    if (built)
        RefreshWorldSelectStatus();
    m_sessionPlace.Take(SessionInput::kShown);
}

void GameLogicComponent::OnTextOverlay(VariantList* list)
{
    if (list)
        ShowFloatingTextLabel(GetScreenSize() * 0.5f, list->Get(0).GetString());
}

void GameLogicComponent::OnZoomCamera(VariantList* list)
{
    Entity* parent = GetParent();
    App* app = GetExistingApp();
    if (!list || !parent || !app)
        return;
    float zoom = list->Get(0).GetFloat();
    const uint32_t durationMs = list->Get(1).GetUint32();
    if (zoom == kDefaultZoomRequest) {
        const float saved = app->GetVar("rememberZoom")->GetUint32() != 0 ? app->GetVar("zoomSave")->GetFloat() : 0.0f;
        zoom = saved != 0.0f ? std::max(GetMinZoom(), saved) : GetDefaultZoom();
    }
    // A zoom that is no number, infinite or not above 0 would make the view infinite (or turn it
    // inside out): it is refused. Any other is held to the limits the player's own zoom keeps.
    if (!std::isfinite(zoom) || zoom <= 0.0f) {
        static ServerLogLimiter limiter("Camera zoom refused");
        if (limiter.Allow(uint64_t{0}, GetTick(TIMER_SYSTEM)))
            LogMessage("Camera zoom %f refused", zoom);
        return;
    }
    zoom = std::clamp(zoom, GetMinZoom(), GetMaxZoom());
    Variant* scale = parent->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    if (scale->GetVector2().x < GetMinZoom())
        scale->SetVector2({GetMinZoom(), GetMinZoom()});
    parent->RemoveComponentByName("ic_scale");
    // The engine's animations take a zero duration as "stop": no time to take means the zoom at once.
    if (durationMs == 0) {
        scale->SetVector2({zoom, zoom});
        return;
    }
    SetupInterpolateComponent(parent, "ic_scale", "scale2d", VariantFromVector2({zoom, zoom}), durationMs, 0,
                              kZoomInterpolation, kZoomFinish, GetTiming());
}

void GameLogicComponent::HoldZoomToLimits()
{
    Entity* parent = GetParent();
    if (!parent)
        return;
    const auto hold = [this](Variant* zoom) {
        const float now = zoom->GetVector2().x;
        const float held = std::clamp(now, GetMinZoom(), GetMaxZoom());
        if (held != now)
            zoom->SetVector2({held, held});
    };
    hold(parent->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f})));
    if (EntityComponent* zooming = parent->GetComponentByName("ic_scale"))
        hold(zooming->GetVar("target"));
}

void GameLogicComponent::AdjustZoom(float delta, bool immediate)
{
    Entity* parent = GetParent();
    App* app = GetExistingApp();
    if (!parent || !app)
        return;
    Variant* scale = parent->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    const float zoom = std::clamp(scale->GetVector2().x + delta, GetMinZoom(), GetMaxZoom());
    parent->RemoveComponentByName("ic_scale");
    if (immediate)
        scale->SetVector2({zoom, zoom});
    else
        SetupInterpolateComponent(parent, "ic_scale", "scale2d", VariantFromVector2({zoom, zoom}), kAdjustZoomMs, 0,
                                  kZoomInterpolation, kZoomFinish, GetTiming());
    app->GetVar("zoomSave")->SetFloat(zoom);
}

// The menu's world background; see MapBGComponent.h.
#include "source/hud/MapBGComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/GameTimer.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/util/ScreenUtils.h"
#include "source/backgrounds/Background_Default.h"

namespace {

// Draws and moves a Background_Default on behalf of the entity that the component is added to.
// OnAdd binds the entity's variables and connects Render and Update to its functions, so it has to
// run before either of them. The two keep separate drifts, both advanced by the frame factor:
// Render adds to the scroll, Update shifts the background's world rectangle. Without an app the
// factor is 1.
float MapBGFrameFactor()
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetGameTimer()->GetFrameFactor() : 1.0f;
}

}  // namespace

MapBGComponent::MapBGComponent() : m_pBackground(std::make_unique<Background_Default>())
{
    SetName("MapBGComponent");
}

// Defined here because the header only declares Background_Default, and unique_ptr needs the full
// type to delete it.
MapBGComponent::~MapBGComponent() = default;

void MapBGComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVar("pos2d");
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &MapBGComponent::Render);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &MapBGComponent::Update);
    // Outside a world: the screen's rectangle reaching a quarter below it, with 20 clouds.
    m_pBackground->SetScreenSize(GetScreenSize());
    m_pBackground->Reset(false);
}

void MapBGComponent::Render(VariantList* list)
{
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    // The scroll grows before it is used: from 2, with a factor of 1, an entity at x 10 and an
    // offset of 5, the background is drawn at 18.
    m_scroll += MapBGFrameFactor();
    m_pBackground->SetScreenSize(GetScreenSize());
    // The background drifts sideways only: the entity's height on the screen does not move it.
    m_pBackground->Render({m_pPos2d->GetVector2().x + offset.x + m_scroll, 0.0f}, 1.0f);
}

void MapBGComponent::Update(VariantList*)
{
    m_pBackground->Update();
    const float drift = MapBGFrameFactor();
    // Both edges move by the same amount, so the rectangle keeps its width.
    m_pBackground->m_worldRect.left += drift;
    m_pBackground->m_worldRect.right += drift;
}

std::unique_ptr<MapBGComponent> MakeMapBGComponent() { return std::make_unique<MapBGComponent>(); }

// The layer that draws the HUD indicators' arrows again above every menu and button: the component of
// the entity "OverlayIndicators" under the entity root, which it keeps last among its siblings so that
// menus made later are drawn under it from the next frame on. The game logic owns the manager.
#pragma once

#include "engine/core/EntityComponent.h"

class HudIndicatorManager;
class VariantList;

class RenderOverlayIndicatorsComponent : public EntityComponent {
public:
    RenderOverlayIndicatorsComponent() { SetName("RenderOverlayIndicators"); }
    ~RenderOverlayIndicatorsComponent() override = default;

    void OnAdd(Entity* entity) override;

    void SetManager(HudIndicatorManager* manager) { m_pManager = manager; }
    HudIndicatorManager* GetManager() const { return m_pManager; }

private:
    void Render(VariantList*);
    void Update(VariantList*);

    HudIndicatorManager* m_pManager = nullptr;
};

// The component of "OverlayIndicators" (found anywhere under the entity root, or made as the root's
// child), pointed at `manager`: a new game logic re-targets the existing layer instead of adding one.
RenderOverlayIndicatorsComponent* GetOrCreateOverlayIndicators(HudIndicatorManager* manager);

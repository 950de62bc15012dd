// The component of the entity "OverlayIndicators" that draws the HUD indicators of the manager it is
// given. The HUD builds its drawing; here it only keeps the manager.
#pragma once

#include "engine/core/EntityComponent.h"

class HudIndicatorManager;

class RenderOverlayIndicatorsComponent : public EntityComponent {
public:
    RenderOverlayIndicatorsComponent() { SetName("RenderOverlayIndicators"); }

    void SetManager(HudIndicatorManager* manager) { m_pManager = manager; }
    HudIndicatorManager* GetManager() const { return m_pManager; }

private:
    HudIndicatorManager* m_pManager = nullptr;
};

// Finds "OverlayIndicators" under the root entity with its component, or makes them, and points the
// component at `manager`.
void EnsureOverlayIndicators(HudIndicatorManager* manager);

// The anti-matter hammer (hand 9954).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Sparkles, a spinning glow while punching, a glow while airborne and bursts on landing, drawn over
// the hammer from "game/particles5.hxtex". Its timers are the record's hand-item fields
// m_antiMatterHammerValue (the blorb timer), m_ambuLanceValue (the sparkle timer) and
// m_antiMatterHammerFlag (airborne).
class AntiMatterHammerRenderObject : public CustomAnimatedRenderObject {
public:
    AntiMatterHammerRenderObject();

    void Init() override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool IsCustomAnimationVisible() override;

    void SpawnLandingBurst(float x, float y);
    void SpawnBlorb(float x, float y, float period);

    // The sheet of the hammer's own sprites; the hammer itself is drawn from the item's sheet.
    SurfaceAnim* m_customSurface = nullptr;
};

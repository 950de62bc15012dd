// The fox spirit: worn on the back (10426), an animated fox follows behind the avatar, three spirit
// flames hover around it while it punches, and trails and sparks follow its moves; as the
// transformation (10456, added to the avatar's objects while its transformation bit is set) the
// avatar's body becomes a small spirit sprite with the same fox, flames and particles. The
// per-avatar timers and flame states are the record's m_foxSpirit fields.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>

class SurfaceAnim;

class FoxSpiritRenderObject : public GenericAvatarRenderObject {
public:
    FoxSpiritRenderObject();

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The flames.
    SurfaceAnim* m_sparkTexture = nullptr;

private:
    // Loads the textures again while one is missing.
    void EnsureTextures();
};

class FoxSpiritTransformedRenderObject : public DefaultReplacementSpriteRenderObject {
public:
    FoxSpiritTransformedRenderObject();

    void Init() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The fox (m_pSurface holds the spirit sprite and the flames).
    SurfaceAnim* m_foxTexture = nullptr;

private:
    // Whether `sheet` is there to draw; a missing one is reported once.
    bool HasSheet(const SurfaceAnim* sheet);

    bool m_reportedMissingSheet = false;
};

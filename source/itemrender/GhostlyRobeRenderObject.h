// The ghostly robe (shirt 5088) and the giant falling shamrock (hand 9424). The robe turns the whole
// avatar a translucent grey, draws its body with six cloth strips that lean with the avatar's
// motion and keeps a mist on the shirt emitter; it is served only from protocol 33 on. The shamrock
// is held like a hand item and opens above the avatar as a parachute while it floats down, with a
// trail on the hand emitter.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ItemInfo;

class GhostlyRobeRenderObject : public AvatarRenderObject {
public:
    GhostlyRobeRenderObject();

    void Init() override;
    void Update() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    SurfaceAnim* m_pClothSurface = nullptr;
    // The served avatar's smoothed and target motion tilt for the draw in progress.
    float m_tilt = 0.0f;
    float m_tiltTarget = 0.0f;

private:
    // Loads the robe's sheets and takes its identity; false below protocol 33 or while the sheet is missing.
    bool Load();
};

class GiantFallingShamrockRenderObject : public GenericAvatarRenderObject {
public:
    GiantFallingShamrockRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    const ItemInfo* m_pRecord = nullptr;
};

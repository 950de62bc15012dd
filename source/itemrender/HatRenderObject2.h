// Small effect items on the generic object: a hat drawn behind the head with a sparkle above it
// (8486), a hat that swaps frame lists while punching with its punch effect (9348), a helm with a
// heart effect placed by the renderer's draw scale (9326), a chest locket whose golden wings show in
// the air with a pulse on every jump (9344), and a headgear that shows its dash cell (9948).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HatRenderObject2 : public GenericAvatarRenderObject {
public:
    HatRenderObject2();

    void Init() override;
    void Update() override;
    void RenderHat(float, float, int32_t, uint32_t, bool) override {}
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }
};

class HatWithPunchAnimationRenderObject : public GenericAvatarRenderObject {
public:
    HatWithPunchAnimationRenderObject(int32_t itemId, int32_t punchEffectId);

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    int32_t m_punchEffectId;
    int32_t m_activeFrameCount = 0;
    bool m_punching = false;
};

class HeartthrobHelmRenderObject : public GenericAvatarRenderObject {
public:
    explicit HeartthrobHelmRenderObject(int32_t itemId);

    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }
};

class HeartLocketRenderObject : public GenericAvatarRenderObject {
public:
    HeartLocketRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    int32_t m_pulseMS = 600;
    bool m_initDone = false;
    SurfaceAnim* m_wingSurface = nullptr;
};

class HermesHeadGearRenderObject : public GenericAvatarRenderObject {
public:
    HermesHeadGearRenderObject();

    void Update() override;
};

// The field mecha med kit (chest 10774), the finger gun (hand 11162), the fish frenzy (hand 9738) and
// the floating book (chest 8954).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// A chest kit drawn from two frame tables (behind the body from its extra sheet, in front from its
// own), puffing its effect (174) while state bit 0x200000 is set.
class FieldMechaMedKitRenderObject : public GenericAvatarRenderObject {
public:
    FieldMechaMedKitRenderObject();

    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    SurfaceAnim* m_extraTexture = nullptr;
};

// A finger gun whose punches with punch effect 222 show a muzzle flash, fading over 0.2 s, each at a
// new random turn.
class FingerGunRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_flashAngle = 0;
        float m_flashTimer = 0.0f;
    };

    FingerGunRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_flashTexture = nullptr;
    KeyframeCurve m_flashFade;
};

// A fish held in the hand that swims through six cells of row 8, and bites (4, 8) while punching.
class FishFrenzyRenderObject : public GenericAvatarRenderObject {
public:
    FishFrenzyRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool) override { m_pAvatarRenderData = d; }
};

// A book floating in front of the avatar with its pages turning (the record's frames) and a trail
// (269) on the chest emitter.
class FloatingHBookRenderObject : public GenericAvatarRenderObject {
public:
    FloatingHBookRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float, float, int32_t, uint32_t, bool, bool, bool) override {}
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    // Where the book floats for a layer drawn at (x, y).
    CL_Vec2<float> GetBookPosition(float x, float y) const;
};

// The party wagon (feet 10990) and the turtle blimp (hand 10998). The renderer draws the wagon's body
// with its own feet drawing; the object runs the wagon's exhaust while the avatar drives sideways and
// gives the punch code the muzzle at the wagon's front. The blimp floats in the pet layer with lights
// that fade in and out in a 2.5 s cycle, blinks its hand item to the same rhythm and flashes a shot
// for punch effect 206.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class PetRenderData;
class SurfaceAnim;

class TMNTPartyWagonRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_exhaustHandle{-1, 771};
    };

    TMNTPartyWagonRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
    CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class TurtleBlimpRenderObject : public GenericAvatarRenderObject {
public:
    // Seconds into the avatar's 2.5 s light cycle.
    struct State : AvROState {
        float m_lightTimer = 0.0f;
    };

    TurtleBlimpRenderObject();

    void Init() override;
    void Update() override;
    bool HasPet() override { return true; }
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // The lights' opacity (0..1) at the avatar's point of the cycle.
    float LightValue(AvatarRenderData* d) const;

    KeyframeCurve m_lightCurve;
    SurfaceAnim* m_pFxSurface9 = nullptr;

private:
    void DrawBlimp(AvatarRenderData& d, PetRenderData& pet, CL_Vec2<float> at);
};

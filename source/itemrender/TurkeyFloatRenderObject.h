// The turkey float (hand 11354): a balloon on three strings that floats 40 pixels above the pet it
// brings and sways behind the pet's motion, and a flame the avatar aims at the punch target for
// punch effect 236.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class TurkeyFloatRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_flameHandle{-1, 996};
        // The balloon's sideways sway (pixels, -16..16), its direction and speed, and the settle phase
        // (0 none, 1 at a moving end, 2 and 3 swinging back from the left or right end).
        float m_swayOffset = 0.0f;
        float m_swayTarget = 0.0f;
        uint8_t m_swayPhase = 0;
    };

    TurkeyFloatRenderObject();

    void Init() override;
    void Update() override;
    bool HasPet() override { return true; }
    bool WantsFrameHook() override { return true; }
    CL_Vec2<float> GetPetOffset(AvatarRenderData* d) override;
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void FrameHook(AvatarRenderData* d) override;
    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t punchEffect,
                 bool& handled) override;
    bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pBalloonSurface = nullptr;

private:
    void DrawBalloon(const AvatarRenderData& d, const State& s, CL_Vec2<float> at, bool mirror);
};

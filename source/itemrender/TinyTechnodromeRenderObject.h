// The tiny technodrome (hand 10996): a rolling fortress that follows its owner as a pet, a remote
// control in the hand whose light blinks while the owner punches, and a laser the fortress fires at
// the punch target for punch effect 238.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

class TinyTechnodromeRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();

        EmitterHandle m_laserHandle{-1, 1022};
        // The tick the blink's current segment began (-1: not blinking) and that segment.
        int32_t m_blinkStart = -1;
        int32_t m_blinkIndex = 0;
        // The laser sprite's cycle: its start, its opacity and turn, its length in ms.
        float m_laserStart = 0.0f;
        float m_laserAlpha = 1.0f;
        float m_laserAngle = 0.0f;
        float m_laserPeriod = 250.0f;
        KeyframeCurve m_laserAlphaCurve;
        KeyframeCurve m_laserAngleCurve;
        uint8_t m_laserState = 0;
    };

    TinyTechnodromeRenderObject();

    void Init() override;
    bool HasPet() override { return true; }
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t punchEffect,
                 bool& handled) override;
    bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem) override;
    CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_pPetSurface = nullptr;
    SurfaceAnim* m_pFxSurface = nullptr;

private:
    void FireLaser(AvatarRenderData& d);
    void RenderLaser(AvatarRenderData& d, uint32_t petColor, bool mirror);
};

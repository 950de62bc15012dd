// The steampunk clock (hand item 10714): a pocket watch in the front hand and a clock face above the
// head, whose hand ticks once a second while the avatar stands or walks and spins while it moves
// up or down, whose dial cycles through four faces, and whose two glow pulses swell as the avatar
// starts to rise and shrink while it falls.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

class SteampunkClockRenderObject : public GenericAvatarRenderObject {
public:
    // Each wearer's clock; it starts at zero and is never reset.
    struct State : AvROState {
        int32_t m_clockDialFrame = 0;
        // Degrees, never wrapped.
        float m_clockHandAngle = 0.0f;
        uint32_t m_clockStepTick = 0;
        float m_clockRiseScale = 0.0f;
        bool m_clockRiseActive = false;
        uint32_t m_clockRiseColor = 0;
        // A rising pulse ran during the current vertical movement.
        bool m_clockRiseLatched = false;
        float m_clockFallScale = 0.0f;
        bool m_clockFallActive = false;
        uint32_t m_clockFallColor = 0;
    };

    SteampunkClockRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool ReplacesDefaultLayer(int32_t slot) override { return slot == kClockHandSlot; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_dialFrames;
    SurfaceAnim* m_pDialSurface = nullptr;
    SurfaceAnim* m_pSparkSurface = nullptr;
    SurfaceAnim* m_pPuffSurface = nullptr;
    float m_puffMaxScale = 1.75f;
    float m_puffMinScale = 0.7f;
    int32_t m_puffLifetimeMS = 3000;
    int32_t m_puffOffsetY = -4;
    std::vector<CL_Vec2<int32_t>> m_puffFrames;
    float m_pulseHigh = 1.5f;
    float m_pulseLow = 1.0f;
    float m_pulseFallStart = 1.5f;

private:
    static constexpr int32_t kClockHandSlot = 5;

    void DrawPuffs(AvatarRenderData& d, CL_Vec2<float> seat);
};

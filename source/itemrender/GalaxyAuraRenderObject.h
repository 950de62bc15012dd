// The galaxy aura (back 9408): four glow layers and the far half of twenty orbiting stars behind the
// avatar, two wave layers and the near half in front, breathing on a 6 s period, with two particle
// effects. Everything is a function of the tick and of the star table the object draws once, so all
// wearers animate in step.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

struct GalaxyStar {
    float m_radiusX = 0.0f;
    float m_radiusY = 0.0f;
    int32_t m_orbitMS = 1;
    int32_t m_spinMS = 1;
    // Where on its orbit the star starts, 0..1.
    float m_phase = 0.0f;
    float m_scaleBase = 0.4f;
    float m_scaleSwing = 0.2f;
    uint32_t m_color = 0xFFFFFFFF;
    int32_t m_cellX = 8;
    int32_t m_cellY = 13;
};

class GalaxyAuraRenderObject : public AvatarRenderObject {
public:
    // One breathing layer: `copies` copies staggered in phase, each growing from scale a to b, turning
    // from r0 to r1 degrees and fading in and out along a sine over the period.
    struct Layer {
        bool wave = false;
        CL_Vec2<int32_t> cell;
        int32_t copies = 1;
        float phaseOffset = 0.0f;
        CL_Vec2<float> baseScale;
        float scaleFrom = 1.0f;
        float scaleTo = 1.0f;
        int32_t peakAlpha = 255;
        float rotationFrom = 0.0f;
        float rotationTo = 0.0f;
    };

    // The avatar's mist emitter; its handle is also the record's m_galaxyAuraPoints entry that the
    // clothing effects move with the avatar, and an empty one there whenever the aura holds no mist.
    struct State : AvROState {
        EmitterHandle m_mist;
    };

    GalaxyAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    // The aura's centre: the transform's point, on the seat or bed tile's centre line while seated or
    // asleep on a listed bed.
    CL_Vec2<float> GetCenter() const;
    void DrawLayer(const Layer& layer, CL_Vec2<float> center);
    void DrawStars(CL_Vec2<float> center, bool behind);

    SurfaceAnim* m_waveSurface = nullptr;
    SurfaceAnim* m_starSurface = nullptr;
    int32_t m_waveAlpha = 255;
    CL_Vec2<float> m_glowScale{102.0f, 51.0f};
    CL_Vec2<float> m_waveScale{77.0f, 102.0f};
    std::vector<GalaxyStar> m_stars;
};

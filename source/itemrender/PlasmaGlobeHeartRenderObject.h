// The plasma globe heart shirt (10810): the shirt with a pulsing glow, a heart globe before the chest
// with two turning aura layers behind the avatar and a flashing spark in front, and four emitters
// (idle, walking, punching, aimed at the punched tile). The server picks one of three styles per
// avatar, at once or with a 5 s cross-fade.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class AvatarRenderData;

struct PlasmaGlobeHeartData : AvROState {
    // The four emitters.
    EmitterHandle m_idleEmitter;
    EmitterHandle m_walkEmitter;
    EmitterHandle m_punchEmitter;
    EmitterHandle m_targetEmitter;
    // The style fade's start; the style itself is the avatar's record's (the server writes it).
    uint32_t m_heartFadeStartTick = 0;
    float m_heartAuraAngle1 = 0.0f;
    float m_heartAuraAngle2 = 0.0f;
    bool m_heartAuraRerolled = false;
    float m_heartSparkAngle = 0.0f;
    // Milliseconds to the spark's next flash, and the glow's triangle wave in ms.
    float m_heartSparkCountdown = 0.0f;
    float m_heartGlowValue = 0.0f;
    bool m_heartGlowRising = false;
};

class PlasmaGlobeHeartRenderObject : public GenericAvatarRenderObject {
public:
    PlasmaGlobeHeartRenderObject();

    void Init() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool OnEquipNewItem(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<PlasmaGlobeHeartData> GetState(AvatarRenderData* d) const;
    // The globe's point on the avatar (or its seat or bed).
    static CL_Vec2<float> HeartAnchor(const AvatarRenderData& d);
    // The colour of `style` with alpha int(weight x 255); white for a style without one.
    static uint32_t StyleColor(int32_t style, float weight);

    SurfaceAnim* m_pGlobeSurface = nullptr;
    SurfaceAnim* m_pGlowSurface = nullptr;
    CL_Vec2<int32_t> m_shirtCell{5, 1};
    std::vector<CL_Vec2<int32_t>> m_sparkFrames;
    std::vector<CL_Vec2<int32_t>> m_auraFrames;
    std::vector<CL_Vec2<int32_t>> m_glowFrames;

private:
    // The weights of the previous style (0 outside a fade) and of the current one.
    struct StyleWeights {
        float previous = 0.0f;
        float current = 1.0f;
    };
    static StyleWeights FadeWeights(const AvatarRenderData& d, const PlasmaGlobeHeartData& state);
    static void AdvanceStyleFade(AvatarRenderData& d, PlasmaGlobeHeartData& state);
    static float GlowWave(PlasmaGlobeHeartData& state);
    static float SparkFlash(PlasmaGlobeHeartData& state);
    // `rotation` is taken before the aura's cycle may reroll the angles.
    void DrawHeartAura(const AvatarRenderData& d, PlasmaGlobeHeartData& state, int32_t style, float weight,
                       float rotation);
    void DrawHeartSpark(const AvatarRenderData& d, const PlasmaGlobeHeartData& state, int32_t style, float alpha);
    ParticleEmitter* KeepHeartEmitter(const AvatarRenderData& d, int32_t effect, EmitterHandle& handle, bool on,
                                      CL_Vec2<float> offset) const;
};

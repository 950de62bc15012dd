// The nose shoes (feet 7950), the ambulance (hand 11076) and the star aura (back 11352).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/ServerLogThrottle.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// Shoes drawn by the object itself: two foot cells and a nose cell that turns toward the punch
// target. The avatar sits one pixel lower, and the feet-slot emitter sits 15 pixels ahead of the
// arm, where punch effect 113 shoots from.
class AdditionalNoesShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit AdditionalNoesShoesRenderObject(int32_t itemId);

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    // The arm's base point of `p` (10 pixels ahead, 11 up, at `scale`); with `rotate`, `length` pixels
    // further along `angle`.
    static CL_Vec2<float> PointAhead(const AvatarRenderData* d, CL_Vec2<float> p, bool facingLeft,
                                     CL_Vec2<float> scale, bool rotate, float angle, float length);

private:
    // A missing sheet would log on every drawing of every wearer: once a second is enough.
    ServerLogThrottle m_missingSheetLog{1000};
};

// A hand item in two layers: the light of the second pulses by a slow curve while idle and a fast
// one while punching, on the phase clock m_ambuLanceValue of the record.
class AmbuLanceRenderObject : public GenericAvatarRenderObject {
public:
    AmbuLanceRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    KeyframeCurve m_idleCurve;
    KeyframeCurve m_punchCurve;
};

// An aura from the item's extra texture behind the avatar: an 18-step cell cycle, a glow that pulses
// for 800 ms after punching starts, a pair of flashes at take-off and a managed emitter of 982.
class AmericanAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_cellIndex = 0;
        uint32_t m_glowStart = 0;
        uint32_t m_flashStart = 0;
        float m_glowAlpha = 0.0f;
        uint8_t m_glowActive = 0;
        uint8_t m_flashActive = 0;
        EmitterHandle m_handle{-1, 982};
        uint8_t m_wasPunching = 0;
        uint8_t m_wasAirborne = 0;
        int32_t m_flashFrame = 0;
        int32_t m_flashRow = 0;
    };

    AmericanAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    void StartFlash(bool on);
    void StartGlow(bool on);
    void DrawFlash(float x, float y, uint32_t color);
};

// Three items held at the hand or worn near it: the launchers (hand 10442 and 10800), the zodiac
// ring (hand 11158) and the yin-yang pendant (10132).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// A held launcher that bobs with the walk, recoils while punching and is held level in the aiming
// pose; variant 1 (10800) is held at -112 degrees and upside down while punching.
class LauncherRenderObject : public GenericAvatarRenderObject {
public:
    explicit LauncherRenderObject(int32_t itemId);

    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    // Back arm strictly between -40 and -20 degrees and front arm strictly between -5 and 15.
    bool IsAimPose() const;

    // 0 for 10442, 1 for 10800.
    int32_t m_variant = 0;
};

// The arm, a ring spinning at the hand and two emitters there; a figure drawn for a world tile shows
// a still ring.
class ZoadiacRingRenderObject : public GenericAvatarRenderObject {
public:
    struct state : AvROState {
        EmitterHandle m_handHandleA{-1, 861};
        EmitterHandle m_handHandleB{-1, 863};
        float m_ringAngle = 0.0f;
    };

    ZoadiacRingRenderObject();

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<state> GetState(AvatarRenderData* d) const;
    bool IsRingActive() const;
    // Where the front hand is: seven pixels along the front arm from the shoulder.
    CL_Vec2<float> GetHandPoint(const AvatarRenderData& d) const;
    void DrawStillRing(float x, float y);
    void DrawSpinningRing(state& s, uint32_t color);

    SurfaceAnim* m_pRingSurface = nullptr;
};

// Draws nothing of its own: two kinds of emitters around the avatar on timers that run faster while
// it moves.
class YingYangPendantRenderObject : public CustomAnimatedRenderObject {
public:
    // The two timers, in seconds since each one's last emitter.
    struct State : AvROState {
        float m_pendantTimerA = 0.0f;
        float m_pendantTimerB = 0.0f;
    };

    YingYangPendantRenderObject();

    void Init() override;
    void Update() override;
    bool IsCustomAnimationVisible() override;

    // Counts `timer` up to `interval`, then starts one emitter of `effectType` just behind the pendant
    // (its life halved when `halve`) and starts counting again.
    void SpawnTimed(float interval, float& timer, int32_t effectType, bool halve);
};

// The launcher object of 10442 or 10800, owned by the caller; null for any other id.
AvatarRenderObject* CreateLauncherRenderObject(int32_t itemId);

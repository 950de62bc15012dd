// Two staffs held in the hand. The staff of smores (hand 11248) holds the front arm at -45 degrees
// and runs two emitters at its tip while punching with punch effect 226. The staff of deepest
// winter (entry 10406) swings the arms while punching, starts short bursts at its tip at fixed
// intervals, and plays its own effect on a tile the avatar hits in place of the built-in ones.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class StaffOfSmoresRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_staffHandle{-1, 897};
        EmitterHandle m_aimHandle{-1, 899};
    };

    StaffOfSmoresRenderObject();

    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class StaffOfDeepestWinterRenderObject : public CustomAnimatedRenderObject {
public:
    struct State : AvROState {
        // Seconds since the last punch burst and the last idle burst.
        float m_itemTimerA = 0.0f;
        float m_itemTimerB = 0.0f;
    };

    StaffOfDeepestWinterRenderObject();

    void Init() override;
    bool IsCustomAnimationVisible() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool WantsTileHit() override { return true; }
    void OnTileHit(Tile* tile, AvatarRenderData* d) override;
    bool ConsumesTileHit() override { return true; }
    // The two-emitter effect on a hit tile.
    void PlayTileHitEffect(Tile* tile);

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pParticleSheet = nullptr;
    std::vector<int32_t> m_idleBurstTypes{569};
    std::vector<int32_t> m_punchBurstTypes{570, 571};

private:
    // When `timer` has reached `interval` seconds, one emitter of each type at `point`; else the
    // timer runs on.
    void Bursts(CL_Vec2<float> point, float interval, const std::vector<int32_t>& types, float& timer);
};

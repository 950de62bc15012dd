// The staff of deepest winter (entry 10406).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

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

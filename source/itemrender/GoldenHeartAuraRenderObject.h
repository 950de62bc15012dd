// The golden heart aura (back 10644): a pulsing heart with expanding rings and turning sparks above the head
// fed by particles that fly to it.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GoldenHeartAuraRenderObject : public GenericAvatarRenderObject {
public:
    // The heart's rings and sparks and its emitters' next starts, per avatar.
    struct State : AvROState {
        struct Ring {
            int32_t index = 0;
            uint32_t startMs = 0;
            uint32_t lastMs = 0;
        };
        struct Spark {
            int32_t index = 0;
            float angle = 0.0f;
        };
        std::array<Ring, 4> m_rings{};
        std::array<Spark, 4> m_sparks{};
        std::array<uint32_t, 3> m_sparkDeadlines{};
        uint32_t m_coreDeadline = 0;
        // The rings and sparks got their first random cells and times.
        bool m_seeded = false;
    };

    GoldenHeartAuraRenderObject();

    void Init() override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The rings start a quarter of their growth apart, with random cells and spark angles.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // The ring's size now: from the smallest to the largest over its growth time.
    float RingSize(const State::Ring& ring, uint32_t now) const;

    SurfaceAnim* m_pSparkleSurface = nullptr;
    std::vector<ItemCell> m_coreFrames;
    std::vector<ItemCell> m_ringFrames;
    std::vector<ItemCell> m_sparkFrames;
    float m_maxScale = 1.75f;
    float m_minScale = 0.7f;
    int32_t m_expandMS = 3000;
    std::vector<int32_t> m_sparkPeriods;
    int32_t m_corePeriod = 200;
    int32_t m_lift = -4;
    int32_t m_coreFramePeriod = 100;

private:
    // One cell of `cells` 24 pixels above the heart's anchor, moved by its side shift.
    void DrawHeartCell(const std::vector<ItemCell>& cells, int32_t index, float size, float alpha, float rotation,
                       CL_Vec2<float> anchor, float shift);
};

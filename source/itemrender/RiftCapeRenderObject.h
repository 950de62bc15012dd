// The rift cape (back 10424): a cape whose two looks the server sets for each avatar ("OnRiftCape"),
// each with its cape and trim colours, a wrap that closes around a standing avatar (and opens while
// it moves, if the look says so) and one of three auras; the cape can alternate between its looks
// through a portal. The looks come from the avatar's server values; which look shows, the
// alternation clock and the wrap's timing are kept per avatar in the class's State.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct RiftCapeSettings;

class RiftCapeRenderObject : public CustomAnimatedRenderObject {
public:
    struct State : AvROState {
        // The look shown (0 or 1).
        int32_t m_look = 0;
        // Seconds gathered towards the next alternation.
        float m_alternateClock = 0.0f;
        // When the current portal began, and whether the look still flips in it.
        uint32_t m_switchTick = 0;
        uint8_t m_switchPending = 0;
        // The last tick the avatar moved while the wrap opens with movement.
        uint32_t m_lastMoveTick = 0;
    };

    static constexpr int32_t kBeamEffect = 592;
    static constexpr int32_t kTrailEffect = 593;

    explicit RiftCapeRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool IsCustomAnimationVisible() override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    CL_Vec2<int32_t> m_cellOpen{0, 0};
    CL_Vec2<int32_t> m_cellClosing{4, 0};
    CL_Vec2<int32_t> m_cellClosed{5, 0};
    CL_Vec2<int32_t> m_cellClosingFront{5, 2};
    CL_Vec2<int32_t> m_cellRising{2, 2};
    CL_Vec2<int32_t> m_cellTrim{4, 1};
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
    std::vector<CL_Vec2<int32_t>> m_portalFrames;
    std::array<std::vector<CL_Vec2<int32_t>>, 3> m_auraFrames;
    std::array<CL_Vec2<float>, 3> m_auraOffsets{{{0.0f, 8.0f}, {0.0f, 8.0f}, {0.0f, -8.0f}}};
    std::vector<CL_Vec2<int32_t>> m_sparkleFrames;
    std::vector<CL_Vec2<int32_t>> m_trailFrames;
    SurfaceAnim* m_pCapeSurface = nullptr;
    SurfaceAnim* m_pLargeSurface = nullptr;
    SurfaceAnim* m_pSmallSurface = nullptr;

private:
    // Whether the wrap covers the avatar now (the closed front half and no hand item).
    bool WrapCovers(const AvatarRenderData& d, const RiftCapeSettings& s, const State& state) const;
};

// Neptune's chariot (feet 11012): a two-half chariot the avatar rides, pulled by six sea animals
// drawn from item 11010's sheet in two rows, with reins from the chariot to the first animal and
// from animal to animal. The chariot glows on a five-second cycle, one random pair of animals idles
// while it stands, a wake runs behind it while it moves, it splashes on landing and foam plays in
// front of it; in the air the arms are held up. Per avatar it uses the record's chariot timer
// (m_neptunesChariotValue), the tick it shares with the surfboard (m_goAnywhereSurfboardTick), the
// idle pair (m_neptunesChariotData) and the jump tick (m_lastJumpTick).
#pragma once

#include "avatar/DefaultVehicleRenderObject.h"
#include "itemrender/kit/KeyframeTrack.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

class NeptunesChariotRenderObject : public DefaultVehicleRenderObject {
public:
    using ReinSegment = std::array<CL_Vec2<float>, 2>;

    NeptunesChariotRenderObject();

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void AdjustAirborneArms(AvatarRenderData* d, float& backTarget, float& turnStep, float& frontTarget) override;

    void DrawCars(const std::vector<CL_Vec2<float>>& positions, uint32_t color, bool facingLeft) override;
    void DrawVehicleBody(float x, float y, float frontOffset, float backOffset, float yOffset, bool facingLeft,
                         uint32_t color) override;
    void DrawLeash(const std::vector<CL_Vec2<float>>& positions, float x, float y, uint32_t color,
                   bool facingLeft) override;

    // The reins in world pixels, in drawing order (animal 1 to the chariot, then 0 to 1, 3 to 0, 2
    // to 3, 5 to 2, 4 to 5), each from the animal's attach point to the previous end.
    std::vector<ReinSegment> GetReinSegments(const std::vector<CL_Vec2<float>>& positions, float x, float y,
                                             bool facingLeft) const;

    SurfaceAnim* m_pFoamSurface = nullptr;
    std::vector<CL_Vec2<int32_t>> m_pairChoices;
    // The overlay's alpha over the cycle's seconds.
    KeyframeTrack<float> m_glowCurve;
    // 0 while the chariot's body is drawn, 1 while its overlay is (the overlay's column offset).
    int32_t m_bodyPass = 0;

private:
    // Every three seconds of standing, a pair other than the last (or none) starts to idle.
    void ChooseIdlePair(AvatarRenderData& d);
};

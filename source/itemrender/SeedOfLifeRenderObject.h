// The Seed of Life set: the whip of truth (hand item 4778) worn with one of the extra items 5162 to
// 5170. The registry's combination of the whip with the extra item picks the whip piece; the extra
// items 5168 and 5170 add a flame that circles the avatar.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/OrbitSet.h"

#include <cstdint>

class SurfaceAnim;

// The whip drawn in both hand layers with the avatar's arms, in place of the hand item's own.
class SeedOfLifeWhipOfTruth_1 : public AvatarRenderObject {
public:
    SeedOfLifeWhipOfTruth_1();

    void Init() override;
    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

protected:
    // Loads the set's sheets and names the whip once the server serves the sets.
    virtual void LoadWhenServed();
};

// The whip with a back piece drawn behind the avatar.
class SeedOfLifeWhipOfTruth_2 : public SeedOfLifeWhipOfTruth_1 {
public:
    SeedOfLifeWhipOfTruth_2();

    void RenderBehind(float x, float y, uint32_t tint) override;

    SurfaceAnim* m_pBackSurface = nullptr;

protected:
    void LoadWhenServed() override;
};

// A small flame circling the avatar, its two cells flickering on the system clock.
class SeedOfLifeOrbitFlame : public OrbitingPieceRenderObject {
public:
    SeedOfLifeOrbitFlame();

protected:
    OrbitSprite Sprite() const override;
};

// Feet items with walking effects. The full pants shoes (feet 8018, 9034) draw both feet as two
// stacked cells of the item's sheet in place of the feet layer: a standing cell, the walk frames
// while moving on the ground, and the stuck pose of the second list for 100 ms after the avatar was
// stopped on a sticky block, with dust (effect 221) kicked up while walking. The go-anywhere
// surfboard (feet 9648) rides under the feet: jump frames in the air, landing frames and a splash
// (effect 36) on touching down, then the ride loop, a spray in front and the arms swinging for
// balance while it runs over flat ground. Its landing bookkeeping is in the record's working fields.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;
struct SurfboardStrip;

class FullPantsShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit FullPantsShoesRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
};

class GoAnywhereSurfboardRenderObject : public GenericAvatarRenderObject {
public:
    GoAnywhereSurfboardRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t passColor) override;
    void RenderFront(float x, float y, uint32_t passColor) override;

    float m_swingAmplitude = 20.0f;
    float m_backArmBase = 270.0f;
    float m_frontArmBase = 90.0f;
    SurfaceAnim* m_pSpraySurface = nullptr;
    SurfaceAnim* m_pBoardSurface = nullptr;

private:
    // One frame of `strip` of `sheet` at the avatar's position; a strip that plays once starts at
    // `startTick`.
    void DrawBoardFrame(SurfaceAnim* sheet, const SurfboardStrip& strip, uint32_t passColor, uint32_t startTick) const;
};

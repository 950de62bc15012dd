// The go-anywhere surfboard (feet 9648).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;
struct SurfboardStrip;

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

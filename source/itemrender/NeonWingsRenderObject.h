// The neon wings (back 10172).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

// Neon wings: a pair of wings that flap through their air cells in the air and twitch through a
// long ground sequence, with a chase of glow lights while the avatar stands still. An air jump
// the avatar was granted (its tick in the record's m_neonWingsValue) flashes for 1000 ms and
// sparkles for 300 ms; a ready air jump shows a small glow in the air. A black pass draws the
// wings in front of the avatar, any other pass behind it.
class NeonWingsRenderObject : public CustomAnimatedRenderObject {
public:
    NeonWingsRenderObject();

    void Init() override;
    void Update() override;
    bool IsCustomAnimationVisible() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    void DrawWings(float x, float y, uint32_t color);

    std::vector<CL_Vec2<int32_t>> m_airFrames;
    std::vector<CL_Vec2<int32_t>> m_groundFrames;
    SurfaceAnim* m_pGlowSurface = nullptr;
    std::vector<CL_Vec2<int32_t>> m_glowFrames;
};

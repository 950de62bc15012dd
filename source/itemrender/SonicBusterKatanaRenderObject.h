// The sonic buster katana (11118).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SonicBusterKatanaRenderObject : public GenericAvatarRenderObject {
public:
    SonicBusterKatanaRenderObject();

    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    // Both sheets are raw pointers, null until something assigns them; the class declares no
    // destructor, so destroying the object frees neither sheet.
    SurfaceAnim* m_pAuraSurface = nullptr;
    SurfaceAnim* m_pBladeSurface = nullptr;
};

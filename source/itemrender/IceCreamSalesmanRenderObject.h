// The ice cream salesman's cone (11052).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;

// A cone in the back hand and a cart bell before the body, both cells of the item's sheet, besides
// the item's own cell in the front hand (which stays away while the item visuals are suppressed).
class IceCreamSalesmanRenderObject : public GenericAvatarRenderObject {
public:
    IceCreamSalesmanRenderObject();

    void Init() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    SurfaceAnim* m_pSheetSurface = nullptr;
};

// The mighty tiger mount (6338).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

// A mount whose two feet rows follow a ride list and a punch list from the item data, with a
// second sheet's cell in front of the avatar.
class MightyTigerRenderObject : public GenericAvatarRenderObject {
public:
    explicit MightyTigerRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    std::vector<CL_Vec2<int32_t>> m_rideFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_pFrontSurface = nullptr;

private:
    const std::vector<CL_Vec2<int32_t>>& CurrentList() const;
};

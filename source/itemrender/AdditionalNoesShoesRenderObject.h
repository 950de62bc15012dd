// The nose shoes (feet 7950).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/ServerLogThrottle.h"
#include "itemrender/kit/KeyframeCurve.h"

#include <cstdint>

// Shoes drawn by the object itself: two foot cells and a nose cell that turns toward the punch
// target. The avatar sits one pixel lower, and the feet-slot emitter sits 15 pixels ahead of the
// arm, where punch effect 113 shoots from.
class AdditionalNoesShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit AdditionalNoesShoesRenderObject(int32_t itemId);

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    // The arm's base point of `p` (10 pixels ahead, 11 up, at `scale`); with `rotate`, `length` pixels
    // further along `angle`.
    static CL_Vec2<float> PointAhead(const AvatarRenderData* d, CL_Vec2<float> p, bool facingLeft,
                                     CL_Vec2<float> scale, bool rotate, float angle, float length);

private:
    // A missing sheet would log on every drawing of every wearer: once a second is enough.
    ServerLogThrottle m_missingSheetLog{1000};
};

/*
 * Answers both effect queries of the dragon from one table. FindLook turns the avatar's
 * m_dragonMode into a row or null, and each getter picks its pair from that row or returns a
 * default vector.
 */
#include "avatar/DaylightDragonRenderObject.h"

#include "avatar/AvatarRenderData.h"

#include <array>

namespace {

// The effect values of each dragon look, by look.
struct DragonEffectValues {
    CL_Vec2<int32_t> punch;
    CL_Vec2<int32_t> hit;
};
constexpr std::array<DragonEffectValues, 3> kDragonLooks{{
    {{0, 2}, {3, 2}},  // sunny
    {{1, 2}, {5, 2}},  // sunset
    {{2, 2}, {7, 2}},  // night
}};

const DragonEffectValues* FindLook(const AvatarRenderData* d)
{
    // The sign is tested before the cast to size_t, so -1 cannot become a huge index. Modes 0 to 2
    // have a row; 3 already gives null.
    if (!d || d->m_dragonMode < 0 || d->m_dragonMode >= static_cast<int32_t>(kDragonLooks.size()))
        return nullptr;
    return &kDragonLooks[static_cast<size_t>(d->m_dragonMode)];
}

}  // namespace

CL_Vec2<int32_t> DaylightDragonRenderObject::GetEffectParams() const
{
    const DragonEffectValues* look = FindLook(m_pAvatarRenderData);
    return look ? look->hit : CL_Vec2<int32_t>();
}

CL_Vec2<int32_t> DaylightDragonRenderObject::GetPunchEffectParams() const
{
    const DragonEffectValues* look = FindLook(m_pAvatarRenderData);
    return look ? look->punch : CL_Vec2<int32_t>();
}

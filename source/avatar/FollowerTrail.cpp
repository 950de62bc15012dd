// The companion point that trails an avatar; see FollowerTrail.h.
#include "avatar/FollowerTrail.h"

#include "avatar/AvatarRenderData.h"

#include "engine/util/MathUtils.h"

#include <algorithm>

// The 20 entries match the default of m_capacity, so the object works without a call to Init.
FollowerTrail::FollowerTrail() : m_history(20) {}

void FollowerTrail::Init(int32_t capacity)
{
    m_capacity = std::max(capacity, 0);
    // A zero count makes the trail fill anew; entries that survive the resize are overwritten
    // while it fills.
    m_count = 0;
    m_history.resize(static_cast<size_t>(m_capacity));
}

CL_Vec2<float> FollowerTrail::OffsetPoint(const AvatarRenderData* owner) const
{
    const float s = owner->m_facingLeft ? -1.0f : 1.0f;
    // With m_offset.x at 6 and the owner at x 100, the point is 90 facing right and 110 facing
    // left.
    return {(m_offset.x - 16) * s + owner->m_pos.x, m_offset.y + owner->m_pos.y};
}

CL_Vec2<float> FollowerTrail::GetAnchor(const AvatarRenderData* owner, bool useOffset) const
{
    return useOffset ? OffsetPoint(owner) : owner->m_pos;
}

void FollowerTrail::Push(const AvatarRenderData* owner)
{
    if (m_capacity <= 0)
        return;
    if (m_count < m_capacity)
        ++m_count;
    // Moves the entries one place forward, which puts the oldest last; in a full history the write
    // below replaces it.
    std::rotate(m_history.begin(), m_history.begin() + 1, m_history.end());
    const CL_Vec2<float> at = OffsetPoint(owner);
    m_history[static_cast<size_t>(m_count - 1)] = {at.x, at.y, owner->m_velocity.x, owner->m_velocity.y,
                                                   owner->m_onGround, owner->m_facingLeft};
}

void FollowerTrail::Reset(CL_Vec2<float> point, uint8_t facing)
{
    if (m_count >= m_capacity)
        return;
    for (PetTrailPoint& entry : m_history)
        entry = {point.x, point.y, 0, 0, 1, facing};
    m_pos = point;
}

void FollowerTrail::Update(const AvatarRenderData* owner, CL_Vec2<float> anchor, uint8_t facing)
{
    Push(owner);
    // With a capacity of 20 the first 19 updates end here. A capacity of 0 ends here too and
    // leaves m_pos alone, since Reset returns at once.
    if (m_count < m_capacity || m_capacity <= 0) {
        Reset(anchor, facing);
        return;
    }
    const PetTrailPoint& newest = m_history[static_cast<size_t>(m_count - 1)];
    const PetTrailPoint& oldest = m_history.front();
    const CL_Vec2<float> target{Lerp(newest.x, oldest.x, m_blend.x), Lerp(newest.y, oldest.y, m_blend.y)};
    MoveTowards(&m_pos.x, target.x, m_speed.x * owner->m_frameDelta);
    MoveTowards(&m_pos.y, target.y, m_speed.y * owner->m_frameDelta);
    const CL_Vec2<float> oldestPoint{oldest.x, oldest.y};
    // Measured from the oldest entry even when m_blend aims nearer to the newest.
    if (m_pos.Distance(oldestPoint) > static_cast<float>(m_snapDistance))
        m_pos = oldestPoint;
}

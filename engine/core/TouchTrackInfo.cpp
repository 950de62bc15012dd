// Per-finger tracking record of the application base.
#include "engine/core/TouchTrackInfo.h"

#include <cmath>

// Keeps one touch's state: SetPos shifts the current position into the last one and sums the
// absolute travel on each axis, while a release clears positions and travel but leaves both
// handled marks and their entities as they stand.
void TouchTrackInfo::SetIsDown(bool down)
{
    if (!down) {
        m_pos = kNoPosition;
        m_lastPos = kNoPosition;
        m_distanceMoved = {0.0f, 0.0f};
    }
    m_bIsDown = down;
}

void TouchTrackInfo::SetPos(const CL_Vec2<float>& pos)
{
    m_lastPos = m_pos;
    m_pos = pos;
    if (m_lastPos == kNoPosition)
        return;
    // Back-and-forth movement adds up: 5 right and then 5 left gives 10, not 0.
    m_distanceMoved.x += std::fabs(m_pos.x - m_lastPos.x);
    m_distanceMoved.y += std::fabs(m_pos.y - m_lastPos.y);
}

void TouchTrackInfo::MarkHandled(bool handled, Entity* entity)
{
    m_bHandled = handled;
    m_pEntityThatHandledIt = entity;
}

void TouchTrackInfo::SetPreHandled(bool preHandled, Entity* entity)
{
    m_bPreHandled = preHandled;
    m_pEntityThatPreHandledIt = entity;
}

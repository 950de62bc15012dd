// What the application knows about one finger (or mouse button): whether it is down, where it is,
// how far it travelled since it went down, and which entity claimed it.
#pragma once

#include "engine/core/CL_Vec2.h"

class Entity;

class TouchTrackInfo {
public:
    bool IsDown() const { return m_bIsDown; }
    // Releasing also forgets the position and the distance travelled.
    void SetIsDown(bool down);

    const CL_Vec2<float>& GetPos() const { return m_pos; }
    const CL_Vec2<float>& GetLastPos() const { return m_lastPos; }
    const CL_Vec2<float>& GetDistanceMoved() const { return m_distanceMoved; }
    // The first position after a release, where the last position is still (-1, -1), adds no
    // distance.
    void SetPos(const CL_Vec2<float>& pos);

    bool WasHandled() const { return m_bHandled; }
    Entity* GetEntityThatHandledIt() const { return m_pEntityThatHandledIt; }
    void MarkHandled(bool handled, Entity* entity);

    bool WasPreHandled() const { return m_bPreHandled; }
    Entity* GetEntityThatPreHandledIt() const { return m_pEntityThatPreHandledIt; }
    void SetPreHandled(bool preHandled, Entity* entity);

private:
    static constexpr CL_Vec2<float> kNoPosition{-1.0f, -1.0f};

    bool m_bHandled = false;
    bool m_bPreHandled = false;
    bool m_bIsDown = false;
    CL_Vec2<float> m_pos = kNoPosition;
    CL_Vec2<float> m_lastPos = kNoPosition;
    CL_Vec2<float> m_distanceMoved{0.0f, 0.0f};
    Entity* m_pEntityThatHandledIt = nullptr;
    Entity* m_pEntityThatPreHandledIt = nullptr;
};

// Whether the last mouse event (the wheel) was claimed, and by which entity.
#pragma once

class Entity;

struct MouseInputTrackInfo {
    bool m_bHandled = false;
    bool m_bSecondFlag = false;
    Entity* m_pEntityThatHandledIt = nullptr;

    void MarkHandled(bool handled, Entity* entity)
    {
        m_bHandled = handled;
        m_pEntityThatHandledIt = entity;
    }
    void Clear() { *this = MouseInputTrackInfo(); }
};

// A companion point that follows an avatar a little behind: it records the avatar's recent positions
// in a history of chosen length and moves after that history at its own speed per axis. Item visuals
// keep one in their per-avatar state, set it up once and update it once a frame. Game thread only.
#pragma once

#include "avatar/PetRenderData.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class AvatarRenderData;

class FollowerTrail {
public:
    FollowerTrail();

    // A history of `capacity` entries, none of them recorded yet.
    void Init(int32_t capacity);
    // With `useOffset`, the owner's position moved by the offset (x mirrored by the owner's facing);
    // else the owner's position.
    CL_Vec2<float> GetAnchor(const AvatarRenderData* owner, bool useOffset) const;
    // Records the owner's current state as the newest entry.
    void Push(const AvatarRenderData* owner);
    // While the history is filling: every entry and the companion become `point`. Nothing once full.
    void Reset(CL_Vec2<float> point, uint8_t facing);
    // One frame: record the owner, then sit on `anchor` while the history fills, else move toward the
    // point between the newest and oldest entries that `m_blend` picks.
    void Update(const AvatarRenderData* owner, CL_Vec2<float> anchor, uint8_t facing);

    // Oldest first.
    std::vector<PetTrailPoint> m_history;
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_offset;
    // Pixels a second per axis.
    CL_Vec2<float> m_speed{350.0f, 350.0f};
    // Farther than this from the oldest entry, the companion jumps there.
    int32_t m_snapDistance = 64;
    int32_t m_capacity = 20;
    int32_t m_count = 0;
    // Per axis: 0 aims at the newest entry, 1 at the oldest.
    CL_Vec2<float> m_blend{1.0f, 1.0f};

private:
    CL_Vec2<float> OffsetPoint(const AvatarRenderData* owner) const;
};

// One simple non-player character of the world NPC list: a ghost that chases a point, a thrown
// object that burns out, a fireball, a fire trail, a pusher or a sprite creature. The server owns
// it; the client moves it toward the target the server gave.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class FieldMover;

// The bytes of one NPC in the list blob.
inline constexpr int kWorldNpcRecordSize = 30;

// Kinds with rules of their own.
inline constexpr uint32_t kNpcFireTrail = 3;
inline constexpr uint32_t kNpcPusher = 5;
inline constexpr uint32_t kNpcFireball = 8;
inline constexpr uint32_t kNpcCreature718 = 9;
inline constexpr uint32_t kNpcSlobby = 11;
inline constexpr uint32_t kNpcCreature7368 = 14;
inline constexpr uint32_t kNpcFireball2 = 15;

struct WorldNpc {
    // The local player's punch at `point`: whether this NPC takes it; a hit is reported to the
    // server. Needs a local player.
    bool TryHit(CL_Vec2<float> point) const;
    // The NPC's kWorldNpcRecordSize bytes of the list blob, in the mover's direction: kind and id
    // (a byte each), position, target, state, timer and speed.
    void Serialize(FieldMover& f);

    uint8_t npcID = 0;
    uint32_t kind = 0;  // 0 = free slot
    CL_Vec2<float> pos;
    CL_Vec2<float> target;
    int32_t state = 0;
    int32_t timer = 0;
    float speed = 0.0f;
    float accumulator = 0.0f;
    uint8_t flip = 0;
};

// The chaser kinds are IsGhostNpcType's and the thrown-object kinds IsItemNpcType's (ItemPredicates.h).

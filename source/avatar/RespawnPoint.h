// Where an avatar comes back after dying: the top-left corner of its checkpoint while that tile
// still shows a checkpoint, else of the world's main door; (0, 0) outside a world.
#pragma once

#include "engine/core/CL_Vec2.h"

class NetAvatar;

// Null `owner` (an avatar drawn outside the session) has no checkpoint, so the door is used.
CL_Vec2<float> GetRespawnPoint(const NetAvatar* owner);

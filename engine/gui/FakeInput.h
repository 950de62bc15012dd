// Simulated input for any entity's touch path: buttons pressed by keys, scripted clicks. Simulated
// events use finger 11, the last of the application's touch records.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class Entity;

inline constexpr uint32_t kSimulatedFinger = 11;

// An input event (click start 0, click end 1, ...) at `position`: with no delay it reaches
// "OnInput" of the entity and all its descendants at once (finger 11's record is first set down,
// unclaimed, at the position); with a delay only the entity's own "OnInput", later.
void SendFakeInputMessageEntity(Entity* entity, int32_t messageType, CL_Vec2<float> position, uint32_t delayMs);

// A click start and then a click end at the entity's own "pos2d".
void FakeClickEntity(Entity* entity, uint32_t delayMs);

// The background of a background id: the class of each id with its constructor argument, and the
// settings some ids read from world tiles after creation (and again when the id is asked for while
// shown). The world renderer makes its backgrounds through MakeWorldBackground.
#pragma once

#include <cstdint>
#include <memory>

class Background;
class IWorldBackground;
class World;

// Ids below 1 or above 53, and the ids without a class of their own, make the Default background.
std::unique_ptr<IWorldBackground> MakeWorldBackground(int32_t id, World* world);

// The id's after-creation step (`again` false) or its re-selection step (`again` true); nothing for
// the ids without one (the mascot's settings come from WorldRenderer::ApplyMascotSettings). `world`
// may be null.
void ApplyBackgroundSettings(Background& background, int32_t id, World* world, bool again);

// The mascot id without the world lock's settings word shows the Default background as id 0.
int32_t ResolveMascotBackgroundId(int32_t id, const World* world);

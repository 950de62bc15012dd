/*
 * Spawns a flake in or around a rectangle and moves it until it leaves, when Update respawns it by
 * the edge ReentryEdge reports.
 */
#include "source/backgrounds/Snowflake.h"

#include "engine/util/RandomUtils.h"
#include "source/backgrounds/EdgeSpawn.h"

void Snowflake::Spawn(const CL_Rect<float>& rect, int side)
{
    int edge = RandomRangeInt(0, 4);
    rotation = RandomRangeFloat(0.0f, 360.0f);
    if (RandomInt(2) == 0)
        edge = side;
    const CL_Vec2<float> at = EdgeSpawnPoint(rect, side, edge, (rect.right - rect.left) / 32.0f);
    x = at.x;
    y = at.y;
    vx = RandomRangeFloat(-30.0f, 30.0f);
    vy = RandomRangeFloat(30.0f, 50.0f);
}

bool Snowflake::Update(const CL_Rect<float>& rect, float wind, float seconds)
{
    x += vx * seconds + wind * seconds;
    y += vy * seconds;
    // Sideways speed drives the turning: without wind, a vx of 30 gives 300 degrees per second.
    rotation += (0.5f * wind + vx) * 0.5f * 20.0f * seconds;
    const int side = ReentryEdge(rect, x, y, (rect.right - rect.left) / 32.0f);
    if (side >= 0) {
        Spawn(rect, side);
        return true;
    }
    vx += RandomRangeFloat(-20.0f * seconds, 20.0f * seconds);
    // The range leans downwards, so vy grows by 3 per second on average.
    vy += RandomRangeFloat(-6.0f * seconds, 12.0f * seconds);
    return false;
}

#include "source/backgrounds/Snowflake.h"

#include "engine/util/RandomUtils.h"

void Snowflake::Spawn(const CL_Rect<float>& rect, int side)
{
    int edge = RandomRangeInt(0, 4);
    rotation = RandomRangeFloat(0.0f, 360.0f);
    if (RandomInt(2) == 0)
        edge = side;
    const float margin = (rect.right - rect.left) / 32.0f;
    if (side == -1) {
        x = RandomRangeFloat(rect.left, rect.right);
        y = RandomRangeFloat(rect.top, rect.bottom);
    } else if (edge == 0 || edge == 1) {
        x = RandomRangeFloat(rect.left, rect.right);
        y = edge == 0 ? rect.top - margin : rect.bottom + margin;
    } else {
        x = edge == 2 ? rect.left - margin : rect.right + margin;
        y = RandomRangeFloat(rect.top, rect.bottom);
    }
    vx = RandomRangeFloat(-30.0f, 30.0f);
    vy = RandomRangeFloat(30.0f, 50.0f);
}

bool Snowflake::Update(const CL_Rect<float>& rect, float wind, float seconds)
{
    x += vx * seconds + wind * seconds;
    y += vy * seconds;
    rotation += (0.5f * wind + vx) * 0.5f * 20.0f * seconds;
    const float margin = (rect.right - rect.left) / 32.0f;
    int side = -1;
    if (x < rect.left - margin)
        side = 3;
    else if (x > rect.right + margin)
        side = 2;
    else if (y > rect.bottom + margin)
        side = 0;
    else if (y < rect.top - margin)
        side = 1;
    if (side >= 0) {
        Spawn(rect, side);
        return true;
    }
    vx += RandomRangeFloat(-20.0f * seconds, 20.0f * seconds);
    vy += RandomRangeFloat(-6.0f * seconds, 12.0f * seconds);
    return false;
}

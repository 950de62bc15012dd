// Wrapping a value into one period.
#include "engine/renderer/PeriodWrap.h"

#include <cmath>

float FmodOrPeriod(float x, float period)
{
    float r = std::fmod(x, period);
    if (x > 0 && r == 0)
        return period;
    return r;
}

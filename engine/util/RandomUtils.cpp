// Random helpers over the runtime generator.
#include "engine/util/RandomUtils.h"

#include "platform/system/RuntimeRandom.h"

int32_t RandomInt(int32_t n)
{
    if (n == 0)
        return 0;
    return platform::RuntimeRandom() % n;
}

int32_t RandomRangeInt(int32_t a, int32_t b)
{
    if (a == b)
        return a;
    // The span is taken in 64 bits so that far-apart ends do not overflow.
    const int64_t span = static_cast<int64_t>(b) - a;
    return static_cast<int32_t>(a + platform::RuntimeRandom() % span);
}

float RandomRangeFloat(float a, float b)
{
    return static_cast<float>(platform::RuntimeRandom()) / static_cast<float>(platform::kRuntimeRandomMax) *
               (b - a) +
           a;
}

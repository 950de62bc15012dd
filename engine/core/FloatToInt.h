// Float-to-integer conversions that stay defined for every input: values outside the target type's
// range saturate and NaN gives 0, so coordinates or factors from outside data never reach undefined casts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero into `Int`, as a C cast does for values in range.
template <typename Int>
Int TruncateSaturating(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

inline int32_t TruncateToInt(double value)
{
    return TruncateSaturating<int32_t>(value);
}

// floor(value + 0.5): halves go to the next integer upwards (2.5 gives 3, -2.5 gives -2).
inline int32_t RoundHalfUpToInt(float value)
{
    return TruncateToInt(std::floor(value + 0.5f));
}

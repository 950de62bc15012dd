// The value of an enumeration from its name, behind the exported getEnumValue of the library's enumerations: an
// exact, case-sensitive comparison with T::getString of each named value in ascending order.
#pragma once

#include <cstring>

namespace corservices {

// The first value in [firstValue, endValue) whose name is `name`; endValue (one past the last named value) when
// none is, or when there is no name at all.
template <class T>
typename T::Enum enumValueFromName(const char* name, int firstValue, int endValue)
{
    if (!name)
        return static_cast<typename T::Enum>(endValue);
    for (int value = firstValue; value < endValue; ++value) {
        if (std::strcmp(T::getString(static_cast<typename T::Enum>(value)), name) == 0)
            return static_cast<typename T::Enum>(value);
    }
    return static_cast<typename T::Enum>(endValue);
}

}  // namespace corservices

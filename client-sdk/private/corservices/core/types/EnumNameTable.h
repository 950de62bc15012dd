// The name of an enumeration value looked up in a table indexed by the value, with a fallback for any value
// outside it (negative ones included).
#pragma once

#include <cstddef>

namespace corservices {

template <std::size_t Size, class Enum>
const char* enumName(const char* const (&names)[Size], Enum value, const char* outside)
{
    const auto index = static_cast<long long>(value);
    if (index < 0 || index >= static_cast<long long>(Size)) {
        return outside;
    }
    return names[index];
}

}  // namespace corservices

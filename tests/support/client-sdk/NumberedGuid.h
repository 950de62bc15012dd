// GUID texts that tests number: one per n, in a group of their own so that ids of different kinds never meet.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

#include <cstdio>
#include <string>

namespace cstest {

inline std::string numberedGuid(unsigned n, unsigned group)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%08x-%04x-4000-8000-%012x", n, group & 0xFFFFu, n);
    return buffer;
}

// The ids numbered 1 to `count` in `group`, as the library's id type `Id`.
template <class Id>
corservices::Vector<Id> numberedIds(unsigned count, unsigned group)
{
    corservices::Vector<Id> ids;
    for (unsigned n = 1; n <= count; ++n)
        ids.push_back(Id(corservices::String(numberedGuid(n, group).c_str())));
    return ids;
}

}  // namespace cstest

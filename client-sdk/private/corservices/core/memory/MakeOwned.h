// An object its owner cannot go on without: built in a block of its own, or the process stops when the host has no
// memory for it (there is no caller that could handle the refusal).
#pragma once

#include <corservices/core/memory/Allocation.h>

#include <utility>

namespace corservices {

template <class T, class... Arguments>
T* makeOwned(Arguments&&... arguments)
{
    T* object = newObject<T>(CORSERVICES_HERE, std::forward<Arguments>(arguments)...);
    if (!object)
        failOutOfMemory(sizeof(T), CORSERVICES_HERE);
    return object;
}

}  // namespace corservices

// The library's ordered set: the standard set over ContainerAllocator, ordered by the element's less-than operator.
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>

#include <functional>
#include <set>

namespace corservices {

template <class T>
class Set : public std::set<T, std::less<T>, ContainerAllocator<T>> {
    using Base = std::set<T, std::less<T>, ContainerAllocator<T>>;

public:
    using Base::Base;
};

}  // namespace corservices

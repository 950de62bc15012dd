// The library's doubly linked list: the standard list over ContainerAllocator, with every standard operation
// unchanged.
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>

#include <list>

namespace corservices {

template <class T>
class List : public std::list<T, ContainerAllocator<T>> {
    using Base = std::list<T, ContainerAllocator<T>>;

public:
    using Base::Base;
};

}  // namespace corservices

// The library's queue: a standard double-ended queue over ContainerAllocator. Its users append at the back and
// take from the front; being the deque itself, it can also be walked in order.
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>

#include <deque>

namespace corservices {

template <class T>
class Queue : public std::deque<T, ContainerAllocator<T>> {
    using Base = std::deque<T, ContainerAllocator<T>>;

public:
    using Base::Base;
};

}  // namespace corservices

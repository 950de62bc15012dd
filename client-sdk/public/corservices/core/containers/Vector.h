// The library's vector: the standard vector over ContainerAllocator, with every standard operation unchanged.
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>

#include <vector>

namespace corservices {

template <class T>
class Vector : public std::vector<T, ContainerAllocator<T>> {
    using Base = std::vector<T, ContainerAllocator<T>>;

public:
    using Base::Base;

    bool hasElements() const { return !this->empty(); }
};

}  // namespace corservices

// The library's ordered map: the standard map over ContainerAllocator, ordered by the key's less-than operator
// (String keys by their bytes, so case-sensitively).
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>

#include <functional>
#include <map>
#include <utility>

namespace corservices {

template <class K, class V>
class Map : public std::map<K, V, std::less<K>, ContainerAllocator<std::pair<const K, V>>> {
    using Base = std::map<K, V, std::less<K>, ContainerAllocator<std::pair<const K, V>>>;

public:
    using Base::Base;
};

}  // namespace corservices

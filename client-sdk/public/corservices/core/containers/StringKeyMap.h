// The library's map keyed by String without regard to letter case (HTTP header names, configuration keys): a
// lookup of "content-type" finds the entry stored as "Content-Type".
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>
#include <corservices/core/types/CaseInsensitiveStringComp.h>
#include <corservices/core/types/String.h>

#include <map>
#include <utility>

namespace corservices {

template <class V>
class StringKeyMap
    : public std::map<String, V, CaseInsensitiveStringComp, ContainerAllocator<std::pair<const String, V>>> {
    using Base = std::map<String, V, CaseInsensitiveStringComp, ContainerAllocator<std::pair<const String, V>>>;

public:
    using Base::Base;
};

}  // namespace corservices

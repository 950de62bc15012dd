// The library's standard string of characters T (char for UTF-8 bytes, char16_t for UTF-16 units), whose buffer
// comes from the host through ContainerAllocator. An alias rather than a derived class, so that every standard
// operation (substr, +, the stream's str()) yields the same type.
#pragma once

#include <corservices/core/memory/ContainerAllocator.h>

#include <string>

namespace corservices {

template <class T>
using BasicString = std::basic_string<T, std::char_traits<T>, ContainerAllocator<T>>;

}  // namespace corservices

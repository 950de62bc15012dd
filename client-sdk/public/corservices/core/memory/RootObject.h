// The empty base of the library's classes: its class-level operators send plain `new` and `delete` of library
// objects to the host's memory interface. They never throw: a null block from the host makes the new-expression
// yield null without running a constructor.
#pragma once

#include <corservices/Export.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class CORSERVICES_API RootObject {
public:
    RootObject() = default;
    RootObject(const RootObject&) = default;
    // A library object's identity (its reference count, for one) is never taken over by assignment.
    RootObject& operator=(const RootObject&) { return *this; }
    RootObject& operator=(RootObject&&) { return *this; }

    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, const char* file, std::uint32_t line) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void* operator new[](std::size_t size) noexcept;
    static void* operator new[](std::size_t size, const char* file, std::uint32_t line) noexcept;

    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const char* file, std::uint32_t line) noexcept;
    static void operator delete(void*, void*) noexcept {}
    static void operator delete[](void* block) noexcept;
    static void operator delete[](void* block, const char* file, std::uint32_t line) noexcept;

protected:
    ~RootObject() = default;
};

}  // namespace corservices

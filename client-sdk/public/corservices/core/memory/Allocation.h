// The allocation templates through which every object, array and raw block of the library comes from the host's
// memory interface and goes back to it, each request carrying its kind, the library's category and the source
// file and line of the code that made it (use CORSERVICES_HERE).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/host/QelMemDllInterface.h>
#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/memory/ArrayHeader.h>
#include <corservices/core/memory/SourceLocation.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace corservices {

// The alignment the library asks of the host for every block.
inline constexpr std::uint32_t DefaultAlignment = 4;

// `value` rounded up to a multiple of `alignment`, a power of two.
constexpr std::uint64_t alignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

// Stops the process: the host refused memory that a container or a string needs to go on.
[[noreturn]] CORSERVICES_API void failOutOfMemory(std::uint64_t byteCount, const char* file, std::uint32_t line);

// A raw block from the host, or null when the host has none. T names what the block is for; it changes nothing.
// A request the host's 32-bit size field cannot carry is refused here rather than reaching the host smaller.
template <class T>
void* allocate(std::uint64_t size, std::uint32_t alignment, AllocationKind::Enum kind, std::uint32_t category,
               const char* file, std::uint32_t line)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    return QelMemAlloc(static_cast<std::uint32_t>(size), alignment, 0, category, kind, "", file, line, 0);
}

// Hands the block to the host as it is (null included) and clears the caller's pointer.
template <class T>
void freeBlock(T*& block, AllocationKind::Enum kind, const char* file, std::uint32_t line)
{
    QelMemFree(const_cast<std::remove_cv_t<T>*>(block), kind, file, line);
    block = nullptr;
}

// One object built in a block of its own; null, with no constructor run, when the host has no memory.
template <class T, class... Args>
T* newObject(const char* file, std::uint32_t line, Args&&... args)
{
    void* block = allocate<T>(sizeof(T), DefaultAlignment, AllocationKind::ObjectAllocation, LibraryCategory, file,
                              line);
    if (!block)
        return nullptr;
    return new (block) T(std::forward<Args>(args)...);
}

// Destroys an object that no owner pointer refers to (one releasing itself, given as `this`) and returns its block.
// It takes the pointer as a temporary, so a named owner pointer always goes to the form below, which clears it. A
// null pointer does nothing.
template <class T>
void deleteObject(T*&& object, const char* file, std::uint32_t line)
{
    if (!object)
        return;
    // Through a base pointer the block starts at the most-derived object.
    void* block;
    if constexpr (std::is_polymorphic_v<T>)
        block = const_cast<void*>(dynamic_cast<const volatile void*>(object));
    else
        block = const_cast<std::remove_cv_t<T>*>(object);
    object->~T();
    freeBlock(block, AllocationKind::ObjectRelease, file, line);
}

// Clears the owner's pointer first, so that what the destructor runs already sees it cleared, then destroys the
// object (its most-derived destructor) and returns its block. A null pointer does nothing.
template <class T>
void deleteObject(T*& owner, const char* file, std::uint32_t line)
{
    T* object = owner;
    owner = nullptr;
    deleteObject(static_cast<T*&&>(object), file, line);
}

// An array of `count` default-initialised elements with an ArrayHeader in front of the first; null for a count
// of 0, for a count or size the header and the host cannot carry, and when the host has no memory.
template <class T>
T* allocateArray(std::uint64_t count, std::uint32_t alignment, std::uint32_t category, const char* file,
                 std::uint32_t line)
{
    if (count == 0 || !std::has_single_bit(alignment))
        return nullptr;
    const std::uint64_t offset = alignUp(sizeof(ArrayHeader), alignment);
    if (count > std::numeric_limits<std::uint32_t>::max() ||
        count > (std::numeric_limits<std::uint64_t>::max() - offset) / sizeof(T))
        return nullptr;
    void* block = allocate<T>(offset + count * sizeof(T), alignment, AllocationKind::ArrayAllocation, category,
                              file, line);
    if (!block)
        return nullptr;
    T* first = reinterpret_cast<T*>(static_cast<unsigned char*>(block) + offset);
    ::new (ArrayHeader::getArrayHeaderPtr(first))
        ArrayHeader(static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(offset));
    // Default-initialising a byte or a number leaves it as it is; the loop over a parse's megabytes of
    // them cost more than the parse under the sanitizers, which check every placement.
    if constexpr (!std::is_trivially_default_constructible_v<T>) {
        for (std::uint64_t i = 0; i < count; ++i)
            ::new (static_cast<void*>(first + i)) T;
    }
    return first;
}

// Clears the caller's pointer, destroys the elements from the first to the last and returns the whole block
// (not the element pointer) to the host. A null pointer does nothing.
template <class T>
void deleteArray(T*& owner, const char* file, std::uint32_t line)
{
    auto* first = const_cast<std::remove_cv_t<T>*>(owner);
    owner = nullptr;
    if (!first)
        return;
    const ArrayHeader* header = ArrayHeader::getArrayHeaderPtr(first);
    const std::uint32_t count = header->m_count;
    const std::uint32_t offset = header->m_offset;
    if constexpr (!std::is_trivially_destructible_v<T>) {
        for (std::uint32_t i = 0; i < count; ++i)
            first[i].~T();
    }
    void* block = reinterpret_cast<unsigned char*>(first) - offset;
    freeBlock(block, AllocationKind::ArrayRelease, file, line);
}

}  // namespace corservices

// The allocator of every standard container of the library: each element block, node and buffer comes from the
// host's memory interface. Blocks carry the allocator's own position, not the container user's, so the host can
// tell container traffic from the library's other allocations.
#pragma once

#include <corservices/core/memory/Allocation.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace corservices {

inline constexpr const char* ContainerAllocatorFile = "core/memory/ContainerAllocator";
inline constexpr std::uint32_t ContainerAllocateLine = 51;
inline constexpr std::uint32_t ContainerDeallocateLine = 58;

// Stateless: any two instances, of any element types, are interchangeable.
template <class T>
class ContainerAllocator {
public:
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    template <class U>
    struct rebind {
        using other = ContainerAllocator<U>;
    };

    ContainerAllocator() noexcept = default;
    template <class U>
    ContainerAllocator(const ContainerAllocator<U>&) noexcept
    {
    }

    // Alignment 4 for every element type. The standard containers cannot take a null block, so memory the host
    // refuses stops the process rather than letting the container write through null.
    T* allocate(size_type n, const void* /*hint*/ = nullptr)
    {
        const std::uint64_t bytes = static_cast<std::uint64_t>(n) * sizeof(T);
        void* block = corservices::allocate<T>(bytes, DefaultAlignment, AllocationKind::ContainerAllocation,
                                               LibraryCategory, ContainerAllocatorFile, ContainerAllocateLine);
        if (!block && bytes != 0)
            failOutOfMemory(bytes, ContainerAllocatorFile, ContainerAllocateLine);
        return static_cast<T*>(block);
    }

    void deallocate(T* p, size_type /*n*/) noexcept
    {
        freeBlock(p, AllocationKind::ContainerRelease, ContainerAllocatorFile, ContainerDeallocateLine);
    }

    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    void destroy(U* p)
    {
        p->~U();
    }

    size_type max_size() const noexcept { return std::numeric_limits<size_type>::max() / sizeof(T); }
};

template <class T, class U>
bool operator==(const ContainerAllocator<T>&, const ContainerAllocator<U>&) noexcept
{
    return true;
}

}  // namespace corservices

// RootObject's class-level operators. Without a caller's position they report their own, the fixed position the
// host knows them by.
#include <corservices/core/memory/RootObject.h>

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr const char* kRootObjectFile = "core/memory/rootObject";
constexpr std::uint32_t kNewLine = 24;
constexpr std::uint32_t kNewArrayLine = 28;
constexpr std::uint32_t kDeleteLine = 42;
constexpr std::uint32_t kDeleteArrayLine = 46;

}  // namespace

void* RootObject::operator new(std::size_t size) noexcept
{
    return operator new(size, kRootObjectFile, kNewLine);
}

void* RootObject::operator new(std::size_t size, const char* file, std::uint32_t line) noexcept
{
    return allocate<RootObject>(size, DefaultAlignment, AllocationKind::ObjectAllocation, LibraryCategory, file,
                                line);
}

void* RootObject::operator new[](std::size_t size) noexcept
{
    return operator new[](size, kRootObjectFile, kNewArrayLine);
}

void* RootObject::operator new[](std::size_t size, const char* file, std::uint32_t line) noexcept
{
    return allocate<RootObject>(size, DefaultAlignment, AllocationKind::ArrayAllocation, LibraryCategory, file,
                                line);
}

void RootObject::operator delete(void* block) noexcept
{
    operator delete(block, kRootObjectFile, kDeleteLine);
}

void RootObject::operator delete(void* block, const char* file, std::uint32_t line) noexcept
{
    freeBlock(block, AllocationKind::ObjectRelease, file, line);
}

void RootObject::operator delete[](void* block) noexcept
{
    operator delete[](block, kRootObjectFile, kDeleteArrayLine);
}

void RootObject::operator delete[](void* block, const char* file, std::uint32_t line) noexcept
{
    freeBlock(block, AllocationKind::ArrayRelease, file, line);
}

}  // namespace corservices

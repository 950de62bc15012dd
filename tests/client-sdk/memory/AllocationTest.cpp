// The allocation templates as the host sees them: sizes, kinds, category, alignment and source positions of every
// request, the array layout, null blocks, and requests the host's 32-bit fields cannot carry.
#include <corservices/core/memory/Allocation.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using corservices::AllocationKind;
using cstest::TestHost;

struct Record48 {
    explicit Record48(int v) : value(v) { ++constructed; }
    int value;
    char padding[44];
    static inline int constructed = 0;
};
static_assert(sizeof(Record48) == 48);

TEST(Allocation, ObjectCreationAsksTheHostWithTheCreatingSiteAndReleasesWithKind5)
{
    const int line = __LINE__ + 1;
    Record48* record = corservices::newObject<Record48>(CORSERVICES_HERE, 7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 7);

    const auto allocations = TestHost::instance().allocations();
    ASSERT_EQ(allocations.size(), 1u);
    const cstest::HostAllocation& request = allocations[0];
    EXPECT_EQ(request.size, 48u);
    EXPECT_EQ(request.alignment, 4u);
    EXPECT_EQ(request.reserved, 0u);
    EXPECT_EQ(request.category, 0x40C00000u);
    EXPECT_EQ(request.kind, AllocationKind::ObjectAllocation);
    EXPECT_EQ(request.typeTag, "");
    EXPECT_EQ(request.file, CORSERVICES_FILE);
    EXPECT_EQ(request.line, static_cast<std::uint32_t>(line));
    EXPECT_EQ(request.reserved2, 0u);

    const int releaseLine = __LINE__ + 1;
    corservices::deleteObject(record, CORSERVICES_HERE);
    EXPECT_EQ(record, nullptr);
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].block, request.block);
    EXPECT_EQ(releases[0].kind, AllocationKind::ObjectRelease);
    EXPECT_EQ(releases[0].line, static_cast<std::uint32_t>(releaseLine));
}

TEST(Allocation, RefusedObjectYieldsNullWithoutConstructing)
{
    Record48::constructed = 0;
    TestHost::instance().refuseAllocationsAfter(0);
    Record48* record = corservices::newObject<Record48>(CORSERVICES_HERE, 1);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(Record48::constructed, 0);
    EXPECT_EQ(TestHost::instance().allocations().size(), 1u);
}

struct Observed {
    virtual ~Observed() = default;
    int base = 0;
};

struct Noise {
    virtual ~Noise() = default;
    long long noise[3] = {};
};

// The observed base is the second base, so its address is not the block's start.
struct Derived : Noise, Observed {
    explicit Derived(Observed** owner) : owner(owner) {}
    ~Derived() override { ownerWasClearedWhenDestroyed = (*owner == nullptr); }
    Observed** owner;
    static inline bool ownerWasClearedWhenDestroyed = false;
};

TEST(Allocation, DeleteObjectThroughABaseRunsTheMostDerivedDestructorAndFreesTheBlockStart)
{
    Observed* owner = nullptr;
    Derived* created = corservices::newObject<Derived>(CORSERVICES_HERE, &owner);
    ASSERT_NE(created, nullptr);
    owner = created;
    ASSERT_NE(static_cast<void*>(owner), static_cast<void*>(created));
    Derived::ownerWasClearedWhenDestroyed = false;

    corservices::deleteObject(owner, CORSERVICES_HERE);

    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(Derived::ownerWasClearedWhenDestroyed);
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].block, static_cast<void*>(created));
    EXPECT_EQ(releases[0].kind, AllocationKind::ObjectRelease);
}

TEST(Allocation, DeleteObjectOfATemporaryPointerReleasesTheObjectItNames)
{
    // An object releasing itself has no owner pointer: it hands over `this`, a temporary.
    Observed* owner = nullptr;
    Derived* created = corservices::newObject<Derived>(CORSERVICES_HERE, &owner);
    ASSERT_NE(created, nullptr);
    Derived::ownerWasClearedWhenDestroyed = false;

    corservices::deleteObject(static_cast<Observed*>(created), CORSERVICES_HERE);

    EXPECT_TRUE(Derived::ownerWasClearedWhenDestroyed) << "the unrelated owner pointer stays null";
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].block, static_cast<void*>(created));
    EXPECT_EQ(releases[0].kind, AllocationKind::ObjectRelease);
}

TEST(Allocation, NullPointersToTheDeleteFormsNeverReachTheHost)
{
    Record48* object = nullptr;
    char* array = nullptr;
    corservices::deleteObject(object, CORSERVICES_HERE);
    corservices::deleteObject(static_cast<Record48*>(nullptr), CORSERVICES_HERE);
    corservices::deleteArray(array, CORSERVICES_HERE);
    EXPECT_TRUE(TestHost::instance().releases().empty());
}

TEST(Allocation, FreeBlockHandsANullPointerToTheHostAndLeavesItNull)
{
    void* block = nullptr;
    const int line = __LINE__ + 1;
    corservices::freeBlock(block, AllocationKind::ContainerRelease, CORSERVICES_HERE);
    EXPECT_EQ(block, nullptr);
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].block, nullptr);
    EXPECT_EQ(releases[0].kind, AllocationKind::ContainerRelease);
    EXPECT_EQ(releases[0].file, CORSERVICES_FILE);
    EXPECT_EQ(releases[0].line, static_cast<std::uint32_t>(line));
}

TEST(Allocation, ZeroByteRequestReachesTheHostAsZero)
{
    void* block = corservices::allocate<void>(0, 4, AllocationKind::ObjectAllocation, corservices::LibraryCategory,
                                              CORSERVICES_HERE);
    ASSERT_EQ(TestHost::instance().allocations().size(), 1u);
    EXPECT_EQ(TestHost::instance().allocations()[0].size, 0u);
    corservices::freeBlock(block, AllocationKind::ObjectRelease, CORSERVICES_HERE);
}

TEST(Allocation, ArrayLayoutPutsTheHeaderRightBeforeTheFirstElement)
{
    struct Case {
        std::uint32_t alignment;
        std::uint32_t expectedSize;
        std::uint32_t expectedOffset;
    };
    const Case cases[] = {{4, 18, 8}, {8, 18, 8}, {16, 26, 16}, {32, 42, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        const std::size_t allocationsBefore = TestHost::instance().allocations().size();
        const std::size_t releasesBefore = TestHost::instance().releases().size();
        unsigned char* bytes =
            corservices::allocateArray<unsigned char>(10, c.alignment, corservices::LibraryCategory, CORSERVICES_HERE);
        ASSERT_NE(bytes, nullptr);
        const auto allocations = TestHost::instance().allocations();
        ASSERT_EQ(allocations.size(), allocationsBefore + 1);
        const cstest::HostAllocation& request = allocations.back();
        EXPECT_EQ(request.size, c.expectedSize);
        EXPECT_EQ(request.alignment, c.alignment);
        EXPECT_EQ(request.kind, AllocationKind::ArrayAllocation);
        auto* block = static_cast<unsigned char*>(request.block);
        EXPECT_EQ(bytes, block + c.expectedOffset);

        std::uint32_t header[2];
        std::memcpy(header, bytes - 8, sizeof(header));
        EXPECT_EQ(header[0], 10u);
        EXPECT_EQ(header[1], c.expectedOffset);
        EXPECT_EQ(reinterpret_cast<unsigned char*>(corservices::ArrayHeader::getArrayHeaderPtr(bytes)), bytes - 8);

        const int line = __LINE__ + 1;
        corservices::deleteArray(bytes, CORSERVICES_HERE);
        EXPECT_EQ(bytes, nullptr);
        const auto releases = TestHost::instance().releases();
        ASSERT_EQ(releases.size(), releasesBefore + 1);
        EXPECT_EQ(releases.back().block, block);
        EXPECT_EQ(releases.back().kind, AllocationKind::ArrayRelease);
        EXPECT_EQ(releases.back().line, static_cast<std::uint32_t>(line));
    }
}

TEST(Allocation, ArraysTheHostCannotCarryAreRefusedBeforeReachingIt)
{
    struct Case {
        const char* name;
        std::uint64_t count;
        std::uint32_t alignment;
    };
    const Case cases[] = {
        {"empty", 0, 4},
        {"count beyond the header's 32 bits", 0x100000000ull, 4},
        {"size beyond the host's 32 bits", 0x7FFFFFFFull, 4},
        {"alignment that is no power of two", 10, 12},
        {"alignment zero", 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char16_t* units = corservices::allocateArray<char16_t>(c.count, c.alignment, corservices::LibraryCategory,
                                                               CORSERVICES_HERE);
        EXPECT_EQ(units, nullptr);
    }
    EXPECT_TRUE(TestHost::instance().allocations().empty());

    void* huge = corservices::allocate<void>(0x100000000ull, 4, AllocationKind::ObjectAllocation,
                                             corservices::LibraryCategory, CORSERVICES_HERE);
    EXPECT_EQ(huge, nullptr);
    EXPECT_TRUE(TestHost::instance().allocations().empty());
}

TEST(Allocation, RefusedArrayYieldsNullWithoutTouchingTheBlock)
{
    TestHost::instance().refuseAllocationsAfter(0);
    char* text = corservices::allocateArray<char>(16, 4, corservices::LibraryCategory, CORSERVICES_HERE);
    EXPECT_EQ(text, nullptr);
}

struct Tracked {
    Tracked() : id(nextId++) { order.push_back("construct " + std::to_string(id)); }
    ~Tracked() { order.push_back("destroy " + std::to_string(id)); }
    int id;
    static inline int nextId = 0;
    static inline std::vector<std::string> order;
};

TEST(Allocation, ArrayElementsAreConstructedAndDestroyedFromFirstToLast)
{
    Tracked::nextId = 0;
    Tracked::order.clear();
    Tracked* items = corservices::allocateArray<Tracked>(3, 4, corservices::LibraryCategory, CORSERVICES_HERE);
    ASSERT_NE(items, nullptr);
    corservices::deleteArray(items, CORSERVICES_HERE);
    const std::vector<std::string> expected = {"construct 0", "construct 1", "construct 2",
                                               "destroy 0",   "destroy 1",   "destroy 2"};
    EXPECT_EQ(Tracked::order, expected);
}

TEST(Allocation, AlignUpRoundsToTheNextMultiple)
{
    struct Case {
        std::uint64_t value;
        std::uint64_t alignment;
        std::uint64_t expected;
    };
    const Case cases[] = {{8, 4, 8}, {8, 16, 16}, {9, 8, 16}, {0, 4, 0}, {1, 1, 1}, {17, 16, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(corservices::alignUp(c.value, c.alignment), c.expected) << c.value << " to " << c.alignment;
}

TEST(Allocation, SourcePathsAreCutBelowTheLibraryFolders)
{
    EXPECT_STREQ(corservices::librarySourcePath("/src/client-sdk/private/corservices/core/types/String.cpp"),
                 "core/types/String.cpp");
    EXPECT_STREQ(corservices::librarySourcePath("/src/client-sdk/public/corservices/core/memory/Allocation.h"),
                 "core/memory/Allocation.h");
    EXPECT_STREQ(corservices::librarySourcePath("/other/place/file.cpp"), "/other/place/file.cpp");
}

}  // namespace

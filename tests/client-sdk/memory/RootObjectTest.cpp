// RootObject's class-level operators: plain new and delete of library objects reach the host with the object and
// array kinds and RootObject's fixed source positions, or the caller's; placement forms never reach it.
#include <corservices/core/memory/RootObject.h>

#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/memory/SourceLocation.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using corservices::AllocationKind;
using cstest::TestHost;

// Allocates and frees a small RootObject type in each way the class offers, then compares the
// host's record with the expected kind, file and line. Plain forms report fixed positions,
// positioned forms hand on the caller's, and placement forms leave the record empty. The
// constructor counter shows whether an object was built at all, which the refusal test needs.
// Tests that expect exactly one record depend on the host's record being empty when they start.
struct Widget : corservices::RootObject {
    Widget() { ++constructed; }
    int data[5] = {};
    static inline int constructed = 0;
};

TEST(RootObject, PlainNewAndDeleteUseTheFixedPositions)
{
    struct Case {
        const char* name;
        bool array;
        std::uint32_t allocationKind;
        std::uint32_t allocationLine;
        std::uint32_t releaseKind;
        std::uint32_t releaseLine;
    };
    // The object and array forms differ in both kind and line, so a mix-up between new and new[]
    // or delete and delete[] shows in either column.
    const Case cases[] = {
        {"object", false, AllocationKind::ObjectAllocation, 24, AllocationKind::ObjectRelease, 42},
        {"array", true, AllocationKind::ArrayAllocation, 28, AllocationKind::ArrayRelease, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case finds the first one's records still there, so each case checks growth by
        // one rather than a total.
        const std::size_t before = TestHost::instance().allocations().size();
        const std::size_t releasesBefore = TestHost::instance().releases().size();
        if (c.array)
            delete[] new Widget[3];
        else
            delete new Widget;

        const auto allocations = TestHost::instance().allocations();
        // Stops here if nothing was recorded, because back() on an empty vector is undefined.
        ASSERT_EQ(allocations.size(), before + 1);
        EXPECT_EQ(allocations.back().kind, c.allocationKind);
        EXPECT_EQ(allocations.back().file, "core/memory/rootObject");
        EXPECT_EQ(allocations.back().line, c.allocationLine);
        EXPECT_EQ(allocations.back().alignment, 4u);
        EXPECT_EQ(allocations.back().category, corservices::LibraryCategory);
        const auto releases = TestHost::instance().releases();
        ASSERT_EQ(releases.size(), releasesBefore + 1);
        // The pointer released must be the very block the host gave, for arrays as well as single
        // objects.
        EXPECT_EQ(releases.back().block, allocations.back().block);
        EXPECT_EQ(releases.back().kind, c.releaseKind);
        EXPECT_EQ(releases.back().file, "core/memory/rootObject");
        EXPECT_EQ(releases.back().line, c.releaseLine);
    }
}

TEST(RootObject, PositionedFormsPassTheCallersPosition)
{
    // The new expression has to stay on the very next line; anything put between the two makes the
    // expected number wrong.
    const int line = __LINE__ + 1;
    // The macro supplies the file and line as placement arguments, which select the positioned
    // operator new.
    Widget* widget = new (CORSERVICES_HERE) Widget;
    ASSERT_NE(widget, nullptr);
    const auto allocations = TestHost::instance().allocations();
    ASSERT_EQ(allocations.size(), 1u);
    EXPECT_EQ(allocations[0].kind, AllocationKind::ObjectAllocation);
    EXPECT_EQ(allocations[0].file, CORSERVICES_FILE);
    EXPECT_EQ(allocations[0].line, static_cast<std::uint32_t>(line));

    // A delete expression cannot pass extra arguments, so the destructor and the positioned
    // operator delete are called separately, in that order.
    widget->~Widget();
    Widget::operator delete(widget, "caller/file", 77);
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].kind, AllocationKind::ObjectRelease);
    EXPECT_EQ(releases[0].file, "caller/file");
    EXPECT_EQ(releases[0].line, 77u);
}

TEST(RootObject, PlacementFormsNeverReachTheHost)
{
    alignas(Widget) unsigned char storage[sizeof(Widget)];
    // The cast to void* selects the placement overload, which returns the given address unchanged.
    Widget* widget = new (static_cast<void*>(storage)) Widget;
    EXPECT_EQ(static_cast<void*>(widget), static_cast<void*>(storage));
    widget->~Widget();
    // Named directly because a delete expression would pick the plain form and send stack storage
    // to the host.
    Widget::operator delete(widget, static_cast<void*>(storage));
    EXPECT_TRUE(TestHost::instance().allocations().empty());
    EXPECT_TRUE(TestHost::instance().releases().empty());
}

TEST(RootObject, RefusedBlockMakesNewYieldNullWithoutConstructing)
{
    // Other tests also build widgets, so the static counter starts over here.
    Widget::constructed = 0;
    TestHost::instance().refuseAllocationsAfter(0);
    // A new expression skips the constructor and yields null only when its operator new is
    // declared non-throwing and returns null; callers of new on such types can therefore get null.
    Widget* widget = new Widget;
    Widget* widgets = new Widget[2];
    EXPECT_EQ(widget, nullptr);
    EXPECT_EQ(widgets, nullptr);
    EXPECT_EQ(Widget::constructed, 0);
}

}  // namespace

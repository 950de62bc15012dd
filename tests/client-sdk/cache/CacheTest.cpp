// The single cached list: invalid until filled, a fill replaces the whole list, and invalidating keeps the data.
#include "corservices/core/cache/Cache.h"

#include "corservices/core/locks/ScopedCS.h"

#include "tests/support/client-sdk/LibraryInstance.h"

#include <gtest/gtest.h>

namespace corservices {
namespace {

TEST(Cache, AFillMakesItValidAndReplacesTheListWhichInvalidatingKeeps)
{
    cstest::LibraryInstance instance;
    Cache<int> cache;
    EXPECT_FALSE(cache.isValid());

    cache.insertData(Vector<int>{1, 2, 3});
    cache.insertData(Vector<int>{4, 5});
    EXPECT_TRUE(cache.isValid());
    cache.invalidate();
    EXPECT_FALSE(cache.isValid());

    ScopedCS reading(cache.getLock());
    EXPECT_EQ(cache.getData(), (Vector<int>{4, 5}));
}

}  // namespace
}  // namespace corservices

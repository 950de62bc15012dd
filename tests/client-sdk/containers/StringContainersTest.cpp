// Containers of Strings: key order with and without regard to case, and that every String they held goes back to
// the host with them.
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corservices::AllocationKind;
using corservices::String;
using cstest::TestHost;

TEST(StringContainers, AStringKeyMapTreatsKeysThatDifferInCaseAsOne)
{
    corservices::StringKeyMap<String> headers;
    // The first spelling used creates the entry; lookups then match it in any mix of capitals.
    headers[String("Content-Length")] = String("12");
    EXPECT_EQ(headers.count(String("content-length")), 1u);
    EXPECT_EQ(headers.find(String("CONTENT-LENGTH"))->second, "12");
    // Inserting under an equal key adds nothing, so the size stays 1 and the stored key keeps its
    // first spelling.
    headers.insert({String("content-length"), String("99")});
    EXPECT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.begin()->first, "Content-Length");
}

TEST(StringContainers, AMapKeyedByStringIsCaseSensitiveCapitalsFirst)
{
    // Without the case-blind order of StringKeyMap the two keys are distinct. "A" sorts first
    // because its code, 65, is below the 97 of "a".
    corservices::Map<String, int> table;
    table[String("a")] = 1;
    table[String("A")] = 2;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.begin()->first, "A");
}

TEST(StringContainers, DestroyingAVectorOfStringsReleasesEveryStringThenTheBlock)
{
    {
        corservices::Vector<String> texts;
        // Room for three up front means the vector never grows, so there is a single container
        // block to release and no String is moved to a new one.
        texts.reserve(3);
        for (const char* text : {"one", "two", "three"})
            texts.push_back(String(text));
        // Each String accounts for one block. The temporaries passed to push_back() must leave
        // none behind, or the count would be above 3.
        EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation), 3u);
    }
    EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation), 0u);
    const auto releases = TestHost::instance().releases();
    ASSERT_FALSE(releases.empty());
    // Only the last release is looked at. It being the vector's block shows that the Strings,
    // which live inside that block, were released before it.
    EXPECT_EQ(releases.back().kind, AllocationKind::ContainerRelease);
}

TEST(StringContainers, OptionalStringAssignment)
{
    corservices::Optional<String> present(String("text"));
    const corservices::Optional<String> absent;
    // The old text must go along with the flag, leaving an empty String.
    present = absent;
    EXPECT_FALSE(present.isSpecified());
    EXPECT_TRUE(present.value().isEmpty());

    corservices::Optional<String> target;
    target = String("now set");
    EXPECT_TRUE(target.isSpecified());
    EXPECT_EQ(target.value(), "now set");
}

}  // namespace

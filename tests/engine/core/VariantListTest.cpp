// The seven-item list: copying, tails, and the image the server sends.
#include "engine/core/VariantList.h"

#include "engine/core/VariantSignal.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The text form of all seven items, for comparing whole lists.
std::vector<std::string> Texts(const VariantList& list)
{
    std::vector<std::string> out;
    for (const Variant& v : list.m_variant)
        out.push_back(v.Print());
    return out;
}

using VariantListTest = testsupport::HeadlessTest;

TEST_F(VariantListTest, ReadsTheServerImages)
{
    VariantList list;
    const Bytes one = {0x01, 0x02, 0x09, 0x05, 0x00, 0x00, 0x00};
    size_t read = 99;
    ASSERT_TRUE(list.SetFromMemory(one.data(), one.size(), &read));
    EXPECT_EQ(read, 7u);
    EXPECT_EQ(list.Get(2).GetType(), kVariantInt32);
    EXPECT_EQ(list.Get(2).GetInt32(), 5);
    EXPECT_EQ(list.Get(0).GetType(), kVariantUnset);

    VariantList two;
    const Bytes image = {0x02, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62,
                         0x63, 0x01, 0x01, 0x00, 0x00, 0x80, 0x3F};
    ASSERT_TRUE(two.SetFromMemory(image.data(), image.size(), &read));
    EXPECT_EQ(read, 16u);
    EXPECT_EQ(two.Get(0).GetString(), "abc");
    EXPECT_EQ(two.Get(1).GetType(), kVariantFloat);
    EXPECT_EQ(two.Get(1).GetFloat(), 1.0f);
}

TEST_F(VariantListTest, ImageSetsOnlyTheNamedItemsAndConsumesOnlyItself)
{
    VariantList list;
    list.Get(4).SetString("kept");
    int heard = 0;
    VariantSignalConnect(*list.Get(3).GetChangedSignal(), [&](Variant*) { ++heard; });

    // Item 3 twice (the later wins), then bytes that belong to whatever follows the image.
    const Bytes image = {0x02, 0x03, 0x05, 0x01, 0x00, 0x00, 0x00, 0x03, 0x05, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB};
    size_t read = 0;
    ASSERT_TRUE(list.SetFromMemory(image.data(), image.size(), &read));
    EXPECT_EQ(read, 13u);
    EXPECT_EQ(list.Get(3).GetUint32(), 2u);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(list.Get(4).GetString(), "kept");

    const Bytes empty = {0x00};
    ASSERT_TRUE(list.SetFromMemory(empty.data(), empty.size(), &read));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(list.Get(3).GetUint32(), 2u);

    ASSERT_TRUE(list.SetFromMemory(empty.data(), empty.size(), nullptr));  // the count output is optional
}

TEST_F(VariantListTest, RefusesBadImagesAndLeavesTheListAsItWas)
{
    struct Case {
        const char* what;
        Bytes image;
        const char* log;
    };
    const Case cases[] = {
        {"entity type", {0x01, 0x00, 0x06}, "unknown var type"},
        {"unset type", {0x01, 0x00, 0x00}, "unknown var type"},
        {"type above 9", {0x01, 0x00, 0x0A, 0, 0, 0, 0}, "unknown var type"},
        {"good item then a bad type", {0x02, 0x00, 0x01, 0, 0, 0x80, 0x3F, 0x01, 0x07}, "unknown var type"},
        {"index 7", {0x01, 0x07, 0x09, 0x05, 0, 0, 0}, "names item 7"},
        {"index 255", {0x01, 0xFF, 0x02, 0, 0, 0, 0}, "names item 255"},
        {"no data", {}, "cut short"},
        {"count with no items", {0x01}, "cut short"},
        {"item without its type", {0x01, 0x00}, "cut short"},
        {"float cut short", {0x01, 0x00, 0x01, 0, 0, 0x80}, "cut short"},
        {"rectangle cut short", {0x01, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0}, "cut short"},
        {"string length cut short", {0x01, 0x00, 0x02, 0x03, 0x00}, "cut short"},
        {"string longer than the data", {0x01, 0x00, 0x02, 0x04, 0, 0, 0, 'a', 'b', 'c'}, "cut short"},
        {"string length near 4 GiB", {0x01, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "cut short"},
        {"more items counted than sent", {0x02, 0x00, 0x09, 1, 0, 0, 0}, "cut short"},
    };
    for (const Case& c : cases) {
        VariantList list;
        list.Get(0).SetString("before");
        list.Get(1).SetInt32(11);
        int heard = 0;
        for (Variant& v : list.m_variant)
            VariantSignalConnect(*v.GetChangedSignal(), [&](Variant*) { ++heard; });
        const std::vector<std::string> before = Texts(list);

        // Exactly as long as the image, so ASan catches any byte read past it.
        const Bytes image = c.image;
        size_t read = 99;
        m_system.DebugOutput().Clear();
        EXPECT_FALSE(list.SetFromMemory(image.data(), image.size(), &read)) << c.what;
        EXPECT_EQ(read, 0u) << c.what;
        EXPECT_EQ(Texts(list), before) << c.what;
        EXPECT_EQ(heard, 0) << c.what;
        EXPECT_TRUE(Logged(c.log)) << c.what;
    }
}

TEST_F(VariantListTest, WrittenImageReadsBackTheSameList)
{
    int tag = 0;
    VariantList source;
    source.Get(0).SetString("OnConsoleMessage");
    source.Get(1).SetFloat(-2.25f);
    source.Get(2).SetVector2({1, 2});
    source.Get(3).SetVector3({3, 4, 5});
    source.Get(4).SetUint32(0xDEADBEEF);
    source.Get(5).SetRect({6, 7, 8, 9});
    source.Get(6).SetInt32(-123456);

    Bytes image;
    source.AppendImage(image);
    EXPECT_EQ(image.size(), 1u + (2 + 4 + 16) + (2 + 4) + (2 + 8) + (2 + 12) + (2 + 4) + (2 + 16) + (2 + 4));
    VariantList back;
    size_t read = 0;
    ASSERT_TRUE(back.SetFromMemory(image.data(), image.size(), &read));
    EXPECT_EQ(read, image.size());
    EXPECT_EQ(Texts(back), Texts(source));

    // Pointers and unset items have no image.
    VariantList sparse;
    sparse.Get(1).SetEntity(reinterpret_cast<Entity*>(&tag));
    sparse.Get(5).SetString("");
    Bytes small;
    sparse.AppendImage(small);
    EXPECT_EQ(small, (Bytes{0x01, 0x05, 0x02, 0, 0, 0, 0}));
}

TEST_F(VariantListTest, CopyTailShiftsItemsDown)
{
    VariantList source;
    for (int i = 0; i < VariantList::kSize; ++i)
        source.Get(i).SetInt32(i);

    struct Case {
        int first;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {0, {"0", "1", "2", "3", "4", "5", "6"}},
        {2, {"2", "3", "4", "5", "6", "x", "x"}},
        {6, {"6", "x", "x", "x", "x", "x", "x"}},
        {7, {"x", "x", "x", "x", "x", "x", "x"}},
        {-1, {"x", "x", "x", "x", "x", "x", "x"}},
    };
    for (const Case& c : cases) {
        VariantList out;
        for (Variant& v : out.m_variant)
            v.SetString("x");
        source.CopyTail(&out, c.first);
        EXPECT_EQ(Texts(out), c.want) << c.first;
    }
}

TEST_F(VariantListTest, AssignmentEmitsPerItemAndFactoriesFillTheFront)
{
    VariantList target;
    int heard = 0;
    VariantSignalConnect(*target.Get(6).GetChangedSignal(), [&](Variant*) { ++heard; });
    const VariantList source = VariantListFromFour(VariantFromFloat(1), VariantFromString("b"),
                                                   VariantFromUint32(3), VariantFromInt32(-4));
    target = source;
    EXPECT_EQ(heard, 1);  // even the unset item 6 is assigned
    EXPECT_EQ(Texts(target), (std::vector<std::string>{"1", "b", "3", "-4", "Unknown", "Unknown", "Unknown"}));

    EXPECT_EQ(Texts(VariantListFromOne(VariantFromFloat(1)))[1], "Unknown");
    EXPECT_EQ(Texts(VariantListFromTwo(VariantFromFloat(1), VariantFromFloat(2)))[1], "2");
    EXPECT_EQ(Texts(VariantListFromThree(VariantFromFloat(1), VariantFromFloat(2), VariantFromFloat(3)))[2], "3");

    target.Reset();
    EXPECT_EQ(Texts(target), std::vector<std::string>(7, "Unknown"));
    target.Get(6).SetFloat(1);
    EXPECT_EQ(heard, 1);  // reset dropped the item's listener
}

}  // namespace

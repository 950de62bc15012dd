// StringWriter: writes in every form come back whole and in order across chunk flushes, chunks grow to the size
// asked, and every chunk goes back to the host.
#include "corservices/core/json/StringWriter.h"

#include <corservices/core/memory/AllocationKind.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

using corservices::StringWriter;
using cstest::TestHost;

std::string textOf(const corservices::BasicString<char>& text)
{
    return std::string(text.data(), text.size());
}

TEST(StringWriter, AFreshWriterHoldsAChunkAndGivesTheEmptyText)
{
    StringWriter writer;
    EXPECT_EQ(writer.getRemainingSize(), 1024u);
    EXPECT_EQ(textOf(writer.getContent()), "");
}

TEST(StringWriter, SmallPiecesComeBackWholeAfterManyFlushes)
{
    StringWriter writer;
    std::string expected;
    for (int i = 0; expected.size() < 3000; ++i) {
        const std::string piece = std::string("p").append(std::to_string(i % 100000)).append(",");
        writer << piece.c_str();
        writer << '|';
        expected += piece + "|";
    }
    EXPECT_EQ(textOf(writer.getContent()), expected);
    // One chunk was ever live at a time and none is left.
    EXPECT_EQ(TestHost::instance().liveBlocks(corservices::AllocationKind::ArrayAllocation), 0u);
}

TEST(StringWriter, BeginWriteGivesAtLeastTheRoomAskedFor)
{
    StringWriter writer;
    writer << "head";
    char* at = writer.beginWrite(5000);
    EXPECT_GE(writer.getRemainingSize(), 5000u);
    std::memset(at, 'x', 5000);
    writer.endWrite(at + 5000);
    writer << '!';
    EXPECT_EQ(textOf(writer.getContent()), "head" + std::string(5000, 'x') + "!");
}

TEST(StringWriter, ATextLongerThanAChunkGetsAChunkOfItsOwn)
{
    const std::string longText(3000, 'y');
    StringWriter writer;
    writer << "a" << longText.c_str() << "b";
    EXPECT_EQ(textOf(writer.getContent()), "a" + longText + "b");
}

TEST(StringWriter, AWriterDroppedBeforeItsResultStillReturnsItsChunk)
{
    {
        StringWriter writer;
        writer << "never taken";
    }
    EXPECT_EQ(TestHost::instance().liveBlocks(corservices::AllocationKind::ArrayAllocation), 0u);
}

TEST(StringWriter, AFinishedWriterHandsItsTextOverWholeWithoutHoldingItsReservation)
{
    const std::size_t smallStringRoom = corservices::BasicString<char>().capacity();
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{5000}, std::size_t{100000}}) {
        SCOPED_TRACE(size);
        std::string expected;
        StringWriter writer;
        for (std::size_t i = 0; i < size; ++i) {
            const char c = static_cast<char>('a' + i % 26);
            writer << c;
            expected += c;
        }
        const corservices::BasicString<char> text = std::move(writer).getContent();
        EXPECT_EQ(textOf(text), expected);
        // A short result would otherwise keep the 8 KiB the writer reserved for as long as the caller holds it.
        EXPECT_LE(text.capacity(), std::max(2 * size, smallStringRoom));
        EXPECT_EQ(TestHost::instance().liveBlocks(corservices::AllocationKind::ArrayAllocation), 0u);
    }
}

TEST(StringWriter, WritingAfterTheResultStartsANewChunk)
{
    StringWriter writer;
    writer << "first";
    EXPECT_EQ(textOf(writer.getContent()), "first");
    writer << "+more";
    EXPECT_EQ(textOf(writer.getContent()), "first+more");
}

}  // namespace

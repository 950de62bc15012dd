// The C-stream file: modes, sizes, positions, short reads and the closed state.
#include "engine/util/File_Default.h"

#include "tests/support/TempDir.h"
#include "tests/support/engine/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives a File_Default against a real ten-byte file that SetUp writes afresh before each test, so
// a test may truncate it without disturbing the next. The content is the digits in order, so a
// byte read back also tells the offset it came from. Success is reported differently per call:
// Seek gives 0, Read gives 1 only when all requested bytes arrived, and Write gives the number of
// bytes taken.
class FileDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::WriteBytes(m_path, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}); }

    // Must stay declared before m_path, whose initializer calls m_dir.File; members are
    // initialized in declaration order.
    testsupport::TempDir m_dir;
    std::string m_path = m_dir.File("digits.txt");
};

TEST_F(FileDefaultTest, ClosedFileDoesNothing)
{
    File_Default file;
    char buffer[4] = {};
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.Write("ab", 2), 0u);
    EXPECT_EQ(file.GetPos(), 0);
    EXPECT_FALSE(file.IsEOF());
    EXPECT_EQ(file.Seek(0, kSeekFromStart), 1);
    EXPECT_TRUE(file.Close()) << "closing a closed file is harmless";
    EXPECT_FALSE(file.IsOpen());
}

// The bytes a stream holds back are written at its close, which says whether they were.
TEST_F(FileDefaultTest, CloseSaysWhetherTheHeldBackBytesWereWritten)
{
    File_Default file;
    ASSERT_TRUE(file.Open(m_path, kFileModeWrite));
    EXPECT_EQ(file.Write("ab", 2), 2u);
    EXPECT_TRUE(file.Close());
    // On Linux this device opens normally but fails every write for lack of space. Two bytes fit
    // in the stream's buffer, so the failure first shows when the close flushes them.
    if (!file.Open("/dev/full", kFileModeWrite))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(file.Write("ab", 2), 2u) << "held in the stream's buffer";
    EXPECT_FALSE(file.Close()) << "and refused by the full disk at the close";
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileDefaultTest, OnlyTheThreeModesOpen)
{
    File_Default file;
    for (int mode : {0, 3, 5, 8, -1})
        EXPECT_FALSE(file.Open(m_path, mode)) << mode;
    EXPECT_FALSE(file.Open(m_dir.File("missing"), kFileModeRead));
    EXPECT_TRUE(file.Open(m_path, kFileModeRead));
    EXPECT_TRUE(file.IsOpen());
}

TEST_F(FileDefaultTest, AFolderNeverOpensAsAFile)
{
    File_Default file;
    for (int mode : {kFileModeRead, kFileModeWrite, kFileModeAppend}) {
        EXPECT_FALSE(file.Open(m_dir.Path().string(), mode)) << mode;
        EXPECT_FALSE(file.IsOpen()) << mode;
    }
}

TEST_F(FileDefaultTest, GetSizeRewindsToTheStart)
{
    File_Default file;
    ASSERT_TRUE(file.Open(m_path, kFileModeRead));
    // Moves off the start first; otherwise the position 0 expected after GetSize would prove
    // nothing.
    ASSERT_EQ(file.Seek(4, kSeekFromStart), 0);
    EXPECT_EQ(file.GetPos(), 4);
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.GetPos(), 0);
}

TEST_F(FileDefaultTest, SeekOrigins)
{
    File_Default file;
    ASSERT_TRUE(file.Open(m_path, kFileModeRead));
    struct Case {
        int32_t offset;
        int origin;
        int result;
        int64_t pos;
    };
    // The rows share one open file, so each starts where the last one ended: 0 to 3, 3 + 2 = 5,
    // then 10 - 1 = 9. Both refusals leave 9, but with different results: 1 for an unknown origin,
    // -1 for a target before the start.
    const Case cases[] = {
        {3, kSeekFromStart, 0, 3}, {2, kSeekFromCurrent, 0, 5}, {-1, kSeekFromEnd, 0, 9},
        {5, 3, 1, 9},  // unknown origin: refused, position unchanged
        {-20, kSeekFromStart, -1, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.result) << c.offset << "/" << c.origin;
        EXPECT_EQ(file.GetPos(), c.pos) << c.offset << "/" << c.origin;
    }
}

TEST_F(FileDefaultTest, ShortReadReportsZeroButCopiesWhatWasThere)
{
    File_Default file;
    ASSERT_TRUE(file.Open(m_path, kFileModeRead));
    // Only 3 of the 10 bytes remain after offset 7, so asking for 6 comes up short.
    ASSERT_EQ(file.Seek(7, kSeekFromStart), 0);
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(file.Read(buffer, 6), 0);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_TRUE(file.IsEOF());

    // Seeking back makes the stream usable again after it hit the end.
    file.Seek(0, kSeekFromStart);
    EXPECT_EQ(file.Read(buffer, 2), 1);
    EXPECT_EQ(std::string(buffer, 2), "01");
}

TEST_F(FileDefaultTest, WriteTruncatesAndAppendAdds)
{
    {
        File_Default file;
        ASSERT_TRUE(file.Open(m_path, kFileModeWrite));
        EXPECT_EQ(file.Write("ab\r\n", 4), 4u);
    }  // dropping an open file closes it, so the bytes reach the disk
    {
        File_Default file;
        ASSERT_TRUE(file.Open(m_path, kFileModeAppend));
        EXPECT_EQ(file.Write("c", 1), 1u);
        EXPECT_TRUE(file.Close());
    }
    File_Default file;
    ASSERT_TRUE(file.Open(m_path, kFileModeRead));
    // Four bytes written plus one appended; had the ten digits survived the write mode, this would
    // be 15. GetSize also rewinds, so the read below starts at the first byte.
    ASSERT_EQ(file.GetSize(), 5);
    char buffer[5];
    ASSERT_EQ(file.Read(buffer, 5), 1);
    EXPECT_EQ(std::string(buffer, 5), "ab\r\nc");  // no line-end translation
}

TEST_F(FileDefaultTest, OpeningAgainReplacesTheStream)
{
    const std::string other = m_dir.File("other.txt");
    testsupport::WriteBytes(other, {'z'});
    File_Default file;
    ASSERT_TRUE(file.Open(m_path, kFileModeRead));
    ASSERT_TRUE(file.Open(other, kFileModeRead));
    EXPECT_EQ(file.GetSize(), 1);
    // An unknown mode leaves the open stream alone.
    EXPECT_TRUE(file.Open(m_path, 3));
    // Still the one-byte file; m_path would give 10. The true result above therefore means that a
    // stream is open, not that this request was carried out.
    EXPECT_EQ(file.GetSize(), 1);
}

}  // namespace

// Copies for other threads: every byte lands whatever the length and where the copy starts, and
// nothing around it is touched; appended items stay as they were while the storage grows.
#include "platform/render/HandOffBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using platform::render::CopyPastCaches;
using platform::render::HandOffBuffer;

TEST(HandOffBuffer, CopiesEveryByteAndNoMoreWhereverTheCopyStarts)
{
    // Around the size below which the copy is a plain one, and around the 16-byte stores.
    constexpr size_t kLengths[] = {0, 1, 15, 16, 17, 4095, 4096, 4097, 4111, 10000};
    constexpr size_t kGuard = 64;
    std::vector<uint8_t> source(10000 + 2 * kGuard);
    std::iota(source.begin(), source.end(), uint8_t(1));
    for (size_t length : kLengths) {
        for (size_t targetOffset = 0; targetOffset < 16; ++targetOffset) {
            for (size_t sourceOffset : {size_t(0), size_t(3), size_t(8)}) {
                std::vector<uint8_t> target(length + 2 * kGuard + 16, 0xEE);
                uint8_t* at = target.data() + kGuard + targetOffset;
                CopyPastCaches(at, source.data() + sourceOffset, length);
                for (size_t i = 0; i < target.size(); ++i) {
                    const uint8_t* byte = target.data() + i;
                    const bool copied = byte >= at && byte < at + length;
                    const uint8_t expected = copied ? source[sourceOffset + size_t(byte - at)] : 0xEE;
                    ASSERT_EQ(*byte, expected) << length << " bytes to offset " << targetOffset << " from offset "
                                               << sourceOffset << ", byte " << i;
                }
            }
        }
    }
}

TEST(HandOffBuffer, ItemsStayAsAppendedAsTheStorageGrowsAndAClearStartsAfresh)
{
    HandOffBuffer<uint32_t> buffer;
    std::vector<uint32_t> expected;
    for (uint32_t round = 0; round < 2; ++round) {
        for (uint32_t count : {1u, 3u, 1000u, 5000u, 7u}) {
            std::vector<uint32_t> items(count);
            std::iota(items.begin(), items.end(), 10 * round + static_cast<uint32_t>(expected.size()));
            buffer.Append(items.data(), items.size());
            expected.insert(expected.end(), items.begin(), items.end());
            ASSERT_EQ(buffer.Size(), expected.size());
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buffer.Data())) << "round " << round;
        }
        buffer.Clear();
        expected.clear();
        EXPECT_EQ(buffer.Size(), 0u);
    }
}

}  // namespace

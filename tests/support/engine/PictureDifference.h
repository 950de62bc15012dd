// How far two pictures of one size are apart, pixel by pixel and block by block. A share of
// differing pixels over the whole picture lets a missing button through (a 40-pixel button is a
// tenth of a percent of a 1024 x 768 frame), so pictures are judged by 16 x 16 blocks: no block may
// have more than the allowed share of its pixels beyond the channel tolerance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PixelDifference {
    static constexpr uint32_t kBlockSize = 16;

    uint32_t width = 0;
    uint32_t height = 0;
    int largestChannelDifference = 0;
    // Pixels with a channel that differs by more than the tolerance.
    size_t pixelsBeyond = 0;
    // The same, for each block, row by row (the blocks of the right and bottom edges may be smaller).
    std::vector<uint32_t> blockPixelsBeyond;

    uint32_t BlocksAcross() const { return (width + kBlockSize - 1) / kBlockSize; }
    uint32_t BlocksDown() const { return (height + kBlockSize - 1) / kBlockSize; }
    // The pixels of block (column, row).
    uint32_t BlockPixels(uint32_t column, uint32_t row) const;
};

// Compares two pictures of `width` x `height` pixels as RGBA rows; with colorOnly alpha is left out
// (a window shows none).
PixelDifference ComparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, uint32_t width,
                              uint32_t height, int channelTolerance, bool colorOnly);

struct BlockVerdict {
    // Blocks with more than the share of their pixels beyond the tolerance.
    size_t blocksBeyond = 0;
    // The block with the largest share beyond: its top left pixel, its pixels beyond, its size.
    uint32_t worstX = 0;
    uint32_t worstY = 0;
    uint32_t worstPixelsBeyond = 0;
    uint32_t worstPixels = 0;

    bool Passed() const { return blocksBeyond == 0; }
    // One line for a failure message: how many blocks and the worst one.
    std::string Describe(const PixelDifference& difference, int channelTolerance, double share) const;
};

// Judges every block: at most `share` (0 to 1) of its pixels may be beyond the tolerance.
BlockVerdict JudgeBlocks(const PixelDifference& difference, double share);

}  // namespace testsupport

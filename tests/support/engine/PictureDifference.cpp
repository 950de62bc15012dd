/*
 * Compares two RGBA pictures and judges the result block by block. ComparePixels counts the pixels
 * beyond the channel tolerance, in total and per block, and JudgeBlocks then turns those counts
 * into a verdict against an allowed share. The tolerance is applied only in the first step and the
 * share only in the second, so one comparison can be judged with several shares. Describe puts
 * both results into one line of text.
 */
#include "tests/support/engine/PictureDifference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace testsupport {

// The block must lie inside the picture, or the unsigned subtraction wraps. In a picture 40 pixels
// wide, column 2 starts at 32 and is 8 pixels across.
uint32_t PixelDifference::BlockPixels(uint32_t column, uint32_t row) const
{
    const uint32_t across = std::min(kBlockSize, width - column * kBlockSize);
    const uint32_t down = std::min(kBlockSize, height - row * kBlockSize);
    return across * down;
}

PixelDifference ComparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, uint32_t width,
                              uint32_t height, int channelTolerance, bool colorOnly)
{
    PixelDifference result;
    result.width = width;
    result.height = height;
    result.blockPixelsBeyond.assign(static_cast<size_t>(result.BlocksAcross()) * result.BlocksDown(), 0);
    const size_t channels = colorOnly ? 3 : 4;
    // Stops at the end of the shorter buffer; pixels past it are neither compared nor counted.
    const size_t pixels = std::min({a.size() / 4, b.size() / 4, static_cast<size_t>(width) * height});
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        int largest = 0;
        for (size_t channel = 0; channel < channels; ++channel)
            largest = std::max(largest, std::abs(int(a[pixel * 4 + channel]) - int(b[pixel * 4 + channel])));
        // Updated before the tolerance test, so it also reports differences that are within the
        // tolerance.
        result.largestChannelDifference = std::max(result.largestChannelDifference, largest);
        if (largest <= channelTolerance)
            continue;
        ++result.pixelsBeyond;
        const size_t x = pixel % width;
        const size_t y = pixel / width;
        // Blocks are stored row by row: in a picture 40 pixels wide, pixel (20, 35) falls in
        // column 1 of row 2, at index 2 * 3 + 1 = 7.
        ++result.blockPixelsBeyond[y / PixelDifference::kBlockSize * result.BlocksAcross() +
                                   x / PixelDifference::kBlockSize];
    }
    return result;
}

BlockVerdict JudgeBlocks(const PixelDifference& difference, double share)
{
    BlockVerdict verdict;
    // Below any real share, so the first block is taken as the worst even when none of its pixels
    // differ.
    double worstShare = -1.0;
    for (uint32_t row = 0; row < difference.BlocksDown(); ++row) {
        for (uint32_t column = 0; column < difference.BlocksAcross(); ++column) {
            const uint32_t beyond = difference.blockPixelsBeyond[row * difference.BlocksAcross() + column];
            const uint32_t pixels = difference.BlockPixels(column, row);
            const double blockShare = static_cast<double>(beyond) / static_cast<double>(pixels);
            // The allowance is rounded down to whole pixels: a share of 0.1 allows 25 of the 256
            // in a full block, and 26 fail it.
            if (static_cast<double>(beyond) > std::floor(share * static_cast<double>(pixels)))
                ++verdict.blocksBeyond;
            // On a tie the earlier block stays the worst.
            if (blockShare > worstShare) {
                worstShare = blockShare;
                verdict.worstX = column * PixelDifference::kBlockSize;
                verdict.worstY = row * PixelDifference::kBlockSize;
                verdict.worstPixelsBeyond = beyond;
                verdict.worstPixels = pixels;
            }
        }
    }
    return verdict;
}

// The tolerance and share are only printed here, so pass the values the comparison and verdict
// were made with.
std::string BlockVerdict::Describe(const PixelDifference& difference, int channelTolerance, double share) const
{
    std::ostringstream text;
    text << blocksBeyond << " of " << difference.blockPixelsBeyond.size() << " blocks of "
         << PixelDifference::kBlockSize << " x " << PixelDifference::kBlockSize << " have more than " << share * 100.0
         << "% of their pixels beyond " << channelTolerance << "; the worst, at (" << worstX << ", " << worstY
         << "), " << worstPixelsBeyond << " of " << worstPixels << "; " << difference.pixelsBeyond
         << " pixels beyond in all, largest channel difference " << difference.largestChannelDifference;
    return text.str();
}

}  // namespace testsupport

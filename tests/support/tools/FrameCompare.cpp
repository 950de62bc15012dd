// Compares two saved frames for the tests that run the client as a program:
//   bramblia_frame_compare EXPECTED.png ACTUAL.png TOLERANCE [SHARE [X,Y,WIDTH,HEIGHT [BLOCKS]]]
// Succeeds when both have the same size and at most BLOCKS (0 when not given) 16 x 16 blocks have more
// than SHARE (a fraction of the block's pixels, 0 when not given) of their pixels with a colour channel
// more than TOLERANCE apart (PictureDifference.h); prints the verdict either way. With a rectangle only
// that part of both pictures is compared. Alpha is not compared: a window shows none.
#include "tests/support/engine/PictureDifference.h"
#include "tests/support/engine/PngPicture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool Read(const char* path, testsupport::PngPicture* picture)
{
    if (testsupport::ReadPng(path, picture))
        return true;
    std::fprintf(stderr, "%s cannot be read as a PNG\n", path);
    return false;
}

struct Rectangle {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The rectangle "X,Y,WIDTH,HEIGHT", which must lie inside a picture of that size.
bool ReadRectangle(const char* text, uint32_t pictureWidth, uint32_t pictureHeight, Rectangle* out)
{
    unsigned x = 0;
    unsigned y = 0;
    unsigned width = 0;
    unsigned height = 0;
    char end = 0;
    if (std::sscanf(text, "%u,%u,%u,%u%c", &x, &y, &width, &height, &end) != 4 || width == 0 || height == 0 ||
        x >= pictureWidth || y >= pictureHeight || width > pictureWidth - x || height > pictureHeight - y) {
        std::fprintf(stderr, "%s is no rectangle inside %u x %u\n", text, pictureWidth, pictureHeight);
        return false;
    }
    *out = {x, y, width, height};
    return true;
}

std::vector<uint8_t> Cut(const testsupport::PngPicture& picture, const Rectangle& part)
{
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(part.width) * part.height * 4);
    for (uint32_t row = part.y; row < part.y + part.height; ++row) {
        const auto first = picture.rgba.begin() + (static_cast<ptrdiff_t>(row) * picture.width + part.x) * 4;
        rgba.insert(rgba.end(), first, first + static_cast<ptrdiff_t>(part.width) * 4);
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 7) {
        std::fprintf(stderr, "usage: %s EXPECTED.png ACTUAL.png TOLERANCE [SHARE [X,Y,WIDTH,HEIGHT [BLOCKS]]]\n",
                     argv[0]);
        return 2;
    }
    testsupport::PngPicture expected;
    testsupport::PngPicture actual;
    if (!Read(argv[1], &expected) || !Read(argv[2], &actual))
        return 2;
    if (expected.width != actual.width || expected.height != actual.height) {
        std::printf("sizes differ: %u x %u and %u x %u\n", expected.width, expected.height, actual.width,
                    actual.height);
        return 1;
    }
    const int tolerance = std::atoi(argv[3]);
    const double share = argc >= 5 ? std::atof(argv[4]) : 0.0;
    Rectangle part{0, 0, expected.width, expected.height};
    if (argc >= 6 && !ReadRectangle(argv[5], expected.width, expected.height, &part))
        return 2;
    const size_t blocksAllowed = argc == 7 ? static_cast<size_t>(std::strtoul(argv[6], nullptr, 10)) : 0;
    const testsupport::PixelDifference difference = testsupport::ComparePixels(
        Cut(expected, part), Cut(actual, part), part.width, part.height, tolerance, true);
    const testsupport::BlockVerdict verdict = testsupport::JudgeBlocks(difference, share);
    std::printf("%s; at most %zu such blocks pass\n", verdict.Describe(difference, tolerance, share).c_str(),
                blocksAllowed);
    return verdict.blocksBeyond <= blocksAllowed ? 0 : 1;
}

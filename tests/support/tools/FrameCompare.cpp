// Compares two saved frames for the tests that run the client in a real window:
//   bramblia_frame_compare EXPECTED.png ACTUAL.png TOLERANCE [SHARE]
// Succeeds when both have the same size and no colour channel differs by more than TOLERANCE, or
// at most SHARE (a fraction of all pixels, 0 when not given) do; prints the largest difference and
// the number of pixels beyond the tolerance either way. Alpha is not compared: a window shows none.
#include "tests/support/engine/PngPicture.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool Read(const char* path, testsupport::PngPicture* picture)
{
    if (testsupport::ReadPng(path, picture))
        return true;
    std::fprintf(stderr, "%s cannot be read as a PNG\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s EXPECTED.png ACTUAL.png TOLERANCE [SHARE]\n", argv[0]);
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
    const testsupport::PixelDifference difference =
        testsupport::ComparePixels(expected.rgba, actual.rgba, tolerance, true);
    std::printf("largest channel difference %d, %zu pixels beyond %d\n", difference.largestChannelDifference,
                difference.pixelsBeyond, tolerance);
    const double share = argc == 5 ? std::atof(argv[4]) : 0.0;
    const double allowed = share * static_cast<double>(expected.width) * static_cast<double>(expected.height);
    return static_cast<double>(difference.pixelsBeyond) <= allowed ? 0 : 1;
}

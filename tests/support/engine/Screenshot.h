// Screenshot tests: the picture the renderer drew, compared with a reviewed reference PNG kept in
// the source tree, block by block (PictureDifference.h): no 16 x 16 block may have more than the
// allowed share of its pixels beyond the channel tolerance, so a missing button or label fails
// however small it is beside the whole picture. A picture that does not match is written beside the
// test's other files (under BRAMBLIA_TEST_TMP) for review; with BRAMBLIA_UPDATE_REFERENCES=1 in the
// environment the picture replaces the reference instead (review it before committing).
#pragma once

#include "platform/render/Framebuffer.h"
#include "tests/support/engine/PictureDifference.h"

#include <string>

namespace testsupport {

struct ScreenshotComparison {
    bool referenceRead = false;
    bool sameSize = false;
    PixelDifference difference;
    // Where the picture was written when it did not match (or as the new reference).
    std::string writtenTo;
};

// `referencePath` is relative to the source tree's root. The picture is written out unless it
// matches the reference exactly within the tolerance.
ScreenshotComparison CompareWithReference(const platform::render::Framebuffer& picture,
                                          const std::string& referencePath, int channelTolerance);

// The test's verdict on a comparison: the reference exists, has the picture's size, and no block has
// more than `blockShare` of its pixels beyond `channelTolerance` in a channel (0 asks for every
// pixel within the tolerance).
void ExpectMatchesReference(const platform::render::Framebuffer& picture, const std::string& referencePath,
                            int channelTolerance, double blockShare);

}  // namespace testsupport

// Screenshot tests: the picture the renderer drew, compared with a reviewed reference PNG kept in
// the source tree. A picture that does not match is written beside the test's other files (under
// BRAMBLIA_TEST_TMP) for review; with BRAMBLIA_UPDATE_REFERENCES=1 in the environment the picture
// replaces the reference instead (review it before committing).
#pragma once

#include "platform/render/Framebuffer.h"

#include <cstddef>
#include <string>

namespace testsupport {

struct ScreenshotComparison {
    bool referenceRead = false;
    bool sameSize = false;
    // Pixels with a channel that differs by more than the tolerance.
    size_t differingPixels = 0;
    int largestChannelDifference = 0;
    // Where the picture was written when it did not match (or as the new reference).
    std::string writtenTo;
};

// `referencePath` is relative to the source tree's root.
ScreenshotComparison CompareWithReference(const platform::render::Framebuffer& picture,
                                          const std::string& referencePath, int channelTolerance);

// The test's verdict on a comparison: the reference exists, has the picture's size, and at most
// `differingShare` of the pixels differ by more than `channelTolerance` in a channel.
void ExpectMatchesReference(const platform::render::Framebuffer& picture, const std::string& referencePath,
                            int channelTolerance, double differingShare);

}  // namespace testsupport

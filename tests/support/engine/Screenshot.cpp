// Screenshot comparison; see Screenshot.h.
#include "tests/support/engine/Screenshot.h"

#include "tests/support/SourceFolder.h"
#include "tests/support/engine/PngPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {

bool UpdatingReferences()
{
    const char* update = std::getenv("BRAMBLIA_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

std::string MismatchPath(const std::string& referencePath)
{
    const char* scratch = std::getenv("BRAMBLIA_TEST_TMP");
    const std::filesystem::path folder = scratch ? std::filesystem::path(scratch) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return (folder / ("actual-" + std::filesystem::path(referencePath).filename().string())).string();
}

}  // namespace

ScreenshotComparison CompareWithReference(const platform::render::Framebuffer& picture,
                                          const std::string& referencePath, int channelTolerance)
{
    ScreenshotComparison result;
    const std::string reference = (testsupport::SourceFolder() / referencePath).string();
    if (UpdatingReferences()) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        if (picture.SavePng(reference))
            result.writtenTo = reference;
    }
    PngPicture expected;
    result.referenceRead = ReadPng(reference, &expected);
    result.sameSize = result.referenceRead && expected.width == picture.GetWidth() &&
                      expected.height == picture.GetHeight();
    if (result.sameSize)
        result.difference = ComparePixels(picture.GetRgba(), expected.rgba, expected.width, expected.height,
                                          channelTolerance, false);
    if ((!result.sameSize || result.difference.pixelsBeyond > 0) && result.writtenTo.empty()) {
        const std::string path = MismatchPath(referencePath);
        if (picture.SavePng(path))
            result.writtenTo = path;
    }
    return result;
}

void ExpectMatchesReference(const platform::render::Framebuffer& picture, const std::string& referencePath,
                            int channelTolerance, double blockShare)
{
    const ScreenshotComparison result = CompareWithReference(picture, referencePath, channelTolerance);
    ASSERT_TRUE(result.referenceRead) << "no reference at " << referencePath << "; the picture is at "
                                      << result.writtenTo;
    ASSERT_TRUE(result.sameSize) << referencePath << " has another size; the picture is at " << result.writtenTo;
    const BlockVerdict verdict = JudgeBlocks(result.difference, blockShare);
    EXPECT_TRUE(verdict.Passed()) << referencePath << ": " << verdict.Describe(result.difference, channelTolerance, blockShare)
                                  << "; the picture is at " << result.writtenTo;
}

}  // namespace testsupport

// Screenshot comparison; see Screenshot.h.
#include "tests/support/engine/Screenshot.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testsupport {

namespace {

struct PngPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

bool ReadPng(const std::string& path, PngPicture* out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out->width = image.width;
    out->height = image.height;
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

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
    const std::string reference = (std::filesystem::path(BRAMBLIA_SOURCE_DIR) / referencePath).string();
    if (UpdatingReferences()) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        if (picture.SavePng(reference))
            result.writtenTo = reference;
    }
    PngPicture expected;
    result.referenceRead = ReadPng(reference, &expected);
    result.sameSize = result.referenceRead && expected.width == picture.GetWidth() &&
                      expected.height == picture.GetHeight();
    if (result.sameSize) {
        const std::vector<uint8_t>& actual = picture.GetRgba();
        for (size_t pixel = 0; pixel + 3 < actual.size(); pixel += 4) {
            int largest = 0;
            for (size_t channel = 0; channel < 4; ++channel)
                largest = std::max(largest, std::abs(int(actual[pixel + channel]) - int(expected.rgba[pixel + channel])));
            result.largestChannelDifference = std::max(result.largestChannelDifference, largest);
            if (largest > channelTolerance)
                ++result.differingPixels;
        }
    }
    if ((!result.sameSize || result.differingPixels > 0) && result.writtenTo.empty()) {
        const std::string path = MismatchPath(referencePath);
        if (picture.SavePng(path))
            result.writtenTo = path;
    }
    return result;
}

}  // namespace testsupport

// Reading PNG files through libpng's simplified interface, and comparing pictures.
#include "tests/support/engine/PngPicture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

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

PixelDifference ComparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int channelTolerance,
                              bool colorOnly)
{
    PixelDifference result;
    const size_t channels = colorOnly ? 3 : 4;
    for (size_t pixel = 0; pixel + 3 < a.size() && pixel + 3 < b.size(); pixel += 4) {
        int largest = 0;
        for (size_t channel = 0; channel < channels; ++channel)
            largest = std::max(largest, std::abs(int(a[pixel + channel]) - int(b[pixel + channel])));
        result.largestChannelDifference = std::max(result.largestChannelDifference, largest);
        if (largest > channelTolerance)
            ++result.pixelsBeyond;
    }
    return result;
}

}  // namespace testsupport

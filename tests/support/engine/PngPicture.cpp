// Reading PNG files through libpng's simplified interface.
#include "tests/support/engine/PngPicture.h"

#include <png.h>

namespace testsupport {

bool ReadPng(const std::string& path, PngPicture* out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set before the size is computed and the pixels are read: libpng converts whatever the file
    // holds to this format.
    image.format = PNG_FORMAT_RGBA;
    out->width = image.width;
    out->height = image.height;
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows, top row first. If this fails, out already has the
    // new size.
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace testsupport

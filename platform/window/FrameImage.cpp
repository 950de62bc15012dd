// Frame copies and their PNG form.
#include "platform/window/FrameImage.h"

#include <png.h>

namespace platform::window {

void FrameImage::Assign(const uint8_t* pixels, uint32_t w, uint32_t h)
{
    width = w;
    height = h;
    // Four bytes per pixel with no padding between rows. The size_t cast makes the product wider
    // than 32 bits.
    rgba.assign(pixels, pixels + size_t(w) * h * 4);
}

bool FrameImage::SaveOpaquePng(const std::string& path) const
{
    if (width == 0 || height == 0)
        return false;
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    // Drops each fourth byte: pixel 1 goes from bytes 4 to 6 into bytes 3 to 5. The bounds rely on
    // rgba holding width * height * 4 bytes, as Assign leaves it.
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
        rgb[o] = rgba[i];
        rgb[o + 1] = rgba[i + 1];
        rgb[o + 2] = rgba[i + 2];
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    // The positive row stride tells libpng that the first row in memory is the top one.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(),
                                                 static_cast<png_int_32>(width * 3), nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool FrameImage::SameColors(const FrameImage& other) const
{
    // Equal sizes keep the index below within both buffers.
    if (width != other.width || height != other.height || rgba.size() != other.rgba.size())
        return false;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i] != other.rgba[i] || rgba[i + 1] != other.rgba[i + 1] || rgba[i + 2] != other.rgba[i + 2])
            return false;
    }
    return true;
}

}  // namespace platform::window

// Saves what a window of the X display shows, for the tests that drive the client in a real window:
//   bramblia_window_picture WINDOW OUT.png
// WINDOW is the window's id (as xdotool prints it). The picture is read back from the display's
// server (under Xvfb, the very pixels the window holds), its size the window's. Exits 1, saying why,
// when there is no display, no such window (it may have been made anew since its id was read) or
// the file cannot be written.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool g_failedRequest = false;

// A window gone between the id's reading and the request is a failed request, not the end of the program.
int NoteFailedRequest(Display*, XErrorEvent*)
{
    g_failedRequest = true;
    return 0;
}

// The shift that brings a channel's mask down to its lowest bit, and the channel's bit count.
void MaskPlace(unsigned long mask, int* shift, int* bits)
{
    *shift = 0;
    *bits = 0;
    if (mask == 0)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++*shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++*bits;
    }
}

uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    int bits = 0;
    MaskPlace(mask, &shift, &bits);
    if (bits == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = (1UL << bits) - 1;
    return static_cast<uint8_t>(value * 255 / top);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW OUT.png\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || id == 0) {
        std::fprintf(stderr, "%s is no window id\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display to read the window from\n");
        return 1;
    }
    XSetErrorHandler(&NoteFailedRequest);
    const Window window = static_cast<Window>(id);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || g_failedRequest) {
        std::fprintf(stderr, "window %s cannot be read: it is gone or not shown\n", argv[1]);
        if (image)
            XDestroyImage(image);
        XCloseDisplay(display);
        return 1;
    }
    const auto width = static_cast<uint32_t>(image->width);
    const auto height = static_cast<uint32_t>(image->height);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    size_t at = 0;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
            rgb[at++] = Channel(pixel, image->red_mask);
            rgb[at++] = Channel(pixel, image->green_mask);
            rgb[at++] = Channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, argv[2], 0, rgb.data(), static_cast<png_int_32>(width * 3), nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], png.message);
        png_image_free(&png);
        return 1;
    }
    return 0;
}

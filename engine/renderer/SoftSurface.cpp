// Soft-surface pixels: allocation and counting, loading from texture files, premultiplying and
// the BMP writer.
#include "engine/renderer/SoftSurface.h"

#include "engine/core/Log.h"
#include "engine/renderer/RenderAppLink.h"
#include "engine/renderer/TextureFile.h"
#include "engine/util/File_Default.h"
#include "engine/util/LittleEndian.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Holds a picture's pixels together with their share of the application's memory counter. Loading
// frees the old pixels, recognises the file type, then allocates through Init and copies level 0
// in, premultiplying if asked. An embedded image sends the loader round once more with a greater
// depth. Saving builds the whole BMP in memory before it opens the target. Pixels, byte count and
// the premultiplied flag change together, so replacing pixels has to go through FreePixels.
constexpr uint32_t kBmpHeaderSize = 54;
constexpr uint32_t kBmpInfoSize = 40;

}  // namespace

SoftSurface::~SoftSurface() { FreePixels(); }

void SoftSurface::FreePixels()
{
    m_pPixels.reset();
    // The counter is given back exactly what Init added. Zeroing the count afterwards makes a
    // second call, such as the destructor's, subtract nothing.
    AddSoftSurfaceMemory(-m_memUsed);
    m_memUsed = 0;
    // New pixels are never premultiplied yet, whatever the old ones were.
    m_bPremultiplied = false;
}

bool SoftSurface::Init(int32_t width, int32_t height, int32_t format)
{
    FreePixels();
    m_bHasAlpha = false;
    if (format == kFormatRgba)
        m_bytesPerPixel = 4;
    else if (format == kFormatRgb)
        m_bytesPerPixel = 3;
    const int64_t bytes = int64_t(width) * int64_t(height) * m_bytesPerPixel;
    // The byte count has to fit the int32 counter: 30000 x 30000 at 4 bytes is 3.6 billion and is
    // refused. The old pixels are already gone by then, so the surface ends up empty.
    if (width < 0 || height < 0 || bytes > std::numeric_limits<int32_t>::max()) {
        LogError("SoftSurface: a picture of %d x %d cannot be made", width, height);
        m_format = kFormatNone;
        m_width = m_height = m_pitch = 0;
        return false;
    }
    m_width = width;
    m_height = height;
    m_format = format;
    // An image size that is already set stays. The loader sets it from the file before calling
    // Init, so the padded texture size does not replace it.
    if (m_imageWidth == 0)
        m_imageWidth = width;
    if (m_imageHeight == 0)
        m_imageHeight = height;
    m_pPixels = std::make_unique<uint8_t[]>(size_t(bytes));
    m_pitch = width * m_bytesPerPixel;
    m_memUsed = static_cast<int32_t>(bytes);
    AddSoftSurfaceMemory(m_memUsed);
    return true;
}

bool SoftSurface::LoadFileFromMemory(const uint8_t* bytes, size_t size) { return LoadFromMemory(bytes, size, 0); }

bool SoftSurface::LoadFromMemory(const uint8_t* bytes, size_t size, int depth)
{
    // Old pixels go before the type is known, so a failed load leaves no picture behind.
    FreePixels();
    m_format = kFormatNone;
    m_bHasAlpha = false;
    if (TextureFile::IsJpeg(bytes, size)) {
        LogError("Can't open .jpg files unless HX_JPG_SUPPORT is defined and");
        LogError("we're compiled with the LibJPeg files included. Check DERuviveVid for an example of how to do "
                 "this.");
        return false;
    }
    if (TextureFile::HasMagic(bytes, size))
        return LoadTextureFileLevel0(bytes, size, depth);
    LogError("Surface: Unknown file type");
    return false;
}

bool SoftSurface::LoadTextureFileLevel0(const uint8_t* bytes, size_t size, int depth)
{
    TextureFile file;
    if (!file.Parse(bytes, size))
        return false;
    const int32_t width = file.GetTextureWidth();
    const int32_t height = file.GetTextureHeight();
    m_imageWidth = file.GetImageWidth();
    m_imageHeight = file.GetImageHeight();

    switch (file.GetDataKind()) {
    // Only sizes and the alpha flag are taken. The call succeeds with no pixels and no format, so
    // a caller has to check GetPixels before using the result.
    case TextureDataKind::Pvrtc:
        m_width = width;
        m_height = height;
        m_bHasAlpha = file.UsesAlpha();
        return true;
    case TextureDataKind::EmbeddedImage: {
        const TextureFileLevel& level = file.GetLevels()[0];
        // The outer file arrives with depth 0 and its embedded image is loaded with depth 1. If
        // that one embeds another, 1 reaches the limit and the load fails, which bounds the
        // recursion.
        if (depth >= kMaxEmbeddingDepth || !LoadFromMemory(level.data, level.size, depth + 1)) {
            LogError("(Failed to load jpg in SoftSurface)");
            return false;
        }
        return true;
    }
    case TextureDataKind::Raw: break;
    }

    if (!Init(width, height, file.UsesAlpha() ? kFormatRgba : kFormatRgb))
        return false;
    m_bHasAlpha = file.UsesAlpha();
    const std::vector<uint8_t> pixels = file.GetRawLevelPixels(0, false);
    // The shorter length wins, so neither buffer is overrun; pixels the file did not supply stay
    // zero from the allocation.
    std::memcpy(m_pPixels.get(), pixels.data(), std::min(pixels.size(), size_t(m_memUsed)));
    // PremultiplyAlpha leaves the flag to its caller, and this is where it is set. Init has just
    // cleared it.
    if (m_format == kFormatRgba && m_bPremultiplyOnLoad && !m_bPremultiplied) {
        PremultiplyAlpha();
        m_bPremultiplied = true;
    }
    return true;
}

void SoftSurface::PremultiplyAlpha()
{
    if (m_bytesPerPixel != 4)
        return;
    TextureFile::PremultiplyLevel(kTextureCodeUnsignedByte, m_pPixels.get(), GetPixelBytes(), m_width, m_height);
}

bool SoftSurface::SaveBMP(const std::string& path) const
{
    // This also turns away an empty surface, whose format is none.
    if (m_format != kFormatRgba && m_format != kFormatRgb) {
        LogError("Can only save bmps for RGB and RGBA formats, not 8 bit stuff.");
        return false;
    }
    const size_t rowBytes = size_t(m_width) * size_t(m_bytesPerPixel);
    // Rows are filled up to a multiple of 4 bytes: 3 RGB pixels take 9 bytes and get 3 more, while
    // a row of 12 gets none.
    const size_t padding = (4 - rowBytes % 4) % 4;

    std::vector<uint8_t> out;
    out.reserve(kBmpHeaderSize + (rowBytes + padding) * size_t(m_height));
    out.push_back('B');
    out.push_back('M');
    AppendU32LE(out, 0);  // file size, left 0
    AppendU32LE(out, 0);  // reserved
    AppendU32LE(out, kBmpHeaderSize);
    AppendU32LE(out, kBmpInfoSize);
    AppendU32LE(out, static_cast<uint32_t>(m_width));
    AppendU32LE(out, static_cast<uint32_t>(m_height));
    AppendU16LE(out, 1);  // planes
    AppendU16LE(out, static_cast<uint16_t>(m_bytesPerPixel * 8));
    // The fields so far come to 30 bytes, and these 24 zeros complete the 54-byte header.
    out.resize(out.size() + 24, 0);  // compression, image size, resolutions, colour counts
    // Rows go out in storage order, as a BMP with a positive height also starts at the bottom row.
    for (int32_t row = 0; row < m_height; ++row) {
        const uint8_t* pixel = m_pPixels.get() + size_t(row) * rowBytes;
        for (int32_t x = 0; x < m_width; ++x, pixel += m_bytesPerPixel) {
            // BMP stores blue first, so red and blue trade places; a fourth byte follows
            // unchanged.
            out.push_back(pixel[2]);
            out.push_back(pixel[1]);
            out.push_back(pixel[0]);
            if (m_bytesPerPixel == 4)
                out.push_back(pixel[3]);
        }
        out.resize(out.size() + padding, 0);
    }

    File_Default file;
    if (!file.Open(path, kFileModeWrite)) {
        LogError("Unable to open %s for writing", path.c_str());
        return false;
    }
    const bool written = file.Write(out.data(), out.size()) == out.size();
    // The file is closed even after a short write, and a failed close counts as a failed save.
    const bool closed = file.Close();
    if (written && closed)
        return true;
    LogError("Unable to write %s: %s", path.c_str(), std::strerror(errno));
    // The part of the picture that reached the file is no picture, so the file goes; a device or a link
    // named in its place is not this writer's to remove.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::unlink(path.c_str());
    return false;
}

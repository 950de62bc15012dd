// A picture in main memory: level 0 of a texture file, or pixels a caller fills. Rows are stored
// bottom row first, as in the texture file, and are not padded. It can premultiply its alpha,
// save itself as a BMP file and give a Surface its texture. Its bytes are held in the
// application's picture-memory counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class SoftSurface {
public:
    static constexpr int32_t kFormatNone = 0;
    static constexpr int32_t kFormatRgba = 1;  // 8 bits per channel, 4 bytes per pixel
    static constexpr int32_t kFormatRgb = 2;   // 8 bits per channel, 3 bytes per pixel

    SoftSurface() = default;
    virtual ~SoftSurface();
    SoftSurface(const SoftSurface&) = delete;
    SoftSurface& operator=(const SoftSurface&) = delete;

    // Allocates width x height pixels of `format` (zeroed). False, with a log line, for sizes that
    // are negative or whose bytes do not fit the memory counter.
    bool Init(int32_t width, int32_t height, int32_t format);
    // Loads level 0 of a texture file image. JPEG files cannot be decoded by this engine.
    [[nodiscard]] bool LoadFileFromMemory(const uint8_t* bytes, size_t size);
    // Scales red, green and blue of every 4-byte pixel by its alpha.
    void PremultiplyAlpha();
    // Writes an uncompressed BMP file of the pixels (RGB or RGBA formats only). False when the file
    // could not be written whole, and then no part of it is left.
    [[nodiscard]] bool SaveBMP(const std::string& path) const;

    int32_t GetFormat() const { return m_format; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetImageWidth() const { return m_imageWidth; }
    int32_t GetImageHeight() const { return m_imageHeight; }
    int32_t GetBytesPerPixel() const { return m_bytesPerPixel; }
    int32_t GetPitch() const { return m_pitch; }
    bool HasAlpha() const { return m_bHasAlpha; }
    bool IsPremultiplied() const { return m_bPremultiplied; }
    // Bytes of pixels; GetPixelBytes() of them.
    uint8_t* GetPixels() { return m_pPixels.get(); }
    const uint8_t* GetPixels() const { return m_pPixels.get(); }
    size_t GetPixelBytes() const { return size_t(m_memUsed); }

    // Whether a texture file is premultiplied as it is loaded (on by default).
    bool m_bPremultiplyOnLoad = true;

private:
    // An embedded image may hold a texture file, but no deeper than this.
    static constexpr int kMaxEmbeddingDepth = 1;

    [[nodiscard]] bool LoadFromMemory(const uint8_t* bytes, size_t size, int depth);
    bool LoadTextureFileLevel0(const uint8_t* bytes, size_t size, int depth);
    void FreePixels();

    int32_t m_format = kFormatNone;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::unique_ptr<uint8_t[]> m_pPixels;
    int32_t m_bytesPerPixel = 4;
    int32_t m_pitch = 0;
    bool m_bHasAlpha = false;
    int32_t m_memUsed = 0;
    bool m_bPremultiplied = false;
    int32_t m_imageWidth = 0;
    int32_t m_imageHeight = 0;
};

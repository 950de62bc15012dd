// The engine's texture object: one kit texture, loaded from a texture file (or a file image in
// memory) or created blank or from a SoftSurface. It remembers where its picture came from, so it
// can make the texture again after the application has dropped all textures: the application's
// reload signal reads a file surface's file again, and makes a blank one again, so that whatever
// was drawn before the render device changed is drawn after it, whatever its owner checks before a
// draw. It draws itself at once or as quads of a RenderBatcher. The picture sits in the top-left
// corner of a power-of-two texture.
#pragma once

#include "engine/core/Alignment.h"
#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EngineColor.h"
#include "platform/render/RenderTypes.h"

#include <boost/signals2/connection.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

class RenderBatcher;
class SoftSurface;
class TextureFile;
enum class ShaderProgram : uint8_t;

class Surface {
public:
    // Texture types: repeat addressing, or clamped at the edges with premultiplied alpha for
    // pictures that have alpha.
    static constexpr int32_t kTextureTypeRepeat = 0;
    static constexpr int32_t kTextureTypeClamp = 1;

    // Blend modes; a picture without alpha is drawn opaque whatever the mode.
    static constexpr int32_t kBlendAlpha = 0;
    static constexpr int32_t kBlendAdditive = 1;
    static constexpr int32_t kBlendPremultipliedAlpha = 2;
    static constexpr int32_t kBlendMultiply = 3;
    static constexpr int32_t kBlendMultiplyAlpha = 4;

    // Where the texture came from.
    static constexpr int32_t kOriginNone = 0;
    static constexpr int32_t kOriginFile = 1;
    static constexpr int32_t kOriginMemory = 2;
    static constexpr int32_t kOriginBlank = 3;

    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Loads a texture file through the file layer; an empty name only drops the texture. The name
    // is remembered once the file was read, so the texture can be read again later.
    [[nodiscard]] bool LoadFile(const std::string& fileName, bool addBasePath = true);
    // Loads a texture file image (or a JPEG, which this engine cannot decode). The bytes are not
    // kept.
    [[nodiscard]] virtual bool LoadFileFromMemory(const uint8_t* bytes, size_t size);

    // The whole picture, unscaled, its top-left corner at (x, y).
    virtual void Blit(float x, float y, uint32_t color = kColorWhite, float rotation = 0.0f,
                      CL_Vec2<float> pivot = {}, bool flipX = false, bool flipY = false);
    // The source rectangle (picture pixels, y = 0 at the top) into the destination rectangle
    // (screen pixels). Skips what lies wholly above or below the screen and invisible colours;
    // while pixel snapping is on the destination is snapped in place.
    virtual void BlitEx(CL_Rect<float>& destination, const CL_Rect<float>& source, uint32_t color = kColorWhite,
                        float rotation = 0.0f, CL_Vec2<float> pivot = {}, bool flipX = false, bool flipY = false);

    // An RGBA texture for a picture of width x height, cleared to zero.
    virtual bool InitBlankSurface(int32_t width, int32_t height);
    // Makes (createTexture) or fills mip level `mipLevel` of the texture from a soft surface.
    virtual bool InitFromSoftSurface(const SoftSurface& soft, int32_t mipLevel = 0, bool createTexture = true,
                                     bool hasMips = false);
    // Destroys the texture; sizes, file name and origin stay.
    virtual void Kill();
    // Prepares the kit for one immediate draw of this surface: flushes the global batcher, binds the
    // texture, sets transform, uniforms and state.
    virtual void SetupForDraw(float rotation, const CL_Vec2<float>& pivot, uint32_t color);
    virtual bool ReloadFromFile();

    // Binds the texture to stage 0, reading the file again first when the texture was dropped.
    void Bind();
    // The blend bits of the blend mode (none for a picture without alpha). Mode 2 premultiplies
    // `color` in place.
    uint64_t GetBlendState(uint32_t& color) const;
    void SetBlendingMode(int32_t mode) { m_blendMode = mode; }
    int32_t GetBlendingMode() const { return m_blendMode; }

    // The whole picture scaled about the alignment point (x, y). With a batcher the quad is batched
    // and rotation, pivot and flips are not applied.
    void BlitScaledWithPivot(float x, float y, CL_Vec2<float> scale, uint32_t alignment = kAlignTopLeft,
                             uint32_t color = kColorWhite, float rotation = 0.0f, CL_Vec2<float> pivot = {},
                             RenderBatcher* batcher = nullptr, bool flipX = false, bool flipY = false);
    // Turns about (x, y).
    void BlitScaled(float x, float y, CL_Vec2<float> scale, uint32_t alignment = kAlignTopLeft,
                    uint32_t color = kColorWhite, float rotation = 0.0f, RenderBatcher* batcher = nullptr,
                    bool flipX = false, bool flipY = false);
    // Turns about (x, y) + pivotOffset.
    void BlitScaledWithPivotOffset(float x, float y, CL_Vec2<float> scale, uint32_t alignment, uint32_t color,
                                   float rotation, CL_Vec2<float> pivotOffset, RenderBatcher* batcher = nullptr,
                                   bool flipX = false, bool flipY = false);

    // Applies from the next bind.
    void SetSmoothing(bool smoothing) { m_bSmoothing = smoothing; }
    // Applies from the next load, and to the addressing at the next bind.
    void SetTextureType(int32_t type) { m_textureType = type; }

    bool IsLoaded() const { return platform::render::IsValid(m_texture); }
    // Whether there is a texture or a file to make it from.
    bool HasPicture() const { return IsLoaded() || !m_fileName.empty(); }
    platform::render::TextureHandle GetTextureHandle() const { return m_texture; }
    int32_t GetWidth() const { return m_imageWidth; }
    int32_t GetHeight() const { return m_imageHeight; }
    CL_Vec2<float> GetSize() const { return {float(m_imageWidth), float(m_imageHeight)}; }
    int32_t GetTextureWidth() const { return m_textureWidth; }
    int32_t GetTextureHeight() const { return m_textureHeight; }
    bool UsesAlpha() const { return m_bUsesAlpha; }
    int32_t GetTextureType() const { return m_textureType; }
    int32_t GetMipLevels() const { return m_mipLevels; }
    int32_t GetTextureBytes() const { return m_textureBytes; }
    const std::string& GetFileName() const { return m_fileName; }
    int32_t GetOrigin() const { return m_origin; }
    bool GetSmoothing() const { return m_bSmoothing; }
    // Sampler flags of the next bind.
    uint32_t GetSamplerFlags() const;
    // The texture coordinates of a rectangle of the picture (pixels, y = 0 at the top): u = x /
    // texture width, v = 1 - y / texture height, as left = u0, top = v0, right = u1, bottom = v1.
    CL_Rect<float> GetTexCoords(const CL_Rect<float>& source) const;

    // How the surface is blended; drawing code sets it directly, often around a single draw.
    int32_t m_blendMode = kBlendAlpha;

protected:
    // Steps shared by every immediate draw: flush the global batcher, bind, transform, colour,
    // brightness and colour matrix uniforms. Returns the blend bits for the draw's state word.
    uint64_t PrepareDraw(float rotation, const CL_Vec2<float>& pivot, uint32_t color);
    // The immediate draws: nothing without a picture; the position snapped while pixel snapping is
    // on; SetupForDraw; then a triangle strip of four textured corners in the order top left, top
    // right, bottom left, bottom right. DrawRegion also skips destinations wholly above or below
    // the screen and invisible colours, and snaps the destination in place.
    void DrawPicture(float x, float y, uint32_t color, float rotation, const CL_Vec2<float>& pivot,
                     const float texCoords[4][2], ShaderProgram program);
    void DrawRegion(CL_Rect<float>& destination, uint32_t color, float rotation, const CL_Vec2<float>& pivot,
                    const float texCoords[4][2], ShaderProgram program);
    // Image size / texture size in each direction: the texture coordinates of the picture's far
    // corner from (0, 1).
    CL_Vec2<float> GetPictureExtent() const;
    // The start of every blank texture: kill, origin blank, both signal handlers, the picture's
    // size and the power-of-two texture size around it.
    void StartBlankTexture(int32_t width, int32_t height);
    // Makes a blank texture again once the render device came back: a plain one is blank again.
    virtual void RemakeBlankTexture();
    // Connects the handlers to the application's surface signals unless they are connected.
    void ConnectSurfaceSignals();
    // Uploads every level of a parsed texture file (see the .cpp).
    [[nodiscard]] bool LoadTextureFile(const uint8_t* bytes, size_t size);
    // The texture of a PVRTC file, which the kit cannot decode: empty, with a log line.
    bool MakeEmptyCompressedTexture(const TextureFile& file);
    // Uploads zeros over level 0 of the RGBA texture. False, with "Low mem?" logged, when there is
    // no memory for them or the kit does not take them.
    bool ClearTexture();
    // Kit texture creation, counting nothing; false with a log line when the kit refuses.
    bool CreateTexture(int32_t width, int32_t height, bool hasMips, platform::render::TextureFormat format);
    void SetTextureBytes(int32_t bytes);

    platform::render::TextureHandle m_texture;
    int32_t m_textureWidth = 0;
    int32_t m_textureHeight = 0;
    int32_t m_imageWidth = 0;
    int32_t m_imageHeight = 0;
    bool m_bUsesAlpha = false;
    int32_t m_textureType = kTextureTypeRepeat;
    int32_t m_mipLevels = 0;
    int32_t m_textureBytes = 0;
    std::string m_fileName;
    int32_t m_origin = kOriginNone;
    bool m_bSmoothing = true;
    bool m_bAddBasePath = true;

private:
    void OnUnloadSurfaces();
    void OnReloadSurfaces();

    // Set when reading the remembered file failed after it had been read once (a damaged or
    // replaced file): draws then stop reading it again every frame until the surface is loaded
    // explicitly or the render device changes.
    bool m_bReloadFailed = false;
    // Set while the application's release signal has taken the texture and its reload signal has
    // not yet given it back.
    bool m_bReleased = false;
    boost::signals2::scoped_connection m_unloadConnection;
    boost::signals2::scoped_connection m_reloadConnection;
};

// The smallest power of two not below n: 100 gives 128, 64 gives 64, 1 gives 1, 0 gives 0.
int32_t NextPowerOfTwo(int32_t n);

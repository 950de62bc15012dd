// Loading, re-creating and drawing a surface's texture.
#include "engine/renderer/Surface.h"

#include "engine/core/Log.h"
#include "engine/renderer/RenderAppLink.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SoftSurface.h"
#include "engine/renderer/TextureFile.h"
#include "engine/renderer/TextureFileShelf.h"
#include "engine/util/FileInstance.h"
#include "engine/util/FileSource.h"
#include "engine/util/FileSystem.h"
#include "engine/util/LayoutUtils.h"
#include "platform/render/SamplerState.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace render = platform::render;

namespace {

// Blend bits by blend mode: source and destination factors, the same for colour and alpha.
constexpr uint64_t kBlendBits[] = {
    0x6565000,  // source alpha, one minus source alpha
    0x2525000,  // source alpha, one
    0x6262000,  // one, one minus source alpha
    0x1919000,  // destination colour, zero
    0x6969000,  // destination colour, one minus source alpha
};

// Smooth surfaces interpolate within the nearest mip level; others take the nearest texel too.
constexpr uint32_t kSamplerSmooth = render::kSamplerMipPoint;
// Without smoothing, minifying and magnifying take the nearest texel as well.
constexpr uint32_t kSamplerPoint = render::kSamplerMinPoint | render::kSamplerMagPoint | render::kSamplerMipPoint;
constexpr uint32_t kSamplerClampUV = render::kSamplerUClamp | render::kSamplerVClamp;
// Stops the build if the kit's sampler bits ever differ from the values expected here.
static_assert(kSamplerSmooth == 0x400 && kSamplerPoint == 0x540 && kSamplerClampUV == 0x00A);

// Vertices are copied into the kit's buffer byte for byte, so field order and size must agree with
// the Textured vertex layout; padding or a new field would shift every vertex after the first.
struct TexturedVertex {
    float x, y, z, u, v;
};
static_assert(sizeof(TexturedVertex) == 20);

}  // namespace

// Rounds up to a power of two and keeps exact ones: 100 gives 128 and 128 stays 128. Zero and
// negative sizes give 0.
int32_t NextPowerOfTwo(int32_t n)
{
    return n > 0 ? static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(n))) : 0;
}

Surface::Surface() = default;

// Any derived part is already destroyed here, so the base class's own Kill is named.
Surface::~Surface() { Surface::Kill(); }

// Reads the file through the shelf when one may be used, otherwise directly, and passes the bytes
// to LoadFileFromMemory. An empty name drops the texture and counts as success. If the file cannot
// be read, the function returns before anything is dropped, so the previous texture and name stay.
bool Surface::LoadFile(const std::string& fileName, bool addBasePath)
{
    m_bReloadFailed = false;
    if (fileName.empty()) {
        Kill();
        return true;
    }
    m_bAddBasePath = addBasePath;
    // A shelf stands for the disk's files; a file source, which comes first, would serve others.
    TextureFileShelf* shelf = GetFileSourceList().empty() ? GetTextureFileShelf() : nullptr;
    const FileStamp stamp = shelf ? GetFileStamp(GetDiskPath(fileName, addBasePath)) : FileStamp{};
    if (const KeptTextureFile* kept = shelf ? shelf->Find(stamp) : nullptr) {
        m_fileName = fileName;
        m_origin = kOriginFile;
        return LoadFileFromMemory(kept->Bytes(), kept->Size());
    }
    const FileInstance file(fileName, addBasePath);
    if (!file.IsLoaded()) {
        LogMessage("Couldn't load surface %s", fileName.c_str());
        return false;
    }
    // Name and origin are set before the bytes are decoded: the decoder logs the name, marks a
    // surface without an origin as loaded from memory, and treats a nameless one as blank.
    m_fileName = fileName;
    m_origin = kOriginFile;
    if (shelf && shelf->Keeps(stamp) && file.GetSize() > 0) {
        // The kept copy is loaded rather than the one just read, because LoadTextureFile
        // recognises kept files by the address of their bytes and can then use the shelf's decoded
        // pixels.
        const KeptTextureFile* kept = shelf->Keep(stamp, file.GetData(), static_cast<size_t>(file.GetSize()));
        return LoadFileFromMemory(kept->Bytes(), kept->Size());
    }
    return LoadFileFromMemory(file.GetData(), static_cast<size_t>(file.GetSize()));
}

bool Surface::LoadFileFromMemory(const uint8_t* bytes, size_t size)
{
    // The old texture goes first, so null bytes or an unknown type leave the surface without one.
    Kill();
    if (!bytes)
        return false;
    if (m_textureWidth == 0 && m_origin == kOriginNone)
        m_origin = kOriginMemory;
    // Signals are connected before decoding, so a surface whose load fails still hears of a device
    // change.
    ConnectSurfaceSignals();

    if (TextureFile::IsJpeg(bytes, size)) {
        SoftSurface soft;
        if (soft.LoadFileFromMemory(bytes, size))
            return InitFromSoftSurface(soft, 0, true, false);
        LogMessage("(Failed to load jpg)");
        return false;
    }
    if (TextureFile::HasMagic(bytes, size))
        return LoadTextureFile(bytes, size);
    LogError("Surface: Unknown file type");
    return false;
}

// Overwrites the texture handle without destroying the old one, so callers must have called Kill
// first; each path here does. The caller also counts the bytes, once the upload has worked.
bool Surface::CreateTexture(int32_t width, int32_t height, bool hasMips, render::TextureFormat format)
{
    m_texture = GetRenderKit().CreateTexture2D(static_cast<uint32_t>(width), static_cast<uint32_t>(height), hasMips,
                                              format);
    if (IsLoaded())
        return true;
    LogMessage("Surface: the renderer refused a %d x %d texture", width, height);
    return false;
}

void Surface::SetTextureBytes(int32_t bytes)
{
    // Only the difference is added, so the size can be set again: 4096 after 1024 adds 3072.
    // LoadTextureFile relies on this when it replaces the figure InitFromSoftSurface set for level
    // 0.
    AddTextureMemory(bytes - m_textureBytes);
    m_textureBytes = bytes;
}

bool Surface::ClearTexture()
{
    // Four bytes per pixel, so this suits only RGBA8 textures, which is what both callers create.
    const size_t size = size_t(m_textureWidth) * size_t(m_textureHeight) * 4;
    // The allocation reports failure as null instead of throwing, and the check below turns that
    // into a log line and false.
    const std::unique_ptr<uint8_t[]> zeros(new (std::nothrow) uint8_t[size]());
    if (!zeros || !GetRenderKit().UpdateTexture2D(m_texture, 0, 0, 0, static_cast<uint32_t>(m_textureWidth),
                                                  static_cast<uint32_t>(m_textureHeight), zeros.get(), size)) {
        LogMessage("Low mem?");
        return false;
    }
    return true;
}

// Level by level: embedded image files go through a soft surface; raw levels are premultiplied
// when the blend mode asks for it and uploaded as they are, from the shelf's decoding when the
// bytes are a kept file's. PVRTC levels are never uploaded.
bool Surface::LoadTextureFile(const uint8_t* bytes, size_t size)
{
    TextureFileShelf* shelf = GetTextureFileShelf();
    // Non-null only if these very bytes belong to a file on the shelf.
    KeptTextureFile* kept = shelf ? shelf->Holding(bytes) : nullptr;
    TextureFile file;
    if (!file.Parse(bytes, size))
        return false;
    m_textureWidth = file.GetTextureWidth();
    m_textureHeight = file.GetTextureHeight();
    m_bUsesAlpha = file.UsesAlpha();
    m_imageWidth = file.GetImageWidth();
    m_imageHeight = file.GetImageHeight();
    const std::vector<TextureFileLevel>& levels = file.GetLevels();
    m_mipLevels = static_cast<int32_t>(levels.size());
    const bool hasMips = levels.size() > 1;
    const TextureDataKind kind = file.GetDataKind();
    if (kind == TextureDataKind::Pvrtc)
        return MakeEmptyCompressedTexture(file);

    int64_t dataBytes = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const TextureFileLevel& level = levels[i];
        dataBytes += static_cast<int64_t>(level.size);
        if (kind == TextureDataKind::EmbeddedImage) {
            SoftSurface soft;
            if (!soft.LoadFileFromMemory(level.data, level.size)) {
                LogMessage("(Failed to load image inside of hxtex)");
                return false;
            }
            // Level 0 creates the texture and the later levels are uploaded into it, so the levels
            // have to be handled in order.
            if (!InitFromSoftSurface(soft, static_cast<int32_t>(i), i == 0, hasMips)) {
                LogMessage("Failed to init from surface?");
                return false;
            }
            continue;
        }
        if (i == 0 && !CreateTexture(level.width, level.height, hasMips, file.GetKitFormat()))
            return false;

        // A clamped texture with alpha is switched to premultiplied blending for good, as the mode
        // is a member. This has to precede the next line, which decides from the mode whether the
        // pixels are scaled by alpha; pixels and blend mode must agree, or edges come out too dark
        // or too bright.
        if (m_textureType == kTextureTypeClamp && m_bUsesAlpha)
            m_blendMode = kBlendPremultipliedAlpha;
        const bool premultiply = m_blendMode == kBlendPremultipliedAlpha && m_bUsesAlpha;
        // Pixels that upload as stored go from the file's bytes; a copy would only be read once.
        std::vector<uint8_t> decoded;
        // The span only borrows its pixels from the shelf, the file's bytes or the vector above,
        // which is declared outside the branches so that it outlives the upload.
        std::span<const uint8_t> pixels;
        if (kept) {
            pixels = kept->LevelPixels(file, i, premultiply);
        } else if (file.RawLevelUploadsAsStored(premultiply)) {
            pixels = {level.data, size_t(level.width) * size_t(level.height) * size_t(file.GetRawBytesPerPixel())};
        } else {
            decoded = file.GetRawLevelPixels(i, premultiply);
            pixels = decoded;
        }
        if (!GetRenderKit().UpdateTexture2D(m_texture, static_cast<uint32_t>(i), 0, 0,
                                            static_cast<uint32_t>(level.width), static_cast<uint32_t>(level.height),
                                            pixels.data(), pixels.size())) {
            LogMessage("Surface: level %zu of the texture could not be uploaded", i);
            return false;
        }
    }
    // Sizes were checked against the file, which the file layer holds in an int32 count.
    SetTextureBytes(static_cast<int32_t>(dataBytes));
    return true;
}

// The kit decodes no PVRTC, so such a file gets a texture of its size that stays empty, as a PVRTC
// texture with nothing uploaded would, in a format the kit has. Nothing of the file is read, so it
// needs no mip levels.
bool Surface::MakeEmptyCompressedTexture(const TextureFile& file)
{
    LogMessage("Surface: %s is PVRTC-compressed, which this renderer cannot show; its texture stays empty",
               m_fileName.empty() ? "a texture file in memory" : m_fileName.c_str());
    if (!CreateTexture(m_textureWidth, m_textureHeight, false, render::TextureFormat::RGBA8) || !ClearTexture())
        return false;
    int64_t dataBytes = 0;
    for (const TextureFileLevel& level : file.GetLevels())
        dataBytes += static_cast<int64_t>(level.size);
    SetTextureBytes(static_cast<int32_t>(dataBytes));
    return true;
}

// The picture keeps the size asked for while the texture is rounded up: 100 x 50 gets a 128 x 64
// texture. Kill comes first because CreateTexture would overwrite the old handle.
void Surface::StartBlankTexture(int32_t width, int32_t height)
{
    Kill();
    m_origin = kOriginBlank;
    ConnectSurfaceSignals();
    m_imageWidth = width;
    m_imageHeight = height;
    m_textureWidth = NextPowerOfTwo(width);
    m_textureHeight = NextPowerOfTwo(height);
}

bool Surface::InitBlankSurface(int32_t width, int32_t height)
{
    StartBlankTexture(width, height);
    m_bUsesAlpha = true;
    // A texture that could not be cleared stays, uncounted, as after any failure past its creation.
    if (!CreateTexture(m_textureWidth, m_textureHeight, false, render::TextureFormat::RGBA8) || !ClearTexture())
        return false;
    // Four bytes per texel of the rounded size: 128 x 64 counts as 32768 bytes.
    SetTextureBytes(m_textureWidth * m_textureHeight * 4);
    return true;
}

// Uploads one level from main memory, first creating the texture if asked. Called with
// createTexture false, it needs a texture from an earlier call. Three-byte pixels become an RGB
// texture without alpha; all others are taken as four bytes with alpha.
bool Surface::InitFromSoftSurface(const SoftSurface& soft, int32_t mipLevel, bool createTexture, bool hasMips)
{
    const bool rgb = soft.GetFormat() == SoftSurface::kFormatRgb;
    const int32_t bytesPerPixel = rgb ? 3 : 4;
    const render::TextureFormat format = rgb ? render::TextureFormat::RGB8U : render::TextureFormat::RGBA8;
    const int32_t softWidth = soft.GetWidth();
    const int32_t softHeight = soft.GetHeight();
    // A soft surface loaded from a PVRTC file reports success but has no pixels, and is stopped
    // here.
    if (softWidth <= 0 || softHeight <= 0 || !soft.GetPixels()) {
        LogMessage("Surface: a soft surface without pixels cannot make a texture");
        return false;
    }
    if (mipLevel == 0) {
        if (createTexture)
            ConnectSurfaceSignals();
        m_textureWidth = NextPowerOfTwo(softWidth);
        m_textureHeight = NextPowerOfTwo(softHeight);
        // An image size already read from the enclosing texture file wins over the soft surface's
        // own.
        if (m_imageHeight == 0)
            m_imageHeight = soft.GetImageHeight();
        if (m_imageWidth == 0)
            m_imageWidth = soft.GetImageWidth();
    }
    if (createTexture) {
        // Kill leaves the sizes set above alone, so they can be used for the new texture.
        Kill();
        if (!CreateTexture(m_textureWidth, m_textureHeight, hasMips, format))
            return false;
        // With no file name there is nothing to read again, so after a device reload the surface
        // is remade through RemakeBlankTexture.
        if (m_fileName.empty())
            m_origin = kOriginBlank;
    }
    m_bUsesAlpha = !rgb;

    render::RenderKit& kit = GetRenderKit();
    const uint32_t level = static_cast<uint32_t>(mipLevel);
    const size_t softBytes = size_t(softWidth) * size_t(softHeight) * size_t(bytesPerPixel);
    uint32_t y = 0;
    if (mipLevel == 0 && (softWidth != m_textureWidth || softHeight != m_textureHeight)) {
        // A smaller picture goes into the last rows, the top of the texture, rows being stored
        // bottom first.
        y = static_cast<uint32_t>(m_textureHeight - softHeight);
    }
    if (!kit.UpdateTexture2D(m_texture, level, 0, y, static_cast<uint32_t>(softWidth),
                             static_cast<uint32_t>(softHeight), soft.GetPixels(), softBytes)) {
        LogMessage("Surface: the soft surface could not be uploaded");
        return false;
    }
    // Only level 0 is counted here; a texture file with several levels sets the full sum after its
    // last one.
    if (createTexture && mipLevel == 0)
        SetTextureBytes(m_textureWidth * m_textureHeight * bytesPerPixel);
    return true;
}

// Gives up the texture and its share of the memory counter, but keeps name, origin and sizes, from
// which the texture can be made again. The two flags are cleared even without a texture, so a file
// that failed to load gets another try at the next Bind.
void Surface::Kill()
{
    m_bReloadFailed = false;
    m_bReleased = false;
    if (!IsLoaded())
        return;
    GetRenderKit().DestroyTexture(m_texture);
    m_texture = {};
    AddTextureMemory(-m_textureBytes);
    m_textureBytes = 0;
}

bool Surface::ReloadFromFile() { return LoadFile(m_fileName, m_bAddBasePath); }

// Runs on every load, so each connection is checked first; a second one would call the handler
// twice per signal. A signal the application does not provide is passed over.
void Surface::ConnectSurfaceSignals()
{
    const RenderAppLink& link = GetRenderAppLink();
    if (link.releaseSurfaces && !m_unloadConnection.connected())
        m_unloadConnection = link.releaseSurfaces->connect([this] { OnUnloadSurfaces(); });
    if (link.reloadSurfaces && !m_reloadConnection.connected())
        m_reloadConnection = link.reloadSurfaces->connect([this] { OnReloadSurfaces(); });
}

void Surface::OnUnloadSurfaces()
{
    // A new device is worth one more try at a file that failed to read.
    m_bReloadFailed = false;
    if (!IsLoaded())
        return;
    // The mark is set after Kill, which clears it. A second release in a row finds no texture and
    // leaves the mark standing.
    Kill();
    m_bReleased = true;
}

// A file surface the release took a texture from reads its file at once rather than at its next
// draw: its owner may draw it only while it is loaded (a label's flag), and would then never draw it
// again. One that had no texture keeps waiting for a draw, and one whose file cannot be read any
// more stays without, as a draw would leave it.
void Surface::OnReloadSurfaces()
{
    // The mark is taken and cleared in one step, so it serves for one reload even if the file
    // cannot be read.
    const bool released = std::exchange(m_bReleased, false);
    if (IsLoaded())
        return;
    if (m_origin == kOriginFile && released) {
        // The failure is noted after the attempt, because LoadFile clears the flag when it starts.
        if (!ReloadFromFile())
            m_bReloadFailed = true;
    } else if (m_origin == kOriginBlank) {
        RemakeBlankTexture();
    }
}

// The image size is passed, not the rounded one, so 100 x 50 comes back as 100 x 50 in 128 x 64.
// The new texture is cleared; what was drawn into the old one is not restored.
void Surface::RemakeBlankTexture() { InitBlankSurface(m_imageWidth, m_imageHeight); }

// Smoothing and addressing are combined at each bind: smooth and clamped gives 0x40A, unsmoothed
// and repeating gives 0x540. A change to either setting therefore shows at the next draw without a
// reload.
uint32_t Surface::GetSamplerFlags() const
{
    uint32_t flags = m_bSmoothing ? kSamplerSmooth : kSamplerPoint;
    if (m_textureType == kTextureTypeClamp)
        flags |= kSamplerClampUV;
    return flags;
}

void Surface::Bind()
{
    // A surface whose texture was dropped reads its file here, on first use. One failure sets the
    // flag and ends the attempts, so a missing file is not read every frame; LoadFile, Kill and a
    // device release clear it.
    if (!IsLoaded() && !m_fileName.empty() && !m_bReloadFailed) {
        if (!ReloadFromFile())
            m_bReloadFailed = true;
    }
    GetRenderKit().SetTexture(m_texture, GetSamplerFlags());
}

// Returns the blend bits and, for premultiplied blending, also changes the caller's colour in
// place, because a tint must be scaled by its alpha just as the pixels are. A surface without
// alpha, or a mode outside the table, gives 0, which leaves blending off.
uint64_t Surface::GetBlendState(uint32_t& color) const
{
    if (m_blendMode == kBlendPremultipliedAlpha)
        color = PremultiplyColor(color);
    if (!m_bUsesAlpha || m_blendMode < 0 || m_blendMode >= int32_t(std::size(kBlendBits)))
        return 0;
    return kBlendBits[m_blendMode];
}

uint64_t Surface::PrepareDraw(float rotation, const CL_Vec2<float>& pivot, uint32_t color)
{
    // Quads still waiting in the batcher were asked for earlier and must reach the screen first,
    // or they would cover this surface.
    g_globalBatcher.Flush(RenderBatcher::kFlushAll, RenderBatcher::kSurfaceBlendState);
    Bind();
    SetRotationTransform(rotation, pivot);
    // This has to come before the colour uniform is set, since it may premultiply the colour. The
    // parameter is a copy, so the caller's colour does not change.
    const uint64_t bits = GetBlendState(color);
    SetColorUniform(color);
    SetBrightnessUniform(1.0f);
    SetColorMatrixUniform(GetColorMatrixHSL());
    return bits;
}

// Completes PrepareDraw by setting the state. The vertices must be submitted straight after,
// before another draw replaces the texture, uniforms and state set here.
void Surface::SetupForDraw(float rotation, const CL_Vec2<float>& pivot, uint32_t color)
{
    const uint64_t bits = PrepareDraw(rotation, pivot, color);
    GetRenderKit().SetState(bits | kStateSurfaceStrip);
}

namespace {

// Submits four corners, in the order top left, top right, bottom left, bottom right, with the
// state already set. If the kit has no room for four vertices, the picture is skipped without a
// log line.
void DrawTexturedStrip(const float positions[4][2], const float texCoords[4][2], ShaderProgram program)
{
    render::RenderKit& kit = GetRenderKit();
    render::TransientVertexBuffer buffer;
    if (!kit.AllocTransientVertexBuffer(buffer, 4, GetVertexLayout(VertexFormat::Textured)))
        return;
    TexturedVertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {positions[i][0], positions[i][1], 0.0f, texCoords[i][0], texCoords[i][1]};
    std::memcpy(buffer.data, vertices, sizeof(vertices));
    kit.SetVertexBuffer(buffer, 0, 4);
    SubmitWithProgram(program);
}

// A surface that has no texture size yet gives 0 here instead of a division by zero.
float Ratio(float part, int32_t whole) { return whole ? part / static_cast<float>(whole) : 0.0f; }

}  // namespace

// The part of the texture the picture fills: 100 x 50 in 128 x 64 gives 0.78125 both ways.
CL_Vec2<float> Surface::GetPictureExtent() const
{
    return {Ratio(static_cast<float>(m_imageWidth), m_textureWidth),
            Ratio(static_cast<float>(m_imageHeight), m_textureHeight)};
}

// Turns picture pixels, counted from the top, into texture coordinates. Rows are stored bottom
// first, so v runs backwards: in a texture 64 high, top 0 becomes 1 and bottom 50 becomes 0.21875.
CL_Rect<float> Surface::GetTexCoords(const CL_Rect<float>& source) const
{
    return {Ratio(source.left, m_textureWidth), 1.0f - Ratio(source.top, m_textureHeight),
            Ratio(source.right, m_textureWidth), 1.0f - Ratio(source.bottom, m_textureHeight)};
}

void Surface::DrawPicture(float x, float y, uint32_t color, float rotation, const CL_Vec2<float>& pivot,
                          const float texCoords[4][2], ShaderProgram program)
{
    // Checked before SetupForDraw, so a surface with nothing to show does not flush the batcher.
    if (!HasPicture())
        return;
    // Only the position is snapped; width and height are whole pixels already.
    x = SnapToPixel(x);
    y = SnapToPixel(y);
    SetupForDraw(rotation, pivot, color);
    const float w = static_cast<float>(m_imageWidth);
    const float h = static_cast<float>(m_imageHeight);
    const float positions[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    DrawTexturedStrip(positions, texCoords, program);
}

void Surface::DrawRegion(CL_Rect<float>& dst, uint32_t color, float rotation, const CL_Vec2<float>& pivot,
                         const float texCoords[4][2], ShaderProgram program)
{
    // Culling comes before the setup, so a rejected rectangle costs no flush. The rectangle is
    // passed on by reference and its corners are read afterwards, so any adjustment made to it is
    // both drawn and seen by the caller.
    if (!HasPicture() || !CullAndSnapDestination(dst, color))
        return;
    SetupForDraw(rotation, pivot, color);
    const float positions[4][2] = {
        {dst.left, dst.top}, {dst.right, dst.top}, {dst.left, dst.bottom}, {dst.right, dst.bottom}};
    DrawTexturedStrip(positions, texCoords, program);
}

void Surface::Blit(float x, float y, uint32_t color, float rotation, CL_Vec2<float> pivot, bool flipX, bool flipY)
{
    // Flipped coordinates run backwards from 0 and rely on repeat addressing.
    const CL_Vec2<float> extent = GetPictureExtent();
    const float u = flipX ? -extent.x : extent.x;
    const float v = flipY ? -extent.y : extent.y;
    // The first two corners are the top of the picture and so get v = 1; the lower two get 1 minus
    // the extent.
    const float texCoords[4][2] = {{0.0f, 1.0f}, {u, 1.0f}, {0.0f, 1.0f - v}, {u, 1.0f - v}};
    DrawPicture(x, y, color, rotation, pivot, texCoords, ShaderProgram::ColoredTexture);
}

void Surface::BlitEx(CL_Rect<float>& dst, const CL_Rect<float>& src, uint32_t color, float rotation,
                     CL_Vec2<float> pivot, bool flipX, bool flipY)
{
    CL_Rect<float> t = GetTexCoords(src);
    if (flipX) {
        // Negative coordinates count on repeat addressing too: across a whole texture, 0 to 1
        // becomes 0 to -1, which reads the texels from the far side back.
        t.left = -t.left;
        t.right = -t.right;
    }
    if (flipY) {
        t.top = -t.top;
        t.bottom = -t.bottom;
    }
    const float texCoords[4][2] = {{t.left, t.top}, {t.right, t.top}, {t.left, t.bottom}, {t.right, t.bottom}};
    DrawRegion(dst, color, rotation, pivot, texCoords, ShaderProgram::ColoredTexture);
}

// Places the whole picture so that its aligned point falls on x, y, scales it about that point,
// and then draws it or hands it to the batcher. An alignment offset of 25, 10 for a 50 x 20
// picture at 100, 100 gives 75, 90 to 125, 110 before scaling.
void Surface::BlitScaledWithPivot(float x, float y, CL_Vec2<float> scale, uint32_t alignment, uint32_t color,
                                  float rotation, CL_Vec2<float> pivot, RenderBatcher* batcher, bool flipX, bool flipY)
{
    const CL_Vec2<float> size = GetSize();
    const CL_Vec2<float> offset = GetAlignmentOffset(alignment, size);
    CL_Rect<float> dst(x - offset.x, y - offset.y, x - offset.x + size.x, y - offset.y + size.y);
    dst.ScaleAboutAlignment(alignment, scale);
    const CL_Rect<float> src(0.0f, 0.0f, size.x, size.y);
    if (batcher) {
        // The batcher receives only the rectangles and the colour; rotation, pivot and flips take
        // effect in the direct draw below.
        batcher->BlitEx(this, dst, src, color);
        return;
    }
    BlitEx(dst, src, color, rotation, pivot, flipX, flipY);
}

void Surface::BlitScaled(float x, float y, CL_Vec2<float> scale, uint32_t alignment, uint32_t color, float rotation,
                         RenderBatcher* batcher, bool flipX, bool flipY)
{
    // The pivot is the placement point itself, so the picture turns about the spot it is aligned
    // to.
    BlitScaledWithPivot(x, y, scale, alignment, color, rotation, {x, y}, batcher, flipX, flipY);
}

void Surface::BlitScaledWithPivotOffset(float x, float y, CL_Vec2<float> scale, uint32_t alignment, uint32_t color,
                                        float rotation, CL_Vec2<float> pivotOffset, RenderBatcher* batcher, bool flipX,
                                        bool flipY)
{
    // The offset is relative to the placement point, and screen coordinates are passed on: placed
    // at 100, 100 with offset 5, 0, the picture turns about 105, 100. A zero offset matches
    // BlitScaled.
    BlitScaledWithPivot(x, y, scale, alignment, color, rotation, {x + pivotOffset.x, y + pivotOffset.y}, batcher, flipX,
                        flipY);
}

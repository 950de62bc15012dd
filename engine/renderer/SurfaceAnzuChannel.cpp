// Drawing and texture creation of an advertising channel's surface.
#include "engine/renderer/SurfaceAnzuChannel.h"

#include "engine/core/Log.h"
#include "engine/renderer/RenderGlue.h"

// Shows one channel's frames through a clamped texture of four bytes a pixel, drawn with a shader
// program of its own. InitBlankSurface makes the texture, WriteFrame fills it and keeps a copy,
// and RemakeBlankTexture builds it again from that copy. WriteFrame needs a loaded texture, so one
// must be made before the first frame is written. Blit and BlitEx work out four corner coordinates
// and leave the drawing to the base class.
SurfaceAnzuChannel::SurfaceAnzuChannel(float aspectRatio) : m_aspectRatio(aspectRatio) {}

bool SurfaceAnzuChannel::InitBlankSurface(int32_t width, int32_t height)
{
    // A kept frame has the byte count of the old size; left here, RemakeBlankTexture would upload
    // it into a texture of the new one.
    m_keptFrame.clear();
    return MakeTexture(width, height);
}

// Leaves m_keptFrame alone, which lets RemakeBlankTexture upload it after this call.
bool SurfaceAnzuChannel::MakeTexture(int32_t width, int32_t height)
{
    StartBlankTexture(width, height);
    m_bUsesAlpha = false;
    const platform::render::TextureFormat format =
        m_swapRB != 0.0f ? platform::render::TextureFormat::BGRA8 : platform::render::TextureFormat::RGBA8;
    if (!CreateTexture(m_textureWidth, m_textureHeight, false, format))
        return false;
    SetTextureBytes(m_textureWidth * m_textureHeight * 4);
    m_textureType = kTextureTypeClamp;
    m_blendMode = kBlendAlpha;
    return true;
}

bool SurfaceAnzuChannel::WriteFrame(const uint8_t* pixels, int32_t width, int32_t height)
{
    // The exact size matters later too: RemakeBlankTexture uploads the copy at m_imageWidth x
    // m_imageHeight without measuring it again.
    if (!IsLoaded() || !pixels || width <= 0 || height <= 0 || width != m_imageWidth || height != m_imageHeight)
        return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (!GetRenderKit().UpdateTexture2D(m_texture, 0, 0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                        pixels, bytes))
        return false;
    // Copied after the upload has succeeded, so a failed one leaves the former frame to be shown
    // again.
    m_keptFrame.assign(pixels, pixels + bytes);
    return true;
}

void SurfaceAnzuChannel::RemakeBlankTexture()
{
    if (m_keptFrame.empty()) {
        // No frame came since the texture was made: an empty texture would show black.
        if (!m_fileName.empty() && LoadFile(m_fileName, m_bAddBasePath)) {
            m_bShowingKitImage = 0;
            // The file's picture fills the whole width, so the share set for video frames must not
            // go on cropping it.
            m_visibleNormWidth = 1.0f;
            return;
        }
        MakeTexture(m_imageWidth, m_imageHeight);
        return;
    }
    if (!MakeTexture(m_imageWidth, m_imageHeight) ||
        !GetRenderKit().UpdateTexture2D(m_texture, 0, 0, 0, static_cast<uint32_t>(m_imageWidth),
                                        static_cast<uint32_t>(m_imageHeight), m_keptFrame.data(), m_keptFrame.size()))
        LogMessage("Ad channel %s: its last frame could not be shown again", m_name.c_str());
}

void SurfaceAnzuChannel::SetupForDraw(float rotation, const CL_Vec2<float>& pivot, uint32_t color)
{
    Surface::SetupForDraw(rotation, pivot, color);
    SetIdentityColorMatrixUniform();
    // The texture's format already accounts for the red/blue order; a swap here would exchange
    // them a second time.
    SetVec4Uniform(RenderUniform::SwapRedBlue, 0.0f, 0.0f, 0.0f, 0.0f);
    SetVec4Uniform(RenderUniform::VisibleNormWidth, m_visibleNormWidth, 0.0f, 0.0f, 0.0f);
}

void SurfaceAnzuChannel::Blit(float x, float y, uint32_t color, float rotation, CL_Vec2<float> pivot, bool flipX,
                              bool flipY)
{
    const CL_Vec2<float> extent = GetPictureExtent();
    const float left = flipX ? extent.x : 0.0f;
    const float right = flipX ? 0.0f : extent.x;
    // v is 1 at the picture's top. An extent of (0.75, 0.5) gives u 0 to 0.75 and v 1 down to 0.5;
    // flipY runs v from 0.5 up to 1.
    const float top = flipY ? 1.0f - extent.y : 1.0f;
    const float bottom = flipY ? 1.0f : 1.0f - extent.y;
    const float texCoords[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    DrawPicture(x, y, color, rotation, pivot, texCoords, ShaderProgram::ColoredTextureAnzu);
}

void SurfaceAnzuChannel::BlitEx(CL_Rect<float>& dst, const CL_Rect<float>& src, uint32_t color, float rotation,
                                CL_Vec2<float> pivot, bool flipX, bool flipY)
{
    CL_Rect<float> t = GetTexCoords(src);
    if (flipX) {
        t.left = 1.0f - t.left;
        t.right = 1.0f - t.right;
    }
    if (flipY) {
        t.top = 1.0f - t.top;
        t.bottom = 1.0f - t.bottom;
    }
    const float texCoords[4][2] = {{t.left, t.top}, {t.right, t.top}, {t.left, t.bottom}, {t.right, t.bottom}};
    DrawRegion(dst, color, rotation, pivot, texCoords, ShaderProgram::ColoredTextureAnzu);
}

// A null pointer leaves the value stored before.
void SurfaceAnzuChannel::StoreAdValues(const float* visibility, const float* viewability, const int32_t* angle)
{
    if (visibility)
        m_lastVisibility = *visibility;
    if (viewability)
        m_lastViewability = *viewability;
    if (angle)
        m_lastAngle = *angle;
}

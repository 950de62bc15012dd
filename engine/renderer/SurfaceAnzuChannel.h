// The texture surface of one in-world advertising channel. It shows a placeholder file until the
// advertising-channel manager creates its blank texture and writes the channel's video frames
// into it. It keeps the last frame written, so that when the render device comes back it shows
// that frame again (the kit sends no more while the channel is paused), or its placeholder file when
// no frame came since the texture was made. The manager sets and reads the fields below, taking the
// mutex while it handles the advertising kit's calls for this channel; the class itself reads only
// the visible width and the red/blue swap, and never takes the lock.
#pragma once

#include "engine/renderer/Surface.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class SurfaceAnzuChannel : public Surface {
public:
    explicit SurfaceAnzuChannel(float aspectRatio);
    ~SurfaceAnzuChannel() override = default;

    // As Surface's, drawn with the advertising program, and flipped by exchanging coordinates
    // (the texture is clamped, so negated ones would not repeat).
    void Blit(float x, float y, uint32_t color = kColorWhite, float rotation = 0.0f, CL_Vec2<float> pivot = {},
              bool flipX = false, bool flipY = false) override;
    // As Surface's, drawn with the advertising program; a flip mirrors the texture coordinates (u
    // becomes 1 - u, v becomes 1 - v).
    void BlitEx(CL_Rect<float>& destination, const CL_Rect<float>& source, uint32_t color = kColorWhite,
                float rotation = 0.0f, CL_Vec2<float> pivot = {}, bool flipX = false, bool flipY = false) override;
    // An uninitialised texture for a frame of width x height: BGRA while the red/blue swap is set,
    // else RGBA; clamped, normal blending, no alpha. The last frame kept is dropped.
    bool InitBlankSurface(int32_t width, int32_t height) override;
    // Writes a frame of the image's size (4 bytes a pixel, rows as the kit gives them) into the
    // texture at (0, 0) and keeps a copy; false when there is no texture or the frame is not of
    // the image's size.
    bool WriteFrame(const uint8_t* pixels, int32_t width, int32_t height);
    // As Surface's, with the identity colour matrix, no red/blue swap in the shader and the visible
    // width.
    void SetupForDraw(float rotation, const CL_Vec2<float>& pivot, uint32_t color) override;

    // Sets the texture's counted bytes, keeping the application's counter exact.
    using Surface::SetTextureBytes;
    void StoreAdValues(const float* visibility, const float* viewability, const int32_t* angle);

    std::mutex m_mutex;
    int32_t m_channelId = 0;
    // The manager's state of the channel's content.
    int32_t m_contentToken = 0x7FFFFFFF;
    // Set once the advertising kit has described the channel's frames.
    uint8_t m_bSizeKnown = 0;
    // Set when the kit announced a frame of the current content that the texture pass has not yet
    // asked it for.
    uint8_t m_bFrameReady = 0;
    uint8_t m_bShowingKitImage = 0;
    std::string m_name;
    // The share of the texture's width that holds picture.
    float m_visibleNormWidth = 1.0f;
    // Non-zero: the frames come with red and blue exchanged, and the texture is made BGRA.
    float m_swapRB = 0.0f;
    // Width / height of the channel's picture.
    float m_aspectRatio;
    // The image shown while no video frame is available.
    std::string m_placeholderName;
    float m_lastVisibility = 0.0f;
    float m_lastViewability = 0.0f;
    int32_t m_lastAngle = 0;
    // The manager's key for the channel.
    int32_t m_placementId = 0;

protected:
    // The texture again with the last frame written, or else the placeholder file last shown.
    void RemakeBlankTexture() override;

private:
    bool MakeTexture(int32_t width, int32_t height);

    std::vector<uint8_t> m_keptFrame;
};

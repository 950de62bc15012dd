// A surface whose picture is cut into a grid of equal frames, counted from 0 at the picture's top
// left; draws single frames. The surface type the resource manager hands out by file name, and the
// one sprite sheets, item textures and GUI pieces are drawn with.
#pragma once

#include "engine/renderer/Surface.h"

class SurfaceAnim : public Surface {
public:
    SurfaceAnim() = default;
    ~SurfaceAnim() override = default;

    // A successful load makes the whole picture one frame (the frame counts stay): set the grid
    // after loading.
    [[nodiscard]] bool LoadFileFromMemory(const uint8_t* bytes, size_t size) override;
    bool InitBlankSurface(int32_t width, int32_t height) override;
    // Always level 0, a new texture and no mips, whatever is asked.
    bool InitFromSoftSurface(const SoftSurface& soft, int32_t mipLevel = 0, bool createTexture = true,
                             bool hasMips = false) override;
    // Keeps the grid across the reload.
    bool ReloadFromFile() override;

    // framesX across and framesY down; frame sizes are the picture's divided in whole pixels. A
    // count below 1 is refused with a log line and leaves the grid alone.
    virtual void SetupAnim(int32_t framesX, int32_t framesY);
    void SetupAnimFromVector(const CL_Vec2<int>& frames) { SetupAnim(frames.x, frames.y); }
    // Frames of width x height pixels; as many as fit whole. A size below 1 is refused likewise.
    virtual void SetupAnimBySize(int32_t frameWidth, int32_t frameHeight);

    // Frame (frameX, frameY), unscaled, its top-left corner at (x, y).
    virtual void BlitAnim(float x, float y, int32_t frameX, int32_t frameY, uint32_t color = kColorWhite,
                          float rotation = 0.0f, CL_Vec2<float> pivot = {});
    // A frame scaled about the alignment point (x, y). `edgeInset` trims the source: 0 means the
    // default of 1 (half a pixel off the frame's left and top, so neighbouring frames do not bleed
    // in), -1 none. With a batcher and no rotation the quad is batched.
    virtual void BlitScaledAnim(float x, float y, int32_t frameX, int32_t frameY, CL_Vec2<float> scale,
                                uint32_t alignment = kAlignTopLeft, uint32_t color = kColorWhite,
                                float rotation = 0.0f, CL_Vec2<float> pivot = {}, bool flipX = false,
                                bool flipY = false, RenderBatcher* batcher = nullptr, int32_t edgeInset = 0);
    // Turns about (x, y) + pivotOffset.
    void BlitScaledAnimPivotOffset(float x, float y, int32_t frameX, int32_t frameY, CL_Vec2<float> scale,
                                   uint32_t alignment, uint32_t color, float rotation, CL_Vec2<float> pivotOffset,
                                   bool flipX = false, bool flipY = false, RenderBatcher* batcher = nullptr,
                                   int32_t edgeInset = 0);

    int32_t GetFramesX() const { return m_framesX; }
    int32_t GetFramesY() const { return m_framesY; }
    float GetFrameWidth() const { return m_frameWidth; }
    float GetFrameHeight() const { return m_frameHeight; }
    // Frame width / frame height; 1 for a frame of no height.
    float GetFrameAspectRatio() const;
    // The picture rectangle of a frame.
    CL_Rect<float> GetFrameRect(int32_t frameX, int32_t frameY) const;

protected:
    // The frame is the whole picture.
    bool IsSingleFrame() const;
    // After a successful load: one frame of the picture's size.
    bool FrameWholePicture(bool loaded);

    int32_t m_framesX = 1;
    int32_t m_framesY = 1;
    float m_frameWidth = 0.0f;
    float m_frameHeight = 0.0f;
};

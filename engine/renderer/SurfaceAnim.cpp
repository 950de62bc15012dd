// Frame grids and frame draws of an animated surface.
#include "engine/renderer/SurfaceAnim.h"

#include "engine/core/Log.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/util/LayoutUtils.h"

#include <utility>

// Splits a picture into a grid of equal frames and draws single frames through the base class or a
// batcher. A successful load or creation makes the whole picture one frame, so SetupAnim or
// SetupAnimBySize has to run after it; a reload keeps the existing grid instead. The draws turn a
// column and row into a source rectangle, with a shorter path when the frame is the whole picture.
bool SurfaceAnim::FrameWholePicture(bool loaded)
{
    if (!loaded)
        return false;
    m_frameWidth = static_cast<float>(m_imageWidth);
    m_frameHeight = static_cast<float>(m_imageHeight);
    return true;
}

bool SurfaceAnim::LoadFileFromMemory(const uint8_t* bytes, size_t size)
{
    return FrameWholePicture(Surface::LoadFileFromMemory(bytes, size));
}

bool SurfaceAnim::InitBlankSurface(int32_t width, int32_t height)
{
    return FrameWholePicture(Surface::InitBlankSurface(width, height));
}

// The mip arguments are ignored: this always creates the texture at level 0 without mips.
bool SurfaceAnim::InitFromSoftSurface(const SoftSurface& soft, int32_t, bool, bool)
{
    return FrameWholePicture(Surface::InitFromSoftSurface(soft, 0, true, false));
}

bool SurfaceAnim::ReloadFromFile()
{
    // Saved because a reload that passes through the LoadFileFromMemory override would set the
    // frame size to the whole picture. The old grid is put back even when the reload fails.
    const int32_t framesX = m_framesX;
    const int32_t framesY = m_framesY;
    const float frameWidth = m_frameWidth;
    const float frameHeight = m_frameHeight;
    const bool loaded = Surface::ReloadFromFile();
    m_framesX = framesX;
    m_framesY = framesY;
    m_frameWidth = frameWidth;
    m_frameHeight = frameHeight;
    return loaded;
}

void SurfaceAnim::SetupAnim(int32_t framesX, int32_t framesY)
{
    // Rejecting counts below 1 also prevents a division by zero; the previous grid stays in force.
    if (framesX < 1 || framesY < 1) {
        LogError("SurfaceAnim::SetupAnim: %d x %d frames is no grid", framesX, framesY);
        return;
    }
    m_framesX = framesX;
    m_framesY = framesY;
    // Integer division: a picture 100 wide in 3 columns gives frames of 33, and the last pixel
    // column belongs to no frame.
    m_frameWidth = static_cast<float>(m_imageWidth / framesX);
    m_frameHeight = static_cast<float>(m_imageHeight / framesY);
}

void SurfaceAnim::SetupAnimBySize(int32_t frameWidth, int32_t frameHeight)
{
    if (frameWidth < 1 || frameHeight < 1) {
        LogError("SurfaceAnim::SetupAnimBySize: frames of %d x %d are no grid", frameWidth, frameHeight);
        return;
    }
    // Only whole frames count: 100 / 32 gives 3, leaving 4 pixels over.
    m_framesX = m_imageWidth / frameWidth;
    m_framesY = m_imageHeight / frameHeight;
    m_frameWidth = static_cast<float>(frameWidth);
    m_frameHeight = static_cast<float>(frameHeight);
}

float SurfaceAnim::GetFrameAspectRatio() const
{
    if (m_frameHeight == 0.0f)
        return 1.0f;
    return m_frameWidth / m_frameHeight;
}

// Indices are not checked against the grid. Frame (2, 1) of 32 x 48 frames gives left 64, top 48,
// right 96, bottom 96.
CL_Rect<float> SurfaceAnim::GetFrameRect(int32_t frameX, int32_t frameY) const
{
    const float left = static_cast<float>(frameX) * m_frameWidth;
    const float top = static_cast<float>(frameY) * m_frameHeight;
    return {left, top, left + m_frameWidth, top + m_frameHeight};
}

bool SurfaceAnim::IsSingleFrame() const
{
    // Exact float comparison works here because both sides come from whole pixel counts.
    return m_frameWidth == static_cast<float>(m_imageWidth) && m_frameHeight == static_cast<float>(m_imageHeight);
}

void SurfaceAnim::BlitAnim(float x, float y, int32_t frameX, int32_t frameY, uint32_t color, float rotation,
                           CL_Vec2<float> pivot)
{
    // On this path frameX and frameY have no effect.
    if (IsSingleFrame()) {
        Blit(x, y, color, rotation, pivot, false, false);
        return;
    }
    CL_Rect<float> dst(x, y, x + m_frameWidth, y + m_frameHeight);
    BlitEx(dst, GetFrameRect(frameX, frameY), color, rotation, pivot, false, false);
}

void SurfaceAnim::BlitScaledAnim(float x, float y, int32_t frameX, int32_t frameY, CL_Vec2<float> scale,
                                 uint32_t alignment, uint32_t color, float rotation, CL_Vec2<float> pivot, bool flipX,
                                 bool flipY, RenderBatcher* batcher, int32_t edgeInset)
{
    if (scale.x == 0.0f && scale.y == 0.0f)
        return;
    // This shortcut also bypasses edgeInset; flipped draws take the general path below.
    if (IsSingleFrame() && !flipX && !flipY) {
        BlitScaledWithPivot(x, y, scale, alignment, color, rotation, pivot, batcher, false, false);
        return;
    }

    // 0 selects the default inset of 1 and -1 selects none. Only the left and top edges move, by
    // half the inset: a frame spanning 32 to 64 is sampled from 32.5 to 64.
    const float inset = edgeInset == 0 ? 1.0f : (edgeInset == -1 ? 0.0f : static_cast<float>(edgeInset));
    const float half = inset / 2.0f;
    const CL_Rect<float> frame = GetFrameRect(frameX, frameY);
    CL_Rect<float> src(frame.left + half, frame.top + half, frame.right, frame.bottom);
    // Mirroring swaps the edges and moves the inset to the picture's right: 32 to 64 becomes 63.5
    // to 32.
    if (flipX)
        src = {frame.right - half, src.top, frame.left, src.bottom};
    if (flipY)
        std::swap(src.top, src.bottom);

    // The offset uses the unscaled frame size, so it must come before the scaling, which then
    // works about the same alignment point.
    if (alignment != kAlignTopLeft) {
        const CL_Vec2<float> offset = GetAlignmentOffset(alignment, {m_frameWidth, m_frameHeight});
        x -= offset.x;
        y -= offset.y;
    }
    CL_Rect<float> dst(x, y, x + m_frameWidth, y + m_frameHeight);
    dst.ScaleAboutAlignment(alignment, scale);

    // The batcher call takes no rotation or pivot, so turned frames are drawn immediately.
    if (batcher && rotation == 0.0f) {
        batcher->BlitEx(this, dst, src, color);
        return;
    }
    // The flips are already in src; passing them again would undo them.
    BlitEx(dst, src, color, rotation, pivot, false, false);
}

void SurfaceAnim::BlitScaledAnimPivotOffset(float x, float y, int32_t frameX, int32_t frameY, CL_Vec2<float> scale,
                                            uint32_t alignment, uint32_t color, float rotation,
                                            CL_Vec2<float> pivotOffset, bool flipX, bool flipY, RenderBatcher* batcher,
                                            int32_t edgeInset)
{
    // The pivot is an absolute position taken before alignment shifts x and y: x = 100 with offset
    // 16 turns about 116.
    BlitScaledAnim(x, y, frameX, frameY, scale, alignment, color, rotation, {x + pivotOffset.x, y + pivotOffset.y},
                   flipX, flipY, batcher, edgeInset);
}

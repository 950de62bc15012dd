// A particle draw target for tests: keeps every sprite the particles ask for, with the sheet's blend
// mode and smoothing at the moment of the draw, in order, and draws nothing.
#pragma once

#include "source/particles/SurfaceFrameDrawer.h"

#include <cstdint>
#include <vector>

namespace testsupport {

struct RecordedFrame {
    SurfaceFrame frame;
    int32_t blendMode = -1;  // -1 without a sheet
    bool smoothing = false;
    // The sheet's cell size at the moment of the draw, which picks the cell's pixels.
    CL_Vec2<float> cellSize;
};

class RecordingFrameDrawer final : public ISurfaceFrameDrawer {
public:
    void DrawSurfaceFrame(const SurfaceFrame& frame) override;

    std::vector<RecordedFrame> m_frames;
};

}  // namespace testsupport

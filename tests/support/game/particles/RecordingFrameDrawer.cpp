/*
 * Turns each draw request into a stored record.
 */
#include "tests/support/game/particles/RecordingFrameDrawer.h"

#include "engine/renderer/SurfaceAnim.h"

namespace testsupport {

void RecordingFrameDrawer::DrawSurfaceFrame(const SurfaceFrame& frame)
{
    RecordedFrame record;
    record.frame = frame;
    // Sheet state is copied since later draws may alter the sheet; without a sheet the record
    // keeps its defaults.
    if (frame.sheet) {
        record.blendMode = frame.sheet->GetBlendingMode();
        record.smoothing = frame.sheet->GetSmoothing();
        record.cellSize = {frame.sheet->GetFrameWidth(), frame.sheet->GetFrameHeight()};
    }
    m_frames.push_back(record);
}

}  // namespace testsupport

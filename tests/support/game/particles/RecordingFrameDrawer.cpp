#include "tests/support/game/particles/RecordingFrameDrawer.h"

#include "engine/renderer/SurfaceAnim.h"

namespace testsupport {

void RecordingFrameDrawer::DrawSurfaceFrame(const SurfaceFrame& frame)
{
    RecordedFrame record{frame};
    if (frame.sheet) {
        record.blendMode = frame.sheet->GetBlendingMode();
        record.smoothing = frame.sheet->GetSmoothing();
    }
    m_frames.push_back(record);
}

}  // namespace testsupport

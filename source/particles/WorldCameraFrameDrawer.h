// Particles drawn in a world go through its camera: the camera's transform and zoom, and its
// additive switch (while it is off, an additive sheet is drawn premultiplied for that one draw).
#pragma once

#include "source/particles/SurfaceFrameDrawer.h"

class WorldCamera;

class WorldCameraFrameDrawer final : public ISurfaceFrameDrawer {
public:
    // The camera must outlive the drawer (both belong to one world renderer).
    explicit WorldCameraFrameDrawer(WorldCamera& camera) : m_camera(camera) {}

    void DrawSurfaceFrame(const SurfaceFrame& frame) override;

private:
    WorldCamera& m_camera;
};

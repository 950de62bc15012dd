// What the rendering code reaches of the live application object: the signals that announce the
// render device going away and coming back, the texture- and picture-memory counters it keeps
// exact, the pixel-snap switch and the slot for the graphics adapter's vendor id. The application
// base attaches them when it is constructed and detaches them before it is destroyed. Without them
// surfaces connect to nothing, count nothing and never snap, so rendering code and its tests run
// without an application object.
#pragma once

#include <boost/signals2/signal.hpp>

#include <cstdint>

struct RenderAppLink {
    using SurfaceSignal = boost::signals2::signal<void()>;

    // Fired before the render device goes away and after a new one exists.
    SurfaceSignal* releaseSurfaces = nullptr;
    SurfaceSignal* reloadSurfaces = nullptr;
    // Bytes of kit textures and of soft-surface pictures alive.
    int32_t* textureMemory = nullptr;
    int32_t* softSurfaceMemory = nullptr;
    const bool* pixelSnap = nullptr;
    // Where the renderer start-up stores the adapter's PCI vendor id.
    uint16_t* vendorId = nullptr;
};

void AttachRenderToApp(const RenderAppLink& link);
void DetachRenderFromApp();
const RenderAppLink& GetRenderAppLink();

// Whether blits and filled rectangles move their coordinates up to the next whole pixel.
bool IsPixelSnapOn();
void AddTextureMemory(int32_t bytes);
void AddSoftSurfaceMemory(int32_t bytes);

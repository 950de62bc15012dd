// For fuzz targets that start the renderer kit: the software backend rasterises on the calling thread. Worker
// threads record their coverage in whichever input is running when they get to it, and a pool of one per core made
// the features of one input follow the machine's cores and load, so a fixed seed would explore other inputs.
#pragma once

#include "engine/renderer/RenderGlue.h"
#include "platform/render/BackendChoice.h"
#include "platform/render/RenderKit.h"

// Call before the renderer starts.
inline void SelectOneThreadDrawing()
{
    platform::render::BackendChoice drawing;
    drawing.softwareThreads = 1;
    GetRenderKit().SelectBackend(drawing);
}

// The process-wide link from the rendering code to the application object.
#include "engine/renderer/RenderAppLink.h"

namespace {

// Keeps one link whose pointers start out null. Attaching overwrites the whole link and detaching
// puts the null one back. The snap and memory helpers therefore test their pointer on each call
// before following it.
RenderAppLink& Link()
{
    static RenderAppLink link;
    return link;
}

}  // namespace

void AttachRenderToApp(const RenderAppLink& link) { Link() = link; }

void DetachRenderFromApp() { Link() = RenderAppLink(); }

const RenderAppLink& GetRenderAppLink() { return Link(); }

bool IsPixelSnapOn()
{
    const bool* snap = Link().pixelSnap;
    return snap && *snap;
}

void AddTextureMemory(int32_t bytes)
{
    if (int32_t* counter = Link().textureMemory)
        *counter += bytes;
}

void AddSoftSurfaceMemory(int32_t bytes)
{
    if (int32_t* counter = Link().softSurfaceMemory)
        *counter += bytes;
}

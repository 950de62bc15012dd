// Fuzzes the texture file reader with whole files, as they may arrive from a download: the header
// and level checks, the soft-surface load and a surface's upload into the renderer. Nothing may be
// read or written outside the data, an accepted file's levels lie inside it, and the memory
// counters are back at zero once the surfaces are gone.
#include "OneThreadDrawing.h"
#include "QuietLog.h"

#include "engine/renderer/RenderAppLink.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SoftSurface.h"
#include "engine/renderer/Surface.h"
#include "engine/renderer/TextureFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

int32_t g_textureMemory = 0;
int32_t g_softSurfaceMemory = 0;

void CheckLevels(const TextureFile& file, const uint8_t* data, size_t size)
{
    for (const TextureFileLevel& level : file.GetLevels()) {
        if (level.data < data || level.size > size || level.data + level.size > data + size)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    AttachRenderToApp({nullptr, nullptr, &g_textureMemory, &g_softSurfaceMemory, nullptr, nullptr});
    // A renderer without shaders: textures are made and filled, nothing is drawn.
    SelectOneThreadDrawing();
    InitBgfxRenderer(16, 16, platform::render::RendererType::Noop);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextureFile file;
    if (file.Parse(data, size))
        CheckLevels(file, data, size);
    {
        SoftSurface soft;
        if (soft.LoadFileFromMemory(data, size) && soft.GetPixels() &&
            soft.GetPixelBytes() != size_t(soft.GetWidth()) * size_t(soft.GetHeight()) * size_t(soft.GetBytesPerPixel()))
            std::abort();
        Surface surface;
        if (surface.LoadFileFromMemory(data, size) && !surface.IsLoaded())
            std::abort();
    }
    if (g_textureMemory != 0 || g_softSurfaceMemory != 0)
        std::abort();
    return 0;
}

// The world's sprite sheets; see WorldSurfaces.h.
#include "world/WorldSurfaces.h"

#include "source/App.h"

#include "engine/core/BaseApp.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"

namespace {

SurfaceAnim* Load(const std::string& file)
{
    App* app = GetExistingApp();
    ResourceManager* resources = GetResourceManager();
    if (app == nullptr || resources == nullptr)
        return nullptr;
    const std::string path = app->ResolveFilePath(file);
    if (path.empty())
        return nullptr;
    // The resolved path is whole: the program folder is not put before it a second time.
    SurfaceAnim* surface = resources->GetSurfaceAnim(path, false);
    if (surface != nullptr)
        surface->SetSmoothing(false);
    return surface;
}

}  // namespace

SurfaceAnim* GetFrameSizedSurface(const std::string& file, int32_t frameWidth, int32_t frameHeight)
{
    SurfaceAnim* surface = Load(file);
    if (surface != nullptr)
        surface->SetupAnimBySize(frameWidth, frameHeight);
    return surface;
}

SurfaceAnim* GetFrameGridSurface(const std::string& file, int32_t framesX, int32_t framesY)
{
    SurfaceAnim* surface = Load(file);
    if (surface != nullptr)
        surface->SetupAnim(framesX, framesY);
    return surface;
}

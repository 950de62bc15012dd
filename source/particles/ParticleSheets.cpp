/*
 * Resolves a file name to a path and asks the application's resource manager for the surface, flat
 * or 3-D. LoadParticleSheet then sets sampling and cells on it, while LoadParticleSurface hands it
 * on untouched.
 */
#include "source/particles/ParticleSheets.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/Surface3D.h"
#include "engine/renderer/SurfaceAnim.h"

namespace {

SurfaceAnim* PrepareParticleSheet(SurfaceAnim* sheet, int32_t cellWidth, int32_t cellHeight)
{
    if (!sheet)
        return nullptr;
    // Both settings land on the shared surface itself, so other holders of the same file see them
    // too.
    sheet->SetSmoothing(false);
    sheet->SetupAnimBySize(cellWidth, cellHeight);
    return sheet;
}

}  // namespace

SurfaceAnim* LoadParticleSurface(const std::string& fileName, bool as3D)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return nullptr;
    ResourceManager* resources = app->GetResourceManager();
    const std::string path = ResolveFilePathForGui(fileName);
    return as3D ? static_cast<SurfaceAnim*>(resources->GetSurface3D(path, false)) : resources->GetSurfaceAnim(path, false);
}

SurfaceAnim* LoadParticleSheet(const std::string& fileName, int32_t cellWidth, int32_t cellHeight)
{
    return PrepareParticleSheet(LoadParticleSurface(fileName, false), cellWidth, cellHeight);
}

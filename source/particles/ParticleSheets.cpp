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
    sheet->SetSmoothing(false);
    sheet->SetupAnimBySize(cellWidth, cellHeight);
    return sheet;
}

}  // namespace

SurfaceAnim* LoadParticleSheet(const std::string& fileName, int32_t cellWidth, int32_t cellHeight)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return nullptr;
    SurfaceAnim* sheet = app->GetResourceManager()->GetSurfaceAnim(ResolveFilePathForGui(fileName), false);
    return PrepareParticleSheet(sheet, cellWidth, cellHeight);
}

SurfaceAnim* LoadParticleSheet3D(const std::string& fileName, int32_t cellWidth, int32_t cellHeight)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return nullptr;
    SurfaceAnim* sheet = app->GetResourceManager()->GetSurface3D(ResolveFilePathForGui(fileName), false);
    return PrepareParticleSheet(sheet, cellWidth, cellHeight);
}

// See WorldSheetFiles.h.
#include "world/WorldSheetFiles.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"

// Resolves a name to a path, fetches the shared surface, and cuts it into square frames while its
// grid is still 1 x 1.
SurfaceAnim* LoadWorldSheet(const std::string& name)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return nullptr;
    const std::string path = ResolveFilePathForGui(name);
    if (path.empty())
        return nullptr;
    return app->GetResourceManager()->GetSurfaceAnim(path, false);
}

bool IsFreshSheet(const SurfaceAnim* sheet)
{
    return sheet && sheet->GetFramesX() == 1 && sheet->GetFramesY() == 1;
}

SurfaceAnim* LoadSquareFrameSheet(const std::string& name, int32_t frameSize)
{
    SurfaceAnim* sheet = LoadWorldSheet(name);
    if (sheet && IsFreshSheet(sheet)) {
        // The surface is shared, so a grid cut by an earlier user stays as it is, whatever
        // frameSize asks for.
        sheet->SetupAnimBySize(frameSize, frameSize);
        sheet->SetSmoothing(false);
    }
    return sheet;
}

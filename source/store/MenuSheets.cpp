/*
 * Turns a picture name from the menus into a resolved path, a surface cut into frames, and an
 * overlay entity that shows one of those frames. The path links the steps: it is resolved once,
 * and the same string then loads the surface and goes into the entity's overlay component. An
 * empty path stands for a failed resolve and is carried through as a null surface.
 */
#include "source/store/MenuSheets.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"

std::string ResolveMenuFile(const std::string& file)
{
    App* app = GetExistingApp();
    return app && !file.empty() ? app->ResolveFilePath(file) : std::string();
}

SurfaceAnim* LoadMenuSheet(const std::string& path, int32_t frameWidth, int32_t frameHeight)
{
    ResourceManager* resources = GetResourceManager();
    SurfaceAnim* sheet = resources && !path.empty() ? resources->GetSurfaceAnim(path, false) : nullptr;
    // Without two positive sizes the surface is returned as the resource manager gave it, uncut.
    if (sheet && frameWidth > 0 && frameHeight > 0)
        sheet->SetupAnimBySize(frameWidth, frameHeight);
    return sheet;
}

SurfaceAnim* LoadMenuSheetOrComplain(const std::string& file, int32_t frameWidth, int32_t frameHeight,
                                     std::string* path)
{
    *path = ResolveMenuFile(file);
    // The path is written before loading, so the caller has it even when the result is null.
    SurfaceAnim* sheet = LoadMenuSheet(*path, frameWidth, frameHeight);
    if (!sheet)
        ConsoleLogPrintf("Error loading %s", path->empty() ? file.c_str() : path->c_str());
    return sheet;
}

Entity* CreateMenuSheetEntity(Entity* parent, const std::string& name, const std::string& path,
                              const CL_Vec2<float>& pos, bool button)
{
    Entity* entity = button ? CreateOverlayButtonEntity(parent, name, "", pos.x, pos.y)
                            : CreateOverlayEntity(parent, name, "", pos.x, pos.y);
    // The entity is created with an empty file name, so that dontAddBasePath is set before the
    // component is given its path.
    EntityComponent* overlay = entity ? entity->GetComponentByName("OverlayRender") : nullptr;
    if (!overlay)
        return entity;
    // The resolved path is already the whole path on disk.
    overlay->GetVar("dontAddBasePath")->SetUint32(1);
    overlay->GetVar("fileName")->SetString(path);
    return entity;
}

void ShowMenuSheetFrame(Entity* entity, int32_t frameX, int32_t frameY)
{
    ClearTouchPaddingEntity(entity);
    AnimateOverlayFramesEntity(entity, 0, static_cast<uint32_t>(frameX), static_cast<uint32_t>(frameY));
}

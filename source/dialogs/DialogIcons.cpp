// The icon makers of dialog elements; see DialogIcons.h.
#include "source/dialogs/DialogIcons.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/OverlayRenderComponent.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/dialogs/DialogImages.h"
#include "source/hud/ItemRenderComponent.h"
#include "source/items/ItemInfo.h"

#include <algorithm>

namespace {

// Ids below kAchievementsPerSheet are drawn from this sheet and the rest from the next one, so
// both need the same 16-column layout for one frame formula to serve them.
constexpr const char* kAchievementSheet = "game/amorkolg.hxtex";
constexpr const char* kSecondAchievementSheet = "game/amorkasd.hxtex";
constexpr const char* kSeedSwatchSheet = "game/tiles_page2.hxtex";
constexpr const char* kTeamIconSheet = "interface/flags/game_icons.hxtex";
constexpr const char* kAchievementLoadError = "Error loading amork";
constexpr uint32_t kAchievementFrameSize = 32;
constexpr uint32_t kTeamIconFrameSize = 16;
// With 32-pixel cells, column 22 and row 11 need a sheet of at least 736 by 384 pixels.
constexpr uint32_t kSeedSwatchColumn = 22;
constexpr uint32_t kSeedSwatchRow = 11;
// With 128 ids in rows of 16, a sheet has rows 0 to 7, so this is its last row: ids 112 to 127 on
// the first sheet and 240 to 255 on the second.
constexpr uint32_t kDimmedAchievementRow = 7;
constexpr int32_t kAchievementsPerSheet = 128;
constexpr int32_t kAchievementColumns = 16;

// Serves both tile icon makers. A negative `boxFrame` leaves the box to the `boxed` flag; zero or
// more picks that frame, and `boxed` is then ignored.
Entity* MakeItemIcon(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position, bool boxed,
                     int32_t boxFrame)
{
    if (!parent)
        return nullptr;
    Entity* icon = parent->AddEntity(new Entity("tileIcon"));
    if (!icon)
        return nullptr;
    ItemRenderComponent* render = icon->AddComponent(MakeItemRenderComponent());
    if (!render) {
        // The entity already hangs under the parent here, so returning null alone would leave an
        // empty "tileIcon" behind.
        icon->TagForDeletion();
        return nullptr;
    }
    SetPos2DEntity(icon, position);
    const int32_t itemID = item ? item->id : 0;
    if (boxFrame < 0)
        render->SetItem(itemID, boxed);
    else
        render->SetItemWithStyle(itemID, ItemRenderComponent::kStyleGiven, boxFrame);
    return icon;
}

// The sheet cut into square frames, from the resource manager's cache; null (logged) when it cannot
// be loaded.
SurfaceAnim* LoadIconSheet(const std::string& file, uint32_t frameSize, const char* loadError)
{
    const std::string path = DialogFilePath(file);
    // An empty path or a zero frame size skips the cache and ends in the same log line and null as
    // a failed load.
    SurfaceAnim* sheet = path.empty() || frameSize == 0 ? nullptr : GetResourceManager()->GetSurfaceAnim(path, false);
    if (!sheet) {
        LogMessage("%s", loadError);
        return nullptr;
    }
    // The cut and the smoothing are set on the cached sheet itself at each call, not on a private
    // copy.
    sheet->SetupAnimBySize(static_cast<int32_t>(frameSize), static_cast<int32_t>(frameSize));
    sheet->SetSmoothing(false);
    return sheet;
}

// The sheet is loaded before the entity is made, so a failed load leaves nothing under the parent
// to remove. A null parent returns earlier still, without a log line.
Entity* MakeSheetIcon(Entity* parent, const char* name, const std::string& file, const CL_Vec2<float>& position,
                      uint32_t frameSize, const char* loadError)
{
    if (!parent)
        return nullptr;
    SurfaceAnim* sheet = LoadIconSheet(file, frameSize, loadError);
    return sheet ? MakeSheetOverlayEntity(parent, name, sheet, position) : nullptr;
}

// Null passes straight through, which lets the makers wrap their MakeSheetIcon call in this one
// without testing its result.
Entity* ShowFrame(Entity* icon, uint32_t column, uint32_t row, bool dimLastRow)
{
    if (!icon)
        return nullptr;
    // Row 7 alone is not enough: sheet icons that are no achievements may use that row too, and
    // their makers pass false to keep it at full alpha.
    if (dimLastRow && row == kDimmedAchievementRow)
        SetAlphaEntity(icon, 0.5f);
    AnimateOverlayFramesEntity(icon, 0, column, row);
    return icon;
}

}  // namespace

// `parent` must not be null, as it is used without a test; MakeSheetIcon checks its own before
// calling.
Entity* MakeSheetOverlayEntity(Entity* parent, const std::string& name, SurfaceAnim* sheet,
                               const CL_Vec2<float>& position)
{
    Entity* entity = parent->AddEntity(new Entity(name));
    if (!entity)
        return nullptr;
    OverlayRenderComponent* overlay = entity->AddComponent(MakeOverlayRenderComponent());
    if (!overlay) {
        entity->TagForDeletion();
        return nullptr;
    }
    overlay->SetSurface(sheet, false);
    SetPos2DEntity(entity, position);
    return entity;
}

// Id 47 gives column 15, row 2; id 130 becomes 2 and gives column 2, row 0. A negative id gives
// the first frame.
AchievementIconFrame GetAchievementIconFrame(int32_t achievementID)
{
    const int32_t id = achievementID >= kAchievementsPerSheet ? achievementID - kAchievementsPerSheet : achievementID;
    // The clamp has to come before the cast, since -1 as an unsigned number would be 4294967295
    // and give a huge row.
    const auto index = static_cast<uint32_t>(std::max(id, 0));
    return {index % kAchievementColumns, index / kAchievementColumns};
}

Entity* CreateTileIconEntity(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position, bool boxed)
{
    return MakeItemIcon(item, parent, position, boxed, -1);
}

// Clamping to 0 keeps a negative frame out of MakeItemIcon's other branch, where the item would
// choose its own box.
Entity* CreateFramedTileIconEntity(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position,
                                   int32_t boxFrame)
{
    return MakeItemIcon(item, parent, position, true, std::max(boxFrame, 0));
}

Entity* CreateAchievementIcon(int32_t achievementID, Entity* parent, const CL_Vec2<float>& position)
{
    // The sheet is chosen by the full id, while GetAchievementIconFrame takes 128 off. Both
    // compare with the same constant and must stay in step: id 128 is frame (0, 0) of the second
    // sheet.
    const char* sheet = achievementID < kAchievementsPerSheet ? kAchievementSheet : kSecondAchievementSheet;
    const AchievementIconFrame frame = GetAchievementIconFrame(achievementID);
    return ShowFrame(MakeSheetIcon(parent, "achieveIcon", sheet, position, kAchievementFrameSize, kAchievementLoadError),
                     frame.column, frame.row, true);
}

Entity* CreateCustomAchievementIcon(const std::string& file, uint32_t column, uint32_t row, Entity* parent,
                                    const CL_Vec2<float>& position)
{
    return ShowFrame(MakeSheetIcon(parent, "achieveIcon", file, position, kAchievementFrameSize, kAchievementLoadError),
                     column, row, true);
}

// Shares the achievement makers' entity name and load error text, so a log line alone does not
// tell which of them failed.
Entity* CreateSheetIconEntity(Entity* parent, const std::string& file, const CL_Vec2<float>& position,
                              uint32_t column, uint32_t row, uint32_t frameSize)
{
    return ShowFrame(MakeSheetIcon(parent, "achieveIcon", file, position, frameSize, kAchievementLoadError), column,
                     row, false);
}

Entity* CreateSeedColourImage(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position, bool seedColour)
{
    Entity* swatch = MakeSheetIcon(parent, "seedColourImg", kSeedSwatchSheet, position, kAchievementFrameSize,
                                   "Error loading tiles_page2.hxtex");
    // The tint goes on before the frame is chosen; a null swatch skips it and comes back from
    // ShowFrame as null.
    if (swatch && item)
        swatch->GetVar("color")->SetUint32(seedColour ? item->baseColor : item->overlayColor);
    return ShowFrame(swatch, kSeedSwatchColumn, kSeedSwatchRow, false);
}

Entity* CreateTeamIconEntity(int32_t teamIndex, Entity* parent, const CL_Vec2<float>& position)
{
    // A negative team index falls back to column 0. Team 3 is column 3, which starts 48 pixels
    // across the sheet.
    return ShowFrame(MakeSheetIcon(parent, "teamIcon", kTeamIconSheet, position, kTeamIconFrameSize,
                                   "Error loading team icons"),
                     static_cast<uint32_t>(std::max(teamIndex, 0)), 0, false);
}

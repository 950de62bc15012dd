// Item records as the avatar drawing reads them; see AvatarItemLook.h.
#include "avatar/AvatarItemLook.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/MathUtils.h"

#include <set>
#include <string>

// Gives the avatar drawing null-tolerant access to item records, their texture sheets and the
// colour rules built on them. Item sheets go through LoadItemNamedSheet, which checks the name
// before LoadAvatarSheet fetches the file. The sheet is shared, so its cell layout is set again on
// every call and the latest call's cut holds. The colour rules take a colour with alpha in the low
// byte and mostly return it unchanged when they don't apply.
SurfaceAnim* LoadAvatarSheet(const std::string& file, int32_t width, int32_t height, bool byFrameCount)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return nullptr;
    SurfaceAnim* sheet = app->GetResourceManager()->GetSurfaceAnim(ResolveFilePathForGui(file), false);
    if (!sheet)
        return nullptr;
    sheet->SetSmoothing(false);
    if (byFrameCount)
        sheet->SetupAnim(width, height);
    else
        sheet->SetupAnimBySize(width, height);
    return sheet;
}

const ItemInfo* FindAvatarItem(int32_t itemId)
{
    const ItemInfoManager* items = GetItemInfoManager();
    return items ? items->GetItem(itemId) : nullptr;
}

namespace {

// A sheet named by the server's item database (`folder` + `name`), loaded only when the name stays
// inside the program's folders; a refused name is logged once, not every frame.
SurfaceAnim* LoadItemNamedSheet(const ItemInfo& item, const char* folder, const std::string& name, int32_t width,
                                int32_t height)
{
    if (name.empty())
        return nullptr;
    if (!IsSafeRelativePath(name)) {
        // Kept between calls and keyed by name alone, so two items naming the same refused file
        // give one log line, with the id of the first.
        static std::set<std::string> refusedSheetNames;
        if (refusedSheetNames.insert(name).second)
            LogMessage("Item %d: texture name outside the game folder refused", item.id);
        return nullptr;
    }
    return LoadAvatarSheet(folder + name, width, height, false);
}

}  // namespace

SurfaceAnim* GetAvatarItemSheet(const ItemInfo* item)
{
    return item ? LoadItemNamedSheet(*item, "game/", item->textureFile, 32, 32) : nullptr;
}

SurfaceAnim* GetAvatarItemExtraSheet(const ItemInfo* item, int32_t width, int32_t height)
{
    return item ? LoadItemNamedSheet(*item, "", item->extraFile, width, height) : nullptr;
}

int32_t GetItemVisualKind(const ItemInfo* item) { return item ? item->visualEffect : 0; }

// A null item and a zero or negative interval all give 1, which also makes the unsigned cast in
// PulseAlpha harmless.
int32_t GetItemSpeed(const ItemInfo* item) { return item && item->animInterval > 0 ? item->animInterval : 1; }

namespace LayerColor {

bool IsTwoColorKind(int32_t kind) { return kind == 20 || kind == 22 || kind == 27 || kind == 38 || kind == 39; }

uint32_t FirstColor(const ItemInfo* item)
{
    // The colours sit in the record one id higher, so item 100 reads them from 101; without that
    // record the result is opaque white.
    const ItemInfo* seed = item ? FindAvatarItem(item->id + 1) : nullptr;
    return seed ? seed->baseColor : 0xFFFFFFFF;
}

uint32_t SecondColor(const ItemInfo* item)
{
    const ItemInfo* seed = item ? FindAvatarItem(item->id + 1) : nullptr;
    return seed ? seed->overlayColor : 0xFFFFFFFF;
}

uint32_t Rainbow(const ItemInfo* item, uint32_t color)
{
    if (GetItemVisualKind(item) != 25 || !IsOpaque(color))
        return color;
    return CombineColors(ComputeItemRainbowColor(item), color, 1.0f);
}

uint32_t Override(const AvatarRenderData& d, uint32_t color)
{
    return d.m_colorOverrideActive && IsOpaque(color) ? d.m_colorOverride : color;
}

uint32_t BodyForm(int32_t bodyForm, uint32_t color) { return bodyForm > 1 && IsOpaque(color) ? 0x00FF00FF : color; }

uint32_t TwoColorBase(const ItemInfo* item, uint32_t base, uint32_t color)
{
    if (!IsTwoColorKind(GetItemVisualKind(item)) || !IsOpaque(color))
        return color;
    // `color` only decides whether the rule applies; the result is built from `base`, so changes
    // made to `color` earlier are dropped here.
    return CombineColors(FirstColor(item), base, 1.0f);
}

// Unlike TwoColorBase this tests neither kind nor opacity, so the caller has to decide that the
// overlay pass applies.
uint32_t TwoColorOverlay(const ItemInfo* item, uint32_t base) { return CombineColors(SecondColor(item), base, 1.0f); }

uint32_t PulseAlpha(const ItemInfo* item, uint32_t color, uint32_t tick)
{
    const int32_t speed = GetItemSpeed(item);
    const uint32_t period = static_cast<uint32_t>(speed);
    // Shifts the pulse by a share of the period, in integer steps: speed 1000 gives 1000 / 13 * 10
    // + 100 = 860.
    const float s = SinPulse(period, tick + static_cast<uint32_t>(speed / 13 * 10 + speed / 10));
    // Maps a sine of -1 to 1 onto alpha 0 to 255: 0 gives 127.5, cut to 127, so colour 0x11223344
    // becomes 0x1122337F.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>((s + 1.0f) * 0.5f * 255.0f)) & 0xFF;
    return (color & 0xFFFFFF00) | alpha;
}

}  // namespace LayerColor

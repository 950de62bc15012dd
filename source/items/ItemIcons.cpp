// See ItemIcons.h.
#include "items/ItemIcons.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "items/ItemIconHost.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/App.h"
#include "source/session/ChatLineFormat.h"
#include "world/ColorConversion.h"
#include "world/TileSheetManager.h"
#include "world/WorldSheetFiles.h"

#include <array>
#include <string>

namespace {

constexpr uint32_t kIconOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kIconDimColor = 0x00000080;
constexpr uint32_t kIconCountShadow = 0x00000096;
constexpr int32_t kItemTypeGem = 4;
constexpr int32_t kItemTypeSeed = 19;
constexpr int32_t kItemTypeClothing = 20;
constexpr int32_t kItemTypeFish = 64;
constexpr int32_t kItemTypePlanter = 112;
constexpr int32_t kItemTypeRts = 129;

// Maps an item type to its box style in menus and its box style on tiles. A type without a row
// gets style 0 in both.
struct IconBoxStyleRow {
    int32_t type;
    int32_t style;
    int32_t tileStyle;
};

// The two styles differ for types 107, 37, 64 and 129, which have a special box in menus but the
// plain style 0 on tiles: type 107 gives 8 in a menu and 0 on a tile.
constexpr IconBoxStyleRow kIconBoxStyles[] = {
    {3, 6, 6},   {8, 5, 5},   {18, 1, 1},  {22, 1, 1}, {23, 1, 1}, {28, 1, 1},  {19, 3, 3},
    {20, 8, 8},  {107, 8, 0}, {37, 7, 0},  {64, 7, 0}, {129, 7, 0},
};

// Indexed by box style, 0 to 9. DrawItemBox does not tint with these; they only leave through
// GetItemBoxStyleColor.
constexpr std::array<uint32_t, 10> kIconBoxColors = {0xD4BB7CFF, 0x7CC9D4FF, 0x1712FFFF, 0x7CD496FF, 0x16EBFFFF,
                                                     0xD47CBBFF, 0x4690FCFF, 0xA1A1A1FF, 0xFFFFFFFF, 0xC1B6FFFF};

struct IconPatternRow {
    const char* nameMark;
    int32_t offset;
};

// Offsets count frames from the item's own cell. A pattern takes two neighbouring frames, so the
// offsets are even; offset 2 is the one PatternOffset returns for a name with no mark.
constexpr IconPatternRow kIconPatterns[] = {
    {"(Filigree)", 4}, {"(Harlequin)", 6}, {"(Plaid)", 8},  {"(Cross)", 10},    {"(Slant)", 12},
    {"(Panel)", 14},   {"(Stripe)", 16},   {"(Flame)", 18}, {"(Division)", 20},
};

// Nested icons (a planter's seed, the compass's tracked item) draw no further nested icon, so an
// item database that names such an item for itself cannot recurse without end.
int32_t g_iconNesting = 0;

// The box sheet; the first time it is cut, the selection frame the inventory panel uses is loaded
// with it.
SurfaceAnim* LoadBoxSheet()
{
    SurfaceAnim* box = LoadWorldSheet("game/gui_itembox.hxtex");
    // This runs for each icon drawn, so the cutting is kept to a fresh sheet and later calls just
    // return it.
    if (box && IsFreshSheet(box)) {
        box->SetupAnimBySize(40, 40);
        box->SetSmoothing(false);
        LoadSquareFrameSheet("game/inv_select.hxtex", 44);
    }
    return box;
}

// The scale and rightward shift of a reduced icon.
struct SmallIconGeometry {
    float scale;
    float shift;
};

SmallIconGeometry GetSmallIconGeometry(const ItemInfo& item, float scale)
{
    // At scale 1 a seed gets scale 0.75 and shift 10.5, other items scale 0.5 and shift 15. Seed
    // layers are 16 pixels wide and start 8 pixels into the cell, so they cover 16.5 to 28.5,
    // while a full 32 pixel cell covers 15 to 31: both end up in the right half. Item 611 has the
    // seed type but is drawn from a full cell, so it counts as an ordinary item.
    const bool seed = item.type == 19 && item.id != 611;
    const float small = (seed ? 0.75f : 0.5f) * scale;
    return {small, (seed ? 14.0f : 30.0f) * small};
}

int32_t PatternOffset(const std::string& name)
{
    for (const IconPatternRow& row : kIconPatterns) {
        if (name.find(row.nameMark) != std::string::npos)
            return row.offset;
    }
    return 2;
}

uint32_t HueColor(float hue)
{
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    HSVToRGB(hue, 1.0f, 1.0f, &red, &green, &blue);
    // Packs blue in the highest byte, then green, red and an opaque alpha in the lowest; red 255
    // with green and blue 0 gives 0x0000FFFF. The masks keep a component from spilling into its
    // neighbour.
    return 0xFFu | (static_cast<uint32_t>(red & 0xFF) << 8) | (static_cast<uint32_t>(green & 0xFF) << 16) |
           (static_cast<uint32_t>(blue & 0xFF) << 24);
}

// One icon draw: the common frame-blit arguments.
struct IconBlit {
    CL_Vec2<float> position;
    float scale;
    uint32_t alignment;
    bool flipX;

    // The offset is in unscaled pixels, so (8, 8) moves the frame by 4 pixels at scale 0.5.
    // Passing false for `flip` keeps a layer upright even when the icon itself is mirrored.
    void Frame(SurfaceAnim* sheet, int32_t column, int32_t row, uint32_t color, CL_Vec2<float> offset = {},
               bool flip = true) const
    {
        // A sheet that is not available only loses its own layer, so callers pass lookup results
        // without testing them.
        if (!sheet)
            return;
        sheet->BlitScaledAnim(position.x + offset.x * scale, position.y + offset.y * scale, column, row,
                              {scale, scale}, alignment, color, 0.0f, {}, flip && flipX, false, &g_globalBatcher);
    }
    // Frame number n of the sheet: column n mod C, row n div C for C frames across; never flipped.
    void Numbered(SurfaceAnim* sheet, int32_t number, uint32_t color) const
    {
        // A sheet without columns would make the division below divide by zero.
        if (!sheet || sheet->GetFramesX() < 1)
            return;
        const int32_t across = sheet->GetFramesX();
        Frame(sheet, number % across, number / across, color, {}, false);
    }
};

SurfaceAnim* ItemSheet(int32_t itemId, bool icon)
{
    TileSheetManager* sheets = GetTileSheetManager();
    // The range test must come before the cast to 16 bits, or id 65536 would wrap round to item 0
    // and show its sheet.
    if (!sheets || itemId < 0 || itemId > 0xFFFF)
        return nullptr;
    return sheets->GetItemSurface(static_cast<uint16_t>(itemId), icon);
}

// Some items keep extra colours in the record with the following id. The result is null when that
// record does not exist, and the callers in the surface drawing each have a fallback for it.
const ItemInfo* NextRecord(const ItemInfo& item) { return GetItemInfoManager()->GetItem(item.id + 1); }

bool IsTwoColourEffect(int32_t effect)
{
    return effect == 20 || effect == 22 || effect == 27 || effect == 38 || effect == 39;
}

// Steps of the icon surface: cell and tint adjustments, the layers, the additions and patterns.
void DrawIconSurface(const ItemInfo& item, const IconBlit& blit, uint32_t tint, int32_t count, uint32_t flags)
{
    ItemIconHost& host = GetItemIconHost();
    SurfaceAnim* sheet = ItemSheet(item.id, true);
    int32_t c = 0;
    int32_t r = 0;
    GetItemIconFrame(&item, &c, &r);

    // The picture of this type depends on the amount, so the cell from GetItemIconFrame is
    // replaced. This is why the count reaches the surface drawing even when no label is wanted.
    if (item.type == kItemTypeGem) {
        c = GetCountFrameIndex(count);
        r = 1;
    }
    if (item.visualEffect == 30 || item.id == 3200)
        ++c;
    if (item.visualEffect == 14) {
        // Without a local player the caller's tint stays as it is.
        if (const std::optional<uint32_t> skin = host.GetLocalPlayerSkinColor())
            tint = CombineColors(*skin, tint, 1.0f);
    }
    if (item.visualEffect == 36) {
        // The tint comes from the next record; without it the icon keeps the caller's tint.
        if (const ItemInfo* next = NextRecord(item))
            tint = next->overlayColor;
    }
    if (item.visualEffect == 25) {
        if (const std::optional<float> cycle = host.GetColorCycleDegrees()) {
            float hue = *cycle;
            // For clothing, animInterval sets the speed of the cycle: 200 leaves the angle
            // unchanged, while 400 doubles it, so 270 degrees becomes 540 and the loop below
            // brings it back to 180.
            if (item.type == kItemTypeClothing)
                hue = static_cast<float>(item.animInterval) * 0.1f * hue / 20.0f;
            while (hue >= 360.0f)
                hue -= 360.0f;
            tint = CombineColors(HueColor(hue), tint, 1.0f);
        }
    }

    // Null has two meanings here, an ordinary item or a two-colour item without its colour record,
    // so the branches below ask for the effect again.
    const ItemInfo* next = IsTwoColourEffect(item.visualEffect) ? NextRecord(item) : nullptr;
    if (next) {
        blit.Frame(sheet, c, r, CombineColors(next->baseColor, tint, 1.0f));
        // The second layer normally takes the overlay colour of the next record. Effect 27
        // replaces it with the skin colour if there is a local player, and effects 38 and 39 leave
        // the layer with the caller's tint alone.
        uint32_t second = CombineColors(next->overlayColor, tint, 1.0f);
        const std::optional<uint32_t> skin = host.GetLocalPlayerSkinColor();
        if (item.visualEffect == 27 && skin)
            second = CombineColors(*skin, tint, 1.0f);
        else if (item.visualEffect == 38 || item.visualEffect == 39)
            second = tint;
        blit.Frame(sheet, c + 1, r, second);
    } else if (IsTwoColourEffect(item.visualEffect)) {
        // A two-colour item without the record of its colours shows its first layer in one colour.
        blit.Frame(sheet, c, r, tint);
    } else {
        // The cell one row down is drawn first so that it lies behind the main cell.
        if (item.visualEffect == 26)
            blit.Frame(sheet, c, r + 1, tint);
        if (item.id == 5830 || item.id == 5832)
            c += 4;
        blit.Frame(sheet, c, r, tint);
        // This extra layer comes from the column to the right and is drawn last, so it covers the
        // main cell.
        if (item.type == kItemTypeClothing && item.bodyPart == 6 && (item.flags & 0x2000) != 0)
            blit.Frame(sheet, c + 1, r, tint);
    }

    if (item.type == 69 || item.type == 71)
        blit.Frame(ItemSheet(3260, false), 12, 1, tint);
    if (item.type == 74) {
        if (Surface* flag = host.GetLocalPlayerCountryFlag()) {
            flag->BlitScaled(blit.position.x + 12.0f * blit.scale, blit.position.y + 3.0f * blit.scale,
                             {blit.scale, blit.scale}, blit.alignment, tint, 0.0f, &g_globalBatcher);
        }
    }
    // DrawItemIcon leads back into this function for the nested icon, which then finds the counter
    // at 1 and skips this block. Do not return between the increment and the decrement, or nested
    // icons would stay off for the rest of the run.
    if (g_iconNesting == 0) {
        ++g_iconNesting;
        const int32_t planter = host.GetPlanterItemId();
        if (item.type == kItemTypePlanter && planter != 0) {
            const ItemInfo* planted = GetItemInfoManager()->GetItemOrFallback(planter);
            const SmallIconGeometry small = GetSmallIconGeometry(*planted, blit.scale);
            DrawItemIcon(planted, {blit.position.x + small.shift, blit.position.y}, small.scale, tint, -1, 0, flags,
                         0);
        }
        const int32_t tracked = host.GetTrackedItemId();
        // The scales are compared exactly, so the tracked item appears only when the caller passes
        // the very value the host returns. Compass icons at another size, such as reduced ones,
        // stay plain.
        if (item.id == 8304 && blit.scale == host.GetInventoryIconScale() && tracked != 0)
            DrawItemIconSmall(GetItemInfoManager()->GetItemOrFallback(tracked), blit.position, blit.scale, tint, flags);
        --g_iconNesting;
    }

    // Bit 0x200 gates all the additions below. Item 5814 needs only this bit, while the coloured
    // patterns also need 0x400.
    if ((item.flags2 & 0x200) == 0)
        return;
    if (item.id == 5814) {
        blit.Frame(sheet, 4, 0, kIconOpaqueWhite, {}, false);
        blit.Frame(sheet, 7, 0, kIconOpaqueWhite, {}, false);
        return;
    }
    if ((item.flags2 & 0x400) == 0)
        return;
    const ItemInfo* colours = NextRecord(item);
    // With a colour record the four layers use two colours, base for the first pair and overlay
    // for the second. Without one, each layer gets a different fixed colour.
    const uint32_t a = colours ? colours->baseColor : 0x0000FFFF;
    const uint32_t b = colours ? colours->baseColor : 0x00FF00FF;
    const uint32_t c1 = colours ? colours->overlayColor : 0xFF0000FF;
    const uint32_t d = colours ? colours->overlayColor : 0x00FFFFFF;
    // Zero without a sheet is harmless, since Numbered then draws nothing whatever number it is
    // given.
    const int32_t across = sheet ? sheet->GetFramesX() : 0;
    if (item.id >= 5834 && item.id <= 5932 && item.id % 2 == 0) {
        blit.Frame(sheet, 8, 12, kIconOpaqueWhite, {}, false);
        blit.Frame(sheet, 15, 15, kIconOpaqueWhite, {}, false);
        // Cells are counted along the rows so that an offset can run on into the next row. With 16
        // columns, column 10 of row 3 is frame 58; "(Plaid)" adds 8, and frames 66 and 67 are
        // columns 2 and 3 of row 4.
        const int32_t k = r * across + c;
        const int32_t p = PatternOffset(item.name);
        blit.Numbered(sheet, k, a);
        blit.Numbered(sheet, k + 1, b);
        blit.Numbered(sheet, k + p, c1);
        blit.Numbered(sheet, k + p + 1, d);
    } else if (item.id >= 5822 && item.id <= 5828) {
        // These items take their four layers from columns 12 to 15 of their row on a 16-column
        // sheet, whatever their own column is.
        const int32_t k = r * across + 12;
        blit.Numbered(sheet, k, a);
        blit.Numbered(sheet, k + 1, b);
        blit.Numbered(sheet, k + 2, c1);
        blit.Numbered(sheet, k + 3, d);
    }
}

std::string CountLabel(const ItemInfo& item, int32_t count)
{
    std::string text = std::to_string(count);
    if (item.type != kItemTypeFish)
        return text;
    // The count of a fish is its weight in pounds. With the host's default limit of 200, a count
    // of 199 gives "199lb", and 200 gives the same form wrapped in the colour marks.
    if (count >= GetItemIconHost().GetFishPerfectWeight(item.id))
        return "`2" + text + "lb``";
    return text + "lb";
}

void DrawCountLabel(const ItemInfo& item, CL_Vec2<float> position, float scale, int32_t count)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    HXFont* font = app->GetFont(0);
    const std::string text = CountLabel(item, count);
    const float textScale = 0.5f * scale;
    // Measured at the scale it is drawn with, so that the label can end at the lower right corner
    // of the 32 pixel cell. At scale 1, a text 12 wide and 10 high starts 20 pixels right of and
    // 22 below `position`. The icon's alignment is not applied here.
    const CL_Vec2<float> size = font->MeasureText(text, textScale);
    const float x = position.x + 32.0f * scale - size.x;
    const float y = position.y + 32.0f * scale - size.y;
    // The shadow goes first so that the text covers it. Its offset of 2 pixels does not grow with
    // the scale.
    font->DrawScaled(x + 2.0f, y + 2.0f, text, textScale, kIconCountShadow);
    font->DrawScaledUnicode(x, y, text, textScale, kColorWhite);
}

}  // namespace

void GetItemIconFrame(const ItemInfo* item, int32_t* column, int32_t* row)
{
    *column = 0;
    *row = 0;
    if (!item)
        return;
    // The spread type decides how far the icon cell lies from the item's texture origin: with
    // spread type 2, origin (3, 5) gives cell (7, 6). An unlisted spread type leaves (0, 0).
    switch (item->spreadType) {
    case 1:
    case 6:
        *column = item->textureX;
        *row = item->textureY;
        break;
    case 2:
    case 5:
        *column = item->textureX + 4;
        *row = item->textureY + 1;
        break;
    case 4:
        *column = item->textureX + 4;
        *row = item->textureY;
        break;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
        *column = item->textureX + 3;
        *row = item->textureY;
        break;
    default:
        break;
    }
    // The doubling applies to the finished row, so row 5 becomes row 10 for this body part.
    if (item->type == kItemTypeClothing && item->bodyPart == 3)
        *row *= 2;
}

int32_t GetItemBoxStyle(const ItemInfo* item)
{
    if (!item)
        return 0;
    for (const IconBoxStyleRow& row : kIconBoxStyles) {
        if (row.type == item->type)
            return row.style;
    }
    return 0;
}

int32_t GetItemBoxStyleForTile(const ItemInfo* item)
{
    if (!item)
        return 0;
    for (const IconBoxStyleRow& row : kIconBoxStyles) {
        if (row.type == item->type)
            return row.tileStyle;
    }
    return 0;
}

uint32_t GetItemBoxStyleColor(int32_t style)
{
    if (style < 0 || style >= static_cast<int32_t>(kIconBoxColors.size()))
        return 0xFFFFFFFF;
    return kIconBoxColors[static_cast<size_t>(style)];
}

void SplitFrameIndex(int32_t index, int32_t* column, int32_t* row)
{
    // Subtracted once, not as a remainder: 200 becomes 72, which is column 8 of row 4, while 256
    // becomes 128, which is column 0 of row 8.
    if (index >= 128)
        index -= 128;
    *column = index % 16;
    *row = index / 16;
}

void DrawItemBox(CL_Vec2<float> position, int32_t style, float scale, uint8_t alpha)
{
    if (style < 0 || style > 9)
        return;
    SurfaceAnim* box = LoadBoxSheet();
    if (!box)
        return;
    // Styles 0 to 8 fill a grid of three columns and three rows, so style 5 is column 2 of row 1.
    // Style 9 stands alone at the start of the fourth row.
    const int32_t column = style == 9 ? 0 : style % 3;
    const int32_t row = style == 9 ? 3 : style / 3;
    const uint32_t color = style == 9 ? kIconOpaqueWhite : (0xFFFFFF00u | alpha);
    box->BlitScaledAnim(position.x, position.y, column, row, {scale, scale}, 0, color, 0.0f, {}, false, false,
                        &g_globalBatcher);
}

void DrawItemIcon(const ItemInfo* item, CL_Vec2<float> position, float scale, uint32_t tint, int32_t boxStyle,
                  int32_t count, uint32_t flags, uint32_t alignment)
{
    // Called even when no box is wanted, because the first call also loads the selection frame.
    SurfaceAnim* box = LoadBoxSheet();
    if (boxStyle != -1 && box) {
        // Centres the larger box frame on the 32 pixel cell: a 40 pixel frame starts 4 pixels up
        // and left at scale 1, and 8 at scale 2.
        const float insetX = scale * (box->GetFrameWidth() - 32.0f) / 2.0f;
        const float insetY = scale * (box->GetFrameHeight() - 32.0f) / 2.0f;
        // Only the alpha of the tint reaches the box, so a coloured icon keeps a box in its normal
        // colours but fades together with it.
        DrawItemBox({position.x - insetX, position.y - insetY}, boxStyle, scale, static_cast<uint8_t>(tint & 0xFF));
    }
    const IconBlit blit{position, scale, alignment, (flags & ICON_FLIP_X) != 0};
    if (!item) {
        blit.Frame(LoadWorldSheet("game/tile_sign_right.hxtex"), 0, 0, tint);
        return;
    }
    // Item 0 shows just its box, which is already drawn at this point.
    if (item->id == 0)
        return;
    // Clearing the count suppresses the label for this type.
    if (item->type == kItemTypePlanter)
        count = 0;

    // Seeds are put together from two tinted layers instead of a cell of their own. The frames are
    // 16 pixels wide, so the offset of 8 centres them in the 32 pixel cell. Items 611 and 4455
    // share the type but have ordinary pictures and go to DrawIconSurface.
    if (item->type == kItemTypeSeed && item->id != 611 && item->id != 4455) {
        SurfaceAnim* seeds = LoadSquareFrameSheet("game/seed.hxtex", 16);
        blit.Frame(seeds, item->seedBase, 0, CombineColors(item->baseColor, tint, 1.0f), {8.0f, 8.0f});
        blit.Frame(seeds, item->seedOverlay, 1, CombineColors(item->overlayColor, tint, 0.6f), {8.0f, 8.0f});
    } else if (item->type == kItemTypeRts) {
        SurfaceAnim* rts = LoadSquareFrameSheet("game/rts.hxtex", 32);
        // The frames and colours of both layers come from the record after the item, not from the
        // item itself.
        const ItemInfo* next = GetItemInfoManager()->GetItemOrFallback(item->id + 1);
        blit.Frame(rts, next->seedBase, 0, CombineColors(next->baseColor, tint, 1.0f));
        blit.Frame(rts, next->seedOverlay, 1, CombineColors(next->overlayColor, tint, 1.0f));
    } else if (item->visualEffect == 6 && (item->animInterval == 25 || item->animInterval == 26)) {
        // The position handed over is the middle of the cell's lower edge. The host gets neither
        // the tint nor the mirroring, and its default implementation draws nothing.
        GetItemIconHost().DrawPetleoItem(item->id, {position.x + 16.0f * scale, position.y + 32.0f * scale}, scale);
    } else {
        DrawIconSurface(*item, blit, tint, count, flags);
    }

    // Half-transparent black over the finished picture. It comes before the count and the marks so
    // that those stay bright.
    if ((flags & ICON_DIMMED) != 0)
        blit.Frame(ItemSheet(298, false), 14, 2, kIconDimColor, {}, false);
    // An item with a maximum amount of 0 gets no count, worn mark or selected mark, but it has
    // already been dimmed if asked.
    if (item->maxAmount == 0)
        return;
    if (count != 0 && (flags & ICON_NO_COUNT) == 0)
        DrawCountLabel(*item, position, scale, count);
    if ((flags & ICON_WORN_MARK) != 0)
        blit.Frame(ItemSheet(18, false), 20, 1, kIconOpaqueWhite, {4.0f, 4.0f});
    if ((flags & ICON_SELECTED_MARK) != 0)
        blit.Frame(ItemSheet(4830, false), 7, 11, kIconOpaqueWhite, {4.0f, 4.0f});
}

void DrawItemIconSmall(const ItemInfo* item, CL_Vec2<float> position, float scale, uint32_t tint, uint32_t flags)
{
    if (!item)
        return;
    const SmallIconGeometry small = GetSmallIconGeometry(*item, scale);
    // The selected and dimmed flags still apply to the reduced icon. The count of 0 suppresses the
    // label.
    DrawItemIcon(item, {position.x + small.shift, position.y}, small.scale, tint, -1, 0, flags & ~ICON_WORN_MARK, 0);
}

// File and frame size must match those in LoadBoxSheet, which loads the same sheet in advance.
SurfaceAnim* GetInventorySelectSheet() { return LoadSquareFrameSheet("game/inv_select.hxtex", 44); }

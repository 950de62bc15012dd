// Tiles whose picture is put together from several cells: flags and banners in the seed colours of
// the items their extra word names, with a pattern chosen by the item's name; flag poles by level;
// items of type 40 showing one cell of the two shared achievement sheets; team items tinted by their
// team with its icon.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Log.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/TeamGameState.h"
#include "world/Tile.h"
#include "world/TileDraw.h"
#include "world/TileExtraRoles.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include <array>
#include <string_view>

namespace {

constexpr uint32_t kFlagPatternBit = 0x400;
constexpr int32_t kItemTypeSheetCell = 40;
constexpr int32_t kItemTypeTeam = 52;

// The patterns a flag's name may carry, tried in this order, with the cell offset of their pair.
struct FlagPattern {
    std::string_view name;
    int32_t offset;
};
constexpr FlagPattern kFlagPatterns[] = {
    {"(Filigree)", 4}, {"(Harlequin)", 6}, {"(Plaid)", 8},  {"(Cross)", 10},    {"(Slant)", 12},
    {"(Panel)", 14},   {"(Stripe)", 16},   {"(Flame)", 18}, {"(Division)", 20},
};
constexpr int32_t kPlainFlagOffset = 2;

bool IsBannerItem(int32_t id) { return id >= 5834 && id <= 5932 && id % 2 == 0; }
bool IsStripedFlagItem(int32_t id) { return id >= 5822 && id <= 5828; }
bool IsPoleItem(int32_t id) { return id == 5830 || id == 5832; }
// What a banner's pole joins below: another pole or banner.
bool JoinsPole(int32_t id) { return IsPoleItem(id) || (id >= 5834 && id <= 5932); }
// Team items that keep their own colours.
bool KeepsTeamItemColor(int32_t id) { return id == 5992 || id == 5994 || id == 5996 || id == 5998 || id == 6000; }

int32_t FlagPatternOffset(const std::string& itemName)
{
    for (const FlagPattern& pattern : kFlagPatterns) {
        if (itemName.find(pattern.name) != std::string::npos)
            return pattern.offset;
    }
    return kPlainFlagOffset;
}

// The pole cell's column by level: short, middle, tall.
int32_t PoleColumn(int32_t level)
{
    if (level < 6)
        return 8;
    return level <= 10 ? 12 : 4;
}

// The four colours of a flag: the two halves and the two pattern parts.
std::array<uint32_t, 4> FlagColors(const ItemInfo& item, const TileExtra& extra, uint32_t tileColor,
                                   uint32_t colorInput)
{
    if (ColorAlpha(tileColor) < 225)
        return {colorInput, colorInput, colorInput, colorInput};
    const int32_t word = ExtraWord(extra);
    const int32_t low = ExtraWordLow(word);
    const int32_t high = ExtraWordHigh(word);
    const int32_t first = high != 0 ? high : low;
    const ItemInfoManager& items = *GetItemInfoManager();
    const ItemInfo* a = nullptr;
    const ItemInfo* b = nullptr;
    if (first == 0 && low == 0) {
        a = b = items.GetItemOrFallback(item.id + 1);
    } else {
        a = items.GetItem(low + 1);
        b = items.GetItem(first + 1);
    }
    // An id beyond the database has no seed colours: its slots keep the colour input.
    return {a ? a->baseColor : colorInput, b ? b->baseColor : colorInput, a ? a->overlayColor : colorInput,
            b ? b->overlayColor : colorInput};
}

}  // namespace

bool WorldRenderer::DrawFlagTile(TileDraw& d)
{
    const int32_t id = d.item.id;
    if ((d.item.flags2 & kFlagPatternBit) != 0 && d.Extra() && d.sprite.columns > 0) {
        const std::array<uint32_t, 4> colors = FlagColors(d.item, *d.Extra(), d.color, d.colorInput);
        const CL_Vec2<float> centre = d.Centre();
        auto cell = [&](int32_t n, uint32_t color) { d.sprite.Draw(n, centre, kAlignCenter, color, false); };
        auto columnCell = [&](int32_t column, int32_t row, uint32_t color) {
            d.sprite.DrawAt(column, row, centre, kAlignCenter, color, false);
        };
        if (IsBannerItem(id)) {
            const Tile* below = GetTileMap() ? GetTileMap()->GetTile(d.tile->m_x, d.tile->m_y + 1) : nullptr;
            const int32_t pole = PoleColumn(ExtraLevel(*d.Extra())) + (below && JoinsPole(below->GetVisibleForeground()) ? 1 : 0);
            columnCell(pole, 12, d.color);
            columnCell(15, 15, d.color);
            cell(d.cell, colors[0]);
            cell(d.cell + 1, colors[1]);
            const int32_t pattern = FlagPatternOffset(d.item.name);
            cell(d.cell + pattern, colors[2]);
            cell(d.cell + pattern + 1, colors[3]);
            return true;
        }
        if (IsStripedFlagItem(id)) {
            const int32_t first = d.cell + 3 * (d.cell % d.sprite.columns);
            for (int32_t i = 0; i < 4; ++i)
                cell(first + i, colors[static_cast<size_t>(i)]);
            return true;
        }
    }
    if (IsPoleItem(id) && d.Extra()) {
        const int32_t level = ExtraLevel(*d.Extra());
        if (level < 6)
            d.cell += 4;
        else if (level <= 10)
            d.cell += 8;
    }
    return false;
}

bool WorldRenderer::DrawSheetCellTile(TileDraw& d)
{
    if (d.item.type != kItemTypeSheetCell)
        return false;
    const TileExtra* extra = d.Extra();
    const int32_t kind = extra ? ExtraKind(*extra) : 127;
    SurfaceAnim* sheet = LoadWorldSheet(kind < 128 ? "game/amorkolg.hxtex" : "game/amorkasd.hxtex");
    if (!sheet) {
        LogMessage("Error loading amork");
        return true;
    }
    sheet->SetupAnimBySize(32, 32);
    sheet->SetSmoothing(false);
    const int32_t k = kind >= 128 ? kind - 128 : kind;
    const TileSprite sprite{sheet, sheet->GetFramesX(), d.Zoom()};
    sprite.DrawAt(k % 16, k / 16, d.position, kAlignTopLeft, d.color, d.flip);
    return true;
}

bool WorldRenderer::DrawTeamTile(TileDraw& d)
{
    if (d.background || d.item.type != kItemTypeTeam || !d.Extra() || d.colorInput != 0)
        return false;
    const uint8_t team = ExtraKind(*d.Extra());
    if (!KeepsTeamItemColor(d.shown) && team < 5)
        d.color = GetBattleTeamColor(team);
    if (!d.usable) {
        LogMessage("ERROR: Surface for item %d not loaded!", d.item.id);
        return true;
    }
    d.sprite.Draw(d.cell, d.position, kAlignTopLeft, d.color, d.flip);
    const bool steadyIcon = d.shown == 1618 || d.shown == 1656;
    const bool flickeringIcon = d.shown == 1616 || d.shown == 1658;
    if (!steadyIcon && !flickeringIcon)
        return true;
    SurfaceAnim* icons = LoadWorldSheet("interface/flags/game_icons.hxtex");
    if (!icons) {
        LogMessage("Error loading team icons");
        return true;
    }
    icons->SetupAnimBySize(16, 16);
    icons->SetSmoothing(false);
    const CL_Vec2<float> zoom = d.Zoom();
    const CL_Vec2<float> centre = d.Centre();
    if (steadyIcon) {
        icons->BlitScaledAnim(centre.x, centre.y, team, 0, zoom, kAlignCenter, 0xFFFFFFFF);
        return true;
    }
    const CL_Vec2<float> scale{zoom.x * (SinPulseSystem(1000) * 0.1f + 1.0f), zoom.y * (SinPulseSystem(800) * 0.1f + 1.0f)};
    icons->BlitScaledAnim(centre.x, centre.y, team, 0, scale, kAlignCenter,
                          0xFFFFFF00u + static_cast<uint32_t>(RandomRangeInt(64, 192)));
    return true;
}

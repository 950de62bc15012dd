// The label cases of the tile under the local player, in the order they are tried.
#include "avatar/TileUnderAvatarLabel.h"

#include "App.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"
#include "session/ChatFilters.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

namespace {

using Label = TileUnderAvatarLabel;

constexpr uint8_t kVendingExtra = 24;
constexpr uint8_t kSignExtraB = 14;
constexpr uint8_t kNameTileExtra = 21;
constexpr int32_t kCookingType = 98;
constexpr int32_t kSignType = 86;
constexpr int32_t kNoteType = 88;
// When set, this blanks the text of trophies, signs, notes and item 3548. Their label cases still
// apply, with an empty text, so no later case takes over.
constexpr uint32_t kClientFlagQuietTexts = 4;

// Fill and border of the label kinds.
constexpr uint32_t kVendingFill = 0x1E1E1EFF, kVendingBorder = 0xC8C8C8FF;
constexpr uint32_t kPlantFill = 0x345F41FF, kPlantBorder = 0x4EA168FF;
constexpr uint32_t kGreyFill = 0x404040FF, kGreyBorder = 0x969696FF;
constexpr uint32_t kMachineFill = 0x000064FF, kMachineBorder = 0x6464FFFF;
constexpr uint32_t kSignFill = 0x22364AFF, kSignBorder = 0x598FC4FF;

// Without an app the texts count as not quieted.
bool QuietTexts()
{
    App* app = GetExistingApp();
    return app && app->HasClientFlag(kClientFlagQuietTexts);
}

std::string Filtered(const std::string& text) { return ApplySwearFilterSetting(text, true); }

// An unknown item gives -1, which equals none of the type constants above.
int32_t TypeOf(int32_t id)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    return item ? item->type : -1;
}

std::string DisplayName(int32_t id)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    return item ? item->GetName(true) : std::string();
}

// In an extra of this type, m_lastTick is read as the id of the item on sale and m_owner as its
// price.
Label VendingLabel(const Tile& tile, const TileExtra& extra)
{
    const std::string machine = DisplayName(tile.m_foreground);
    const int32_t onSale = static_cast<int32_t>(extra.m_lastTick);
    const int32_t price = extra.m_owner;
    // Either value being zero is enough: an item without a price is out of order just like an
    // empty machine.
    if (onSale == 0 || price == 0)
        return {"`2" + machine + "``\n`wOUT OF ORDER``", kVendingFill, kVendingBorder};
    std::string text = "`2" + DisplayName(onSale) + " " + machine + "``\n";
    // The sign of the price picks the wording: 5 gives "5 Rediv Adizs each", -5 gives "5 per Rediv
    // Adiz". The value is widened to 64 bits before it is negated because the lowest 32-bit price
    // has no positive counterpart in 32 bits.
    text += price < 0 ? std::to_string(-int64_t{price}) + " per Rediv Adiz"
                      : std::to_string(price) + " Rediv Adizs each";
    return {text, kVendingFill, kVendingBorder};
}

// The tree's own text comes first; the tile directly below may add a second line, either its root
// text or the notice that a root is growing.
Label TreeLabel(const NetAvatar& avatar, Tile& tile, WorldTileMap& map)
{
    World* world = map.GetWorld();
    std::string text = tile.GetTreeText(avatar.m_userID, world);
    Tile* below = map.GetTile(tile.m_x, tile.m_y + 1);
    // Appended in two steps: g++ -O3 warns falsely of overlapping copies in "\n" + a temporary.
    if (below && IsRootItem(below->GetVisibleForeground())) {
        text += '\n';
        text += below->GetRootText(avatar.m_userID, world);
    } else if (below && IsRootingPlantItem(tile.GetVisibleForeground()) && below->GetVisibleForeground() == 8772) {
        text += "\nA root is growing...";
    }
    return {text, kPlantFill, kPlantBorder};
}

// Each step of age is worth a quarter, and the colour limits sit just under the quarters so that
// exact multiples pass them. An age of 3 gives 0.75, which is above 0.74, so the text is "75%" in
// colour `4. The caller must have checked that the tile has an extra, as it is dereferenced here.
Label ChargeLabel(Tile& tile)
{
    const float f = static_cast<float>(tile.m_extra->GetTreeAge()) * 0.25f;
    const char* code = f > 0.74f ? "`4" : f > 0.49f ? "`8" : f > 0.24f ? "`9" : "`o";
    const ItemInfo* item = GetItemInfoManager()->GetItem(tile.m_foreground);
    const std::string name = item ? item->GetName(false) : std::string();
    return {"`9" + name + "``\n" + code + std::to_string(static_cast<int32_t>(f * 100.0f)) + "% Chance to Explode``",
            0x7E1E84FF, 0xD733E1FF};
}

// Keeps the part of the text before the separator, or all of it when there is none. A first part
// that is empty or a single space leaves the label blank, yet the label is still returned.
Label SignLabel(const NetAvatar& avatar, const Tile& tile, const std::string& second)
{
    std::string text;
    if (!QuietTexts()) {
        const size_t cut = second.find(kSignTextSeparator);
        const std::string first = cut == std::string::npos ? second : second.substr(0, cut);
        if (!first.empty() && first != " ")
            text = Filtered(first);
    }
    // Item 4470 has its own colours and a reading condition; other signs are finished here.
    if (tile.GetVisibleForeground() != 4470)
        return {text, kSignFill, kSignBorder};
    // Two ways to read it: state bit 0x10000 alone, or state bit 0x1 together with one of the two
    // see-invisible flags.
    const bool seesThrough = (avatar.m_stateFlags & 0x10000) != 0 ||
                             ((avatar.m_bSeeInvisible || avatar.m_bSeeAllInvisible) && (avatar.m_stateFlags & 0x1) != 0);
    // Replaces whatever was composed above, so this notice appears even while texts are quieted.
    if (!seesThrough)
        text = "Only zombies can read this mess of slimy handprints!";
    return {text, 0x3B5B3AFF, 0x42E48BFF};
}

}  // namespace

// The cases form a priority list: the first match returns, so moving one changes the label of
// tiles that match several. Most cases test the foreground the tile shows, but the item type is
// taken from m_foreground, and the two can differ.
std::optional<TileUnderAvatarLabel> ComposeTileUnderAvatarLabel(const NetAvatar& avatar, Tile& tile)
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!map)
        return std::nullopt;
    World* world = map->GetWorld();
    const uint16_t shown = tile.GetVisibleForeground();
    const int32_t type = TypeOf(tile.m_foreground);
    TileExtra* extra = tile.m_extra.get();
    // A tile without an extra reads as type 0 with empty texts, so the cases below can compare
    // these values without testing the pointer.
    const uint8_t extraType = extra ? extra->m_type : 0;
    const std::string first = extra ? extra->m_name : std::string();
    const std::string second = extra ? extra->m_text : std::string();
    const int32_t user = avatar.m_userID;

    // Item 9270 is excepted and goes on to the later cases even with a vending extra.
    if (extra && extraType == kVendingExtra && shown != 9270)
        return VendingLabel(tile, *extra);
    if (extraType == kExtraTree)
        return TreeLabel(avatar, tile, *map);
    // Weathers 12 and 13 suppress this case. A missing world does not, so the label is then still
    // composed.
    if (shown == 3200 && !(world && (world->GetWeather() == 12 || world->GetWeather() == 13)))
        return Label{tile.GetGivingTreeText(user, world), kPlantFill, kPlantBorder};
    if (shown == 3316)
        return Label{tile.GetSilkwormText(user, world), kGreyFill, kGreyBorder};
    if (type == kCookingType && extra)
        return Label{tile.GetCookingText(), 0x252581FF, 0x2828FFFF};
    if (shown == 3810 || shown == 5624 || shown == 6328)
        return Label{QuietTexts() ? "" : tile.GetTrophyText(), 0xA4711CFF, 0xC6FF33FF};
    if (shown == 3354)
        return Label{tile.GetSewingText(user, world), kGreyFill, kGreyBorder};
    if (shown == 3724)
        return Label{tile.GetSpiritStorageText(), 0xE2B78A80, 0xC3FF78FF};
    if (shown == 3194)
        return Label{tile.GetForgeText(user, world), kMachineFill, kMachineBorder};
    if (shown == 3558)
        return Label{tile.GetSteamEngineText(user, world), kMachineFill, kMachineBorder};
    if (extraType == kExtraSolarCollector)
        return Label{tile.GetSolarCollectorText(user, world), kPlantFill, kPlantBorder};
    if (shown == 610)
        return Label{tile.GetEggText(user, world), 0xF777FFFF, 0xFFFFFFFF};
    // Item 4858 gives the notice instead of its provider text to an avatar without the faction
    // flag.
    if (extraType == kExtraProvider) {
        if (shown == 4858 && !avatar.m_bFactionFlag)
            return Label{"This only works during `2Balloon Warz``", kGreyFill, kGreyBorder};
        return Label{tile.GetProviderText(user, world), kGreyFill, kGreyBorder};
    }
    // The extra is tested here because ChargeLabel reads it unchecked.
    if (shown == 10924 && extra)
        return ChargeLabel(tile);
    // Either the extra's type or the item's type makes a tile a sign. One whose text is empty or a
    // single space is not handled here and may still match a case below.
    const bool sign = extraType == kExtraSign || extraType == kSignExtraB || type == kSignType;
    if (sign && !second.empty() && second != " ")
        return SignLabel(avatar, tile, second);
    if (type == kNoteType && !first.empty())
        return Label{QuietTexts() ? "" : Filtered(first), kSignFill, kSignBorder};
    if (shown == 3548 && !first.empty())
        return Label{QuietTexts() ? "" : Filtered(first), 0x26221AFF, 0x64C8FFFF};
    // Unlike the two cases above, this one ignores the quiet setting.
    if ((extraType == kNameTileExtra || shown == 3528) && !first.empty())
        return Label{Filtered(first), kVendingFill, kVendingBorder};
    if (extraType == kExtraTextTile && !second.empty()) {
        // The status line is joined on before filtering, so the filter sees the whole text at
        // once.
        const bool online = (tile.m_flags & TILEFLAG_ON) != 0;
        return Label{Filtered(second + "\nStatus: " + (online ? "Online" : "`4Offline``")), 0x1D6B21FF, 0x23B12AFF};
    }
    return std::nullopt;
}

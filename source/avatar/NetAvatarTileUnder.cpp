// The tile under the local player, once a frame: a block it is stuck in kills it, boots plant seeds
// and harvest trees as it walks, tiles that carry information show a floating label, trigger tiles
// ask the server to activate them (doors, checkpoints, race and team flags, trampolines, ...) and a
// billboard of another player standing there shows what it sells. The last activated tile keeps a
// trigger from firing again while the player stays on it; walking off re-arms it.
#include "avatar/NetAvatar.h"

#include "App.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatarDrawUtils.h"
#include "avatar/NetAvatarRules.h"
#include "avatar/NetObjectManager.h"
#include "avatar/TileUnderAvatarLabel.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/GameLogicComponent.h"
#include "world/TextBubble.h"
#include "world/TextManager.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include <cstdlib>

namespace {

using NetAvatarRules::IsOneOf;

// Differs from the -1 that re-arms triggers: while m_lastActivatedTile holds -2, EnterDoorTile
// enters no door. It stays until a tile that keeps no activation resets it to -1 or another
// trigger stores its index.
constexpr int32_t kNoTileUnderPosition = -2;
constexpr int32_t kTypeDoorPortal = 26;
constexpr int32_t kTypeDoorCounted = 43;
constexpr int32_t kTypeCheckpoint = 27;
constexpr int32_t kTypeSwitchable = 94;
constexpr int32_t kTypeSeed = 19;
// Compared with a strict greater-than: six running timers leave a counted door shut, the seventh
// opens it.
constexpr uint32_t kDoorTileCountNeeded = 6;
constexpr uint32_t kClientFlagNoSaleLabels = 256;
constexpr float kTrampolineFallSpeed = 300.0f;
// World y grows downwards, so falling is a positive speed and the bounce has to be negative to
// throw the avatar up.
constexpr float kTrampolineBounce = -225.0f;
constexpr float kHarvestCooldown = 0.2f;

bool HasClientFlag(uint32_t mask)
{
    App* app = GetExistingApp();
    return app && app->HasClientFlag(mask);
}

// An unknown id gives -1, which equals none of the kType constants, so callers can compare the
// result without a null check.
int32_t ItemTypeOf(int32_t id)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    return item ? item->type : -1;
}

// The seed in the player's hand: a seed, or a planter loaded with one.
bool IsSelectedSeed(int32_t selected) { return GetSelectedItemActingType(selected) == kTypeSeed; }

// A portal door answers at once; a counted door walks the whole map on each call, and this runs
// every frame the player stands on one.
bool IsDoorOfCountedKind(const Tile& tile)
{
    const int32_t type = ItemTypeOf(tile.m_foreground);
    if (type == kTypeDoorPortal)
        return true;
    // Counted doors open only while more than six running item-974 timers stand in the world.
    if (type != kTypeDoorCounted)
        return false;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    uint32_t running = 0;
    // The map is tested in the loop condition, so without a map the count stays 0 and the door is
    // shut.
    for (int32_t i = 0; map && i < map->GetWidth() * map->GetHeight(); ++i) {
        const Tile* other = map->GetTileByIndex(i);
        running += other && other->m_foreground == 974 && IsTileTimeRunning(*other);
    }
    return running > kDoorTileCountNeeded;
}

// Whether the tile keeps the last activated index while the player stands on it.
bool KeepsActivation(const Tile& tile)
{
    // The type comes from the stored foreground, but the id list is matched against the visible
    // one. When this function answers false, UpdateTileUnderAvatar clears the last index at the
    // end of the frame, and ActivateTile would send again on the next.
    const int32_t type = ItemTypeOf(tile.m_foreground);
    const uint16_t shown = tile.GetVisibleForeground();
    return type == kTypeCheckpoint || type == kTypeSwitchable || IsDoorOfCountedKind(tile) ||
           IsOneOf(shown, {1508, 1658, 5998, 1622, 5992, 1624, 1792, 428, 430, 3212, 3496, 3808, 4722, 4740, 4704,
                           4708, 4742});
}

std::string FirstPart(const std::string& text)
{
    // Text that begins with the separator yields an empty part, so callers test for that before
    // adding colour codes.
    const size_t cut = text.find(kSignTextSeparator);
    return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace

void NetAvatar::UpdateTileUnderAvatar()
{
    WorldTileMap* map = GetTileMap();
    Tile* t = GetTileUnderAvatar(*this);
    if (!map || !t)
        return;
    World* world = map->GetWorld();
    // Ghosts pass through blocks unharmed. There is no return after the death, so the rest of the
    // pass still runs for this tile.
    if (!IsGhost() && t->IsSolidFor(m_userID, world, true) && t->OverlapsRect(GetRect()))
        DieOnSpikes(t);
    const uint16_t feet = m_wornClothes[kSlotFeet];
    const int32_t selected = GetAvatarHost().GetSelectedItem();
    Tile* below = map->GetTile(t->m_x, t->m_y + 1);
    // A missing tile below counts as not solid, so the boots plant nothing there.
    const bool belowSolid = below && below->IsSolidFor(m_userID, world, false);
    const bool walking = m_speedX != 0.0f && m_bOnGround;
    if (IsOneOf(feet, {5022, 5212}) && m_renderData.IsActionAllowed() && t->m_foreground == 0 && walking &&
        belowSolid && !t->HasExtraOfType(kExtraDoor) && IsSelectedSeed(selected))
        GetAvatarHost().SendTileChangeRequest(t, selected);

    // A tile with an informational label never reaches ActivateTriggerTile, so giving a label to a
    // trigger tile would stop it from firing.
    const std::optional<TileUnderAvatarLabel> label = ComposeTileUnderAvatarLabel(*this, *t);
    if (label) {
        ShowTileLabel(*t, *label, false);
        if (t->HasExtraOfType(kExtraTree))
            UseTreeBoots(*t, selected);
    } else {
        ActivateTriggerTile(*t);
    }
    ShowSellingLabel(*t);
    // Must follow the activation, which stores the index. On a checkpoint with index 120 the value
    // 120 survives and blocks a repeat; one frame on a plain tile makes it -1, and the checkpoint
    // can be asked for again. The early return above leaves the value untouched.
    if (!KeepsActivation(*t))
        m_lastActivatedTile = -1;
}

void NetAvatar::ShowTileLabel(const Tile& tile, const TileUnderAvatarLabel& label, bool selling)
{
    GameLogicComponent* game = GetGameLogic();
    // Empty text means no bubble; EnterDoorTile relies on this for doors that have nothing to say.
    if (!game || label.text.empty())
        return;
    if (TextBubble* bubble = game->GetTextManager()->AddTileText(tile, label.text, true, false, 1, selling))
        bubble->SetColors(label.fill, label.border);
}

// The harvesting boots are handled first and always return, so the planting rules below apply only
// to the other pair.
void NetAvatar::UseTreeBoots(Tile& tree, int32_t selected)
{
    TileExtra* extra = tree.m_extra.get();
    if (!extra || !m_renderData.IsActionAllowed())
        return;
    const ItemInfoManager& items = *GetItemInfoManager();
    const uint16_t feet = m_wornClothes[kSlotFeet];
    const int32_t shown = tree.GetVisibleForeground();
    if (IsOneOf(feet, {898, 1830, 1966, 9650, 10504})) {
        const ItemInfo* fruit = items.GetItem(items.GetFamilyBaseId(shown - 1) + 1);
        // Both values are widened before subtracting so that an overripe tree gives a negative
        // number. With a matureTime of 30, age 30 leaves 0 and is not harvested yet; age 31 leaves
        // -1 and is. An unknown item counts as 0.
        const int64_t left = int64_t{fruit ? fruit->matureTime : 0} - int64_t{extra->GetTreeAge()};
        if (left < 0) {
            GetAvatarHost().SendTileChangeRequest(&tree, 18);
            m_punchCooldown = kHarvestCooldown;
        }
        return;
    }
    if (!IsOneOf(feet, {5022, 5212}) || m_speedX == 0.0f || !m_bOnGround || (tree.m_flags & TILEFLAG_BIT4) != 0 ||
        !IsSelectedSeed(selected))
        return;
    const int32_t base = items.GetFamilyBaseId(shown);
    const ItemInfo* baseItem = items.GetItem(base);
    const int64_t left = int64_t{baseItem ? baseItem->matureTime : 0} - int64_t{extra->GetTreeAge()};
    // The opposite case to harvesting: the tree must still be growing. With a matureTime of 100,
    // age 99 leaves 1 and sends the seed, age 100 leaves 0 and does not. A seed equal to the
    // family base is not sent.
    if (left >= 1 && selected != base)
        GetAvatarHost().SendTileChangeRequest(&tree, selected);
}

// The index is stored as the request goes out, without waiting for an answer, so a tile is asked
// once until m_lastActivatedTile changes.
void NetAvatar::ActivateTile(Tile& tile)
{
    if (tile.m_index == m_lastActivatedTile)
        return;
    m_lastActivatedTile = tile.m_index;
    GetAvatarHost().SendTileActivateRequest(&tile);
}

// The tests run in order and the first match usually ends the call, so moving a branch changes
// which rule wins for a tile that fits several.
void NetAvatar::ActivateTriggerTile(Tile& t)
{
    const uint16_t shown = t.GetVisibleForeground();
    const int32_t type = ItemTypeOf(t.m_foreground);
    const TileExtra* extra = t.m_extra.get();
    if (m_battleTeam <= 4 && IsOneOf(shown, {1622, 5992, 1658, 5998})) {
        const bool enemyFlag = IsOneOf(shown, {1622, 5992});
        // A flag without extra data counts as not the player's own team.
        const bool ownTeam = extra && extra->m_byteValue == m_battleTeam;
        if (t.m_index != m_lastActivatedTile) {
            // One pair of flags fires for other teams, the other pair for the player's own. For
            // team 2, tile 1622 holding 1 gives true against false and fires; tile 1658 holding 2
            // gives false against true and fires; tile 1622 holding 2 does not.
            if (enemyFlag != ownTeam)
                ActivateTile(t);
            return;
        }
    }
    if (shown == 4704 && m_touchedTiles.ContainsItem(1702) && !m_touchedTiles.IsFlameOn())
        return ActivateTile(t);
    if (shown == 4740 && m_touchedTiles.AreLivesShown())
        return ActivateTile(t);
    if (shown == 4722 || shown == 4742)
        return ActivateTile(t);
    if (shown == 4708 && m_touchedTiles.ContainsItem(1698) && !m_touchedTiles.IsGongOn())
        return ActivateTile(t);
    // EnterDoorTile dereferences the extra without a check, so this test is its precondition.
    if (extra && extra->m_type == kExtraDoor)
        return EnterDoorTile(t);
    if (type == kTypeCheckpoint) {
        // The current respawn point is not requested again, even after the player walks off and
        // returns.
        if (t.m_index != m_respawnTileIndex)
            ActivateTile(t);
        return;
    }
    if (shown == 3808)
        return ActivateTile(t);
    // The range takes even ids only: 8776 and 8778 pass, 8777 does not.
    const bool raceFlag = shown == 1508 || shown == 1792 || shown == 2994 || shown == 3212 ||
                          (shown >= 8776 && shown <= 8792 && shown % 2 == 0);
    if (raceFlag && t.m_index != m_lastActivatedTile)
        return ActivateTile(t);
    // A ghost with either see-invisible flag skips the race, switch and trampoline rules; only the
    // sound tile at the end still reacts to it.
    const bool seenGhost = (m_bSeeInvisible || m_bSeeAllInvisible) && IsGhost();
    if (!seenGhost) {
        if ((shown == 428 || shown == 430) && t.m_index != m_lastActivatedTile) {
            ActivateRaceTile(&t);
            // This path does not go through ActivateTile, so the index is stored here by hand.
            m_lastActivatedTile = t.m_index;
            return;
        }
        if (type == kTypeSwitchable && (t.m_flags & TILEFLAG_ON) == 0)
            return ActivateTile(t);
        const bool readyAndWhole = !IsTileTimeRunning(t) && t.GetHealthFraction() >= 1.0f;
        // Sends directly, past the last-index check, so every fast fall can trigger it. The new
        // speed of -225 fails the test against 300, which prevents a second request on the next
        // frame.
        if (shown == 3270 && readyAndWhole && m_speedY > kTrampolineFallSpeed) {
            GetAvatarHost().SendTileActivateRequest(&t);
            m_speedY = kTrampolineBounce;
            return;
        }
        if (shown == 3496 && readyAndWhole && t.m_index != m_lastActivatedTile) {
            // Standing still sends nothing and stores no index, so the tile fires as soon as the
            // player moves on it.
            if (m_speedX != 0.0f || m_speedY != 0.0f)
                ActivateTile(t);
            return;
        }
    }
    if (shown == 5244 && (t.m_flags & TILEFLAG_ON) != 0 && !IsTileTimeRunning(t)) {
        PlayPositionedSound("audio/plastic_ghost.wav");
        // The condition above tests this same timer, so the sound does not restart every frame.
        t.SetTimeFromNow(4000);
    }
}

void NetAvatar::EnterDoorTile(Tile& door)
{
    const TileExtra& extra = *door.m_extra;
    // Access is looked up only when bit 0x8 is set; without the bit the door counts as unlocked
    // for everybody.
    const bool locked = (extra.m_flags & 0x8) != 0 && !door.HasAccess(m_userID, GetTileMap()->GetWorld());
    std::string text;
    // A name wins over the text, so a locked door with a name shows that name, in the locked
    // colours, instead of the locked notice.
    if (!extra.m_name.empty()) {
        const std::string part = FirstPart(extra.m_name);
        // An empty part must stay empty: bare colour codes would pass the empty-text test in
        // ShowTileLabel and put up a blank bubble.
        text = part.empty() ? "" : "`w" + part + "``";
    } else if (!extra.m_text.empty()) {
        if (locked) {
            text = "`w<Locked>``";
        } else if (door.GetVisibleForeground() != 9358) {
            const std::string part = FirstPart(extra.m_text);
            text = part.empty() ? "" : "`w" + part + "``";
        }
    }
    const TileUnderAvatarLabel label = locked ? TileUnderAvatarLabel{text, 0x5245B5FF, 0x1A05B9FF}
                                              : TileUnderAvatarLabel{text, 0x7E1E84FF, 0xD733E1FF};
    ShowTileLabel(door, label, false);
    if (IsDoorOfCountedKind(door) && door.m_index != m_lastActivatedTile &&
        m_lastActivatedTile != kNoTileUnderPosition) {
        // Stored before the call, so nothing here overwrites a value that EnterDoor may leave in
        // the field.
        m_lastActivatedTile = door.m_index;
        EnterDoor(&door, true);
    }
}

void NetAvatar::ShowSellingLabel(const Tile& tile)
{
    NetObjectManager* objects = GetAvatarHost().GetNetObjects();
    NetAvatar* seller = objects ? objects->FindVisibleAvatarOverlappingTile(&tile, this) : nullptr;
    if (!seller || HasClientFlag(kClientFlagNoSaleLabels))
        return;
    const AvatarRenderData& billboard = seller->m_renderData;
    // An id of 0 or less means nothing is on offer; an id without item data also ends in no label.
    const ItemInfo* item =
        billboard.m_billboardItemId > 0 ? GetItemInfoManager()->GetItem(billboard.m_billboardItemId) : nullptr;
    if (!item)
        return;
    // The sign of the price is dropped, so -5 shows as 5; widening first keeps the lowest 32-bit
    // value in range. The digit right after each backtick is part of the colour code, not of the
    // price.
    const std::string text = "Player " + seller->GetName() + "\nSelling `2" + ShortenLongName(item->name) +
                             "``\n`5" + std::to_string(std::abs(int64_t{billboard.m_billboardPrice})) +
                             (billboard.m_billboardPriceIsEach ? " Rediv Adizs each.``" : " per Rediv Adiz.``");
    ShowTileLabel(tile, {text, 0x072C6FFF, 0x07D9FFFF}, true);
}

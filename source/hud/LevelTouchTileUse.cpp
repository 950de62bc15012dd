// The tile-use decision: what a touch at a world point does with the item in hand. The server is
// the authority; locally the decision only refuses (a sound) or asks the server, with the tile
// change request or the tile activate request, and the world changes when the server answers.
// The checks run in a fixed order and the first that stops ends the decision.
#include "source/hud/LevelTouchComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/CL_Rect.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemPredicates.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/PveNpcManager.h"
#include "source/world/TextManager.h"
#include "source/world/Tile.h"
#include "source/world/WorldNpcList.h"
#include "source/world/WorldTileMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kTileUseNoItemType = -1;
constexpr int32_t kTileUseFistItem = 18;
constexpr int32_t kTileUseRemoverItem = 32;
constexpr int32_t kAltFistItem = 9638;
constexpr uint32_t kTileUseFrozenFlag = 0x800;
constexpr int32_t kTileUseNoActionClothing = 4260;
constexpr int32_t kTileUsePunchOnlyEffect = 18;
constexpr const char* kTileUseRefusalSound = "audio/cant_place_tile.wav";

// Item types that act once per touch and at most every 333 ms.
constexpr std::array<int32_t, 5> kSingleUseTypes = {8, 20, 37, 107, 129};
// Item types that act only on the targets below.
constexpr std::array<int32_t, 3> kTargetedTypes = {37, 64, 129};
constexpr std::array<int32_t, 6> kTargetedForegrounds = {1902, 2946, 4124, 5714, 4264, 4582};
constexpr int32_t kTargetedStoredType = 98;
// Switched-on tiles a first fist touch activates while the player carries their key item.
struct KeyedActivateTile {
    int32_t foreground;
    int32_t carriedItem;
};
constexpr std::array<KeyedActivateTile, 2> kKeyedActivateTiles = {{{4712, 1700}, {7962, 7960}}};
// Items that reach any tile.
constexpr std::array<int32_t, 3> kUnlimitedReachItems = {4284, 3704, 6326};
// The alternate fist's reach by the bit of its clothing item's second flags, first bit first.
struct AltFistReach {
    uint32_t bit;
    float radius;
};
constexpr std::array<AltFistReach, 3> kAltFistReaches = {{{0x100000, 70.4f}, {0x200000, 166.4f}, {0x400000, 102.4f}}};
// Pack items in inventory clothing slot 5 and the slot-6 items that fuel them; without fuel the
// fist does nothing.
struct FuelPackRule {
    std::array<int32_t, 2> packs;
    bool (*fuelled)(int32_t slot6Item);
};
constexpr std::array<FuelPackRule, 2> kFuelPackRules = {{
    {{3716, 6086}, [](int32_t item) { return item == 3714; }},
    {{1748, 3274}, [](int32_t item) { return IsFuelPackItem(item); }},
}};

template <size_t N>
bool TileUseListHas(const std::array<int32_t, N>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

int32_t TileUseItemTypeOf(int32_t itemID)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemID);
    return item ? item->type : kTileUseNoItemType;
}

void TileUsePlayRefusal()
{
    if (AudioManager* audio = GetAudioManager())
        audio->Play(kTileUseRefusalSound, false, false, false, false);
}

// Whether the avatar may start a new action: not while its action cooldown runs (unless it holds a
// charged punch), not while hurt or dying, always while punching or placing, otherwise unless it
// wears the item that forbids actions.
bool TileUseCanAct(const NetAvatar& avatar)
{
    if (avatar.m_punchCooldown > 0.0f && !IsChargedPunchArmed(avatar))
        return false;
    const int32_t state = avatar.m_renderData.m_animState;
    if (state == 3 || state == 6)
        return false;
    if (state == 4 || state == 5)
        return true;
    return avatar.GetClothing(true)[4] != kTileUseNoActionClothing;
}

// The reach of the item in pixels around the avatar's box.
float TileUseReachOf(const GameLogicComponent& logic, const NetAvatar& avatar, int32_t item)
{
    if (item == kTileUseFistItem)
        return logic.GetPunchRangePixels();
    if (item >= 4844 && item <= 4848)
        return logic.GetBuildRangePixels() + (avatar.GetClothing(true)[5] == 4840 ? 96.0f : 32.0f);
    return logic.GetBuildRangePixels();
}

bool TileUseIsInReach(GameLogicComponent& logic, const NetAvatar& avatar, int32_t item, const Tile* tile)
{
    const float reach = TileUseReachOf(logic, avatar, item);
    const CL_Rect<float> box = avatar.GetRect();
    std::vector<Tile*> tiles;
    logic.GetTileMap()->GetTilesInRect(
        CL_Rect<float>(box.left - reach, box.top - reach, box.right + reach, box.bottom + reach), &tiles);
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

// The alternate fist's reach for the clothing item it needs in displayed slot 5; 0 when that item
// gives it none.
float AltFistReachOf(const ItemInfo* weapon)
{
    if (!weapon)
        return 0.0f;
    for (const AltFistReach& reach : kAltFistReaches) {
        if ((weapon->flags2 & reach.bit) != 0)
            return reach.radius;
    }
    return 0.0f;
}

// The alternate fist hits an NPC within its reach; it never changes a tile.
void AltFistAttack(GameLogicComponent& logic, NetAvatar& avatar, float reach, CL_Vec2<float> point, Tile* tile)
{
    const CL_Vec2<float> centre = avatar.GetRect().GetCenter();
    const float distance = std::hypot(point.x - centre.x, point.y - centre.y);
    if (distance <= reach && logic.GetPveNpcManager() &&
        logic.GetPveNpcManager()->HitTest(avatar.GetClothing(true)[5], centre, point))
        avatar.Punch(tile);
}

bool TileUseLacksFuel(const PlayerItems& items)
{
    const int32_t pack = items.GetClothing(5);
    const int32_t fuel = items.GetClothing(6);
    for (const FuelPackRule& rule : kFuelPackRules) {
        if (TileUseListHas(rule.packs, pack) && !rule.fuelled(fuel))
            return true;
    }
    return false;
}

}  // namespace

void LevelTouchComponent::HandleWorldTouch(CL_Vec2<float> worldPoint, bool isFirstTouch)
{
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* avatar = logic ? logic->GetLocalPlayer() : nullptr;
    WorldTileMap* map = logic ? logic->GetTileMap() : nullptr;
    if (!avatar || !map)
        return;
    if (avatar->m_petBattleID >= 0 || GetScreensOverWorld().IsModalOpen() || avatar->GetClothing(true)[4] == kTileUseNoActionClothing ||
        m_pinching || !TileUseCanAct(*avatar))
        return;
    if (avatar->m_freezeState != 0 || (avatar->m_stateFlags & kTileUseFrozenFlag) != 0) {
        if ((avatar->m_stateFlags & kTileUseFrozenFlag) != 0)
            logic->GetTextManager()->AddTalkBubble(static_cast<uint32_t>(avatar->m_netID),
                                                   "`!(Can't, you are frozen!)``", 0, false);
        return;
    }

    const ItemInfoManager& items = *GetItemInfoManager();
    const ItemInfo* selected = items.GetItem(logic->m_selectedItem);
    if (!selected)
        selected = items.GetItem(0);
    const int32_t selectedID = selected ? selected->id : 0;
    const int32_t type = selected ? selected->type : 0;
    const bool singleUse = TileUseListHas(kSingleUseTypes, type);

    Tile* tile = map->GetTileAtPixel(worldPoint);
    if (TileUseListHas(kTargetedTypes, type)) {
        const bool target = tile && (TileUseListHas(kTargetedForegrounds, tile->GetVisibleForeground()) ||
                                     TileUseItemTypeOf(tile->m_foreground) == kTargetedStoredType);
        if (!target)
            return;
    }
    if (!tile)
        return;
    const uint32_t tileIndex = static_cast<uint32_t>(tile->m_x) + static_cast<uint32_t>(tile->m_y) *
                                                                      static_cast<uint32_t>(map->GetWidth());
    if (type != 0 && tileIndex == m_lastTileIndex)
        return;
    m_lastTileIndex = tileIndex;

    if (selectedID == kAltFistItem) {
        const float reach = AltFistReachOf(items.GetItem(avatar->GetClothing(true)[5]));
        if (reach > 0.0f) {
            AltFistAttack(*logic, *avatar, reach, worldPoint, tile);
            return;
        }
    }

    if (isFirstTouch && type == 0) {
        if (tile == GetTileUnderAvatar(*avatar) && tile->HasDoorExtra() && TileUseItemTypeOf(tile->m_foreground) != 43) {
            avatar->EnterDoor(tile, false);
            return;
        }
        for (const KeyedActivateTile& row : kKeyedActivateTiles) {
            if (tile->GetVisibleForeground() == row.foreground && (tile->m_flags & TILEFLAG_ON) != 0 &&
                avatar->m_touchedTiles.ContainsItem(row.carriedItem))
                logic->SendTileActivateRequest(tile);
        }
    }

    int32_t used = selectedID;
    if (used == 0) {
        if (tile->ForegroundHasItemFlag2())
            used = kTileUseRemoverItem;
        else if (logic->GetPlayerItems()->FindItem(kTileUseFistItem))
            used = kTileUseFistItem;
    }

    if (type == 0 && avatar->m_punchEffect == kTileUsePunchOnlyEffect) {
        avatar->Punch(tile);
        m_lastTileIndex = tileIndex;
        m_held = 0;
        return;
    }

    if (!TileUseListHas(kUnlimitedReachItems, used) && !TileUseIsInReach(*logic, *avatar, used, tile))
        return;

    bool ok = true;
    const auto use = [&] {
        if (PassActionRateLimit())
            avatar->Place(tile, used);
        else
            ok = false;
    };
    const int32_t visible = tile->GetVisibleForeground();
    const int32_t background = tile->m_background;
    if (type == 0)
        avatar->Punch(tile);
    if (selectedID == 3156 && background == 0)
        return;
    if (type == 0 && GetWorldNpcList() && GetWorldNpcList()->TryHitAt(worldPoint))
        return;
    if (HasTileBoundEffect(used) && background != 3004) {
        TileUsePlayRefusal();
        ok = false;
    }

    const bool isBackground = logic->IsPlacementGroupItem(selected);
    const bool isSeed = logic->IsSeedItem(selected);
    // The first matching row of the occupied or the empty tile's rules; the fist has none.
    const bool occupied = visible != 0 && used != 822;
    if (type != 0 && occupied) {
        if (type == 1) {
            if (!tile->ForegroundHasItemFlag2()) {
                TileUsePlayRefusal();
                ok = false;
            }
        } else if (isBackground) {
            if (background == used)
                ok = false;
            else
                use();
        } else if (tile->ForegroundHasItemFlag2()) {
            if (!isFirstTouch)
                return;
            if (singleUse && (!PassItemUseRateLimit() || !PassActionRateLimit())) {
                m_held = 0;
                ok = false;
            }
        } else if (!isSeed && type != 8 && type != 20 && type != 107) {
            TileUsePlayRefusal();
            ok = false;
        } else if (isSeed && (tile->HasTreeExtra() || visible == 610)) {
            use();
        } else if (singleUse) {
            if (!PassItemUseRateLimit())
                ok = false;
        }
    } else if (type != 0) {
        if (type == 1) {
            TileUsePlayRefusal();
            ok = false;
        } else if (isBackground && background == used) {
            ok = false;
        } else if (isSeed) {
            if (!map->IsSolidBelow(tile)) {
                if (isFirstTouch)
                    logic->GetTextManager()->AddTileText(*tile, "(Can't plant a tree in the air!)", true, false, 0,
                                                         false);
                return;
            }
            use();
        } else {
            if (type == 3 || singleUse)
                m_held = 0;
            if (!PassActionRateLimit())
                ok = false;
            else if (singleUse && !PassItemUseRateLimit())
                ok = false;
            else
                avatar->Place(tile, used);
        }
    }

    if (type == 56 && tile->HasExtraType20())
        use();
    if (used == kTileUseFistItem && TileUseLacksFuel(*logic->GetPlayerItems()))
        return;
    if (!ok)
        return;
    if (singleUse)
        m_held = 0;
    if (type == 0) {
        const bool bare = tile->m_foreground == 0 && background == 0 && logic->GetPlayerItems()->GetClothing(5) != 3716;
        if (bare) {
            if (!logic->GetNetObjectManager()->FindObjectAtPoint(worldPoint))
                return;
        } else {
            if (IsChargedPunchArmed(*avatar))
                return;
            logic->MarkFirstActionTick();
        }
    }
    logic->SendTileChangeRequest(tile, used, false, 0.0f);
}

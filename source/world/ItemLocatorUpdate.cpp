// The world renderer's side of the item locator: finding the nearest tile or dropped object that
// holds the searched item, marking it with an effect while it is on screen or pointing at it with an
// arrow by the player while it is not, and ending the search.
#include "world/WorldRenderer.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarData.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemPredicates.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "source/session/GameLogicComponent.h"
#include "world/ILocalPlayer.h"
#include "world/TextManager.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include <cmath>

namespace {

// Runs one search per UpdateItemLocator call, with all its state in m_itemLocator.
// FindLocatorTarget picks the nearest match once and remembers it, so later calls follow the same
// tile or object instead of jumping to a nearer one. The target's screen position then decides
// between the marker effect and the arrow. The search ends through StopItemLocator when time runs
// out, no target is found or the player is close.
constexpr int32_t kLocatorMarkerEffect = 114;
// Compared with a distance on the screen, so at zoom 2 the player has to come within 48 world
// pixels.
constexpr float kLocatorReachPixels = 96.0f;
constexpr int32_t kPaintBucketType = 56;
constexpr int32_t kMannequinItem = 1420;

// The item a digit of a paint tile's label stands for.
int32_t PaintItemForDigit(char digit)
{
    static constexpr int32_t kPaintItems[] = {2242, 2244, 2246, 2248, 2250};
    return (digit >= '1' && digit <= '5') ? kPaintItems[digit - '1'] : 0;
}

// A search for one item of this family accepts a foreground that is any other member of it.
bool IsLocatorFamilyItem(int32_t id) { return IsRootItem(id) || IsPlantListItemC(id); }

// Foregrounds that hide what is behind them from the search for a background.
bool HidesLocatorBackground(int32_t foreground)
{
    return foreground == 8 || foreground == 3760 || foreground == 6546 || foreground == 6550;
}

// Besides the visible foreground and the background, an item counts as held when a digit in a
// paint tile's label stands for it ('3' gives 2246) or when the mannequin wears it.
bool TileHoldsLocatorItem(const Tile& tile, int32_t item)
{
    const int32_t foreground = tile.GetVisibleForeground();
    if (item == foreground || item == tile.m_background)
        return true;
    if (!tile.m_extra)
        return false;
    const ItemInfo* info = GetItemInfoManager()->GetItem(foreground);
    if (info && info->type == kPaintBucketType) {
        for (char c : tile.m_extra->m_name) {
            if (PaintItemForDigit(c) == item)
                return true;
        }
    }
    return foreground == kMannequinItem && tile.m_extra->m_avatarData && tile.m_extra->m_avatarData->IsWearing(item);
}

CL_Vec2<float> LocatorTilePoint(const Tile& tile) { return tile.GetPixelPos() + 16.0f; }

float LocatorDistanceSquared(CL_Vec2<float> a, CL_Vec2<float> b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

void WorldRenderer::ReportLocatorTargetLost()
{
    GameLogicComponent* logic = GetGameLogic();
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (logic && player) {
        logic->GetTextManager()->AddTalkBubble(static_cast<uint32_t>(player->GetNetID()),
                                               "The target you were scanning no longer exists.", 0, false);
    }
}

bool WorldRenderer::FindLocatorTarget(CL_Vec2<float> player, CL_Vec2<float>* target)
{
    ItemLocator& locator = m_itemLocator;
    WorldTileMap* map = GetTileMap();
    if (!m_pWorld || !map)
        return false;
    const int32_t item = locator.m_itemId;
    if (locator.m_mode == ItemLocator::kFindObject) {
        WorldObjectMap& objects = m_pWorld->GetObjectMap();
        if (locator.m_objectId != 0) {
            const WorldObject* chosen = objects.FindObject(static_cast<uint32_t>(locator.m_objectId));
            if (chosen && chosen->itemID == item) {
                *target = {chosen->x + 8.0f, chosen->y + 8.0f};
                return true;
            }
        }
        // An object was chosen before but is gone or now holds another item. The search fails here
        // rather than moving on to a different object.
        if (locator.m_bHasObject || objects.GetObjectCount() == 0)
            return false;
        const WorldObject* nearest = nullptr;
        for (const WorldObject& object : objects.GetObjects()) {
            const CL_Vec2<float> at{object.x + 8.0f, object.y + 8.0f};
            if (object.itemID == item &&
                (!nearest || LocatorDistanceSquared(at, player) <
                                 LocatorDistanceSquared({nearest->x + 8.0f, nearest->y + 8.0f}, player)))
                nearest = &object;
        }
        if (!nearest)
            return false;
        // Keeps the id, not the pointer, so the object is looked up again on each call and its
        // removal is noticed.
        locator.SetTarget(static_cast<int32_t>(nearest->objectID));
        *target = {nearest->x + 8.0f, nearest->y + 8.0f};
        return true;
    }

    if (Tile* chosen = locator.m_pTargetTile) {
        // An ordinary item must still be in the chosen tile. A family item keeps its tile whatever
        // the tile shows now.
        if (!TileHoldsLocatorItem(*chosen, item) && !IsLocatorFamilyItem(item))
            return false;
        *target = LocatorTilePoint(*chosen);
        return true;
    }
    Tile* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (int32_t index = 0; index < map->GetTileCount(); ++index) {
        Tile& tile = *map->GetTileByIndex(index);
        const int32_t foreground = tile.GetVisibleForeground();
        if (HidesLocatorBackground(foreground) && item == tile.m_background)
            continue;
        if (!TileHoldsLocatorItem(tile, item) && !(IsLocatorFamilyItem(item) && IsLocatorFamilyItem(foreground)))
            continue;
        const float distance = LocatorDistanceSquared(LocatorTilePoint(tile), player);
        // Squared distances order the same as real ones, so no root is needed; on a tie the lower
        // tile index stays.
        if (!nearest || distance < nearestDistance) {
            nearest = &tile;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return false;
    locator.m_pTargetTile = nearest;
    *target = LocatorTilePoint(*nearest);
    return true;
}

void WorldRenderer::UpdateItemLocator()
{
    ItemLocator& locator = m_itemLocator;
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (!locator.m_bActive || !player)
        return;
    CL_Vec2<float> target;
    // The signed difference survives the wrap of the tick counter: with a deadline of 0xFFFFFF00
    // and a tick of 0x10 it is 272, so the time is up.
    if (static_cast<int32_t>(GetWorldTick() - locator.m_deadline) > 0) {
        StopItemLocator();
        return;
    }
    const CL_Vec2<float> playerCentre = player->GetCenter();
    // A first search that finds nothing ends the same way as a chosen target that vanished, with
    // the same message.
    if (!FindLocatorTarget(playerCentre, &target)) {
        ReportLocatorTargetLost();
        StopItemLocator();
        return;
    }

    const CL_Vec2<float> zoom = m_camera.GetZoom();
    const CL_Vec2<float> screen = m_camera.WorldToScreen(target);
    const CL_Vec2<float> middle = screen + CL_Vec2<float>(zoom.x, zoom.x) / 2.0f;
    const CL_Vec2<float> playerScreen = m_camera.WorldToScreen(playerCentre);
    const CL_Rect<float> view = m_camera.GetScreenRect();
    // The target counts as on screen while a box of one zoomed world pixel at its point overlaps
    // the view.
    if (screen.x + zoom.x > view.left && screen.x < view.right && screen.y + zoom.x > view.top &&
        screen.y < view.bottom) {
        if (locator.m_effectSlot < 0) {
            locator.m_effectSlot = m_pParticles->SpawnEffect(kLocatorMarkerEffect, target.x, target.y, 0.0f, 2.0f, 0.0f, 0);
        } else {
            const Particle* marker = m_pParticles->GetParticle(locator.m_effectSlot);
            // The marker has run out. Clearing the slot makes the next call spawn a new one, so
            // the mark repeats while the target is in view.
            if (!marker || marker->m_type == 0 || marker->m_life < 0.0f)
                locator.m_effectSlot = locator.m_noEffect;
        }
    } else {
        // The arrow's box reaches 15% of half the view height from the player: 45 pixels for a
        // view 600 high at zoom 1.
        DrawLocatorArrow(playerScreen, middle, (view.bottom - view.top) / 2.0f * 0.15f * zoom.y);
    }
    const float dx = middle.x - playerScreen.x;
    const float dy = middle.y - playerScreen.y;
    if (std::sqrt(dx * dx + dy * dy) < kLocatorReachPixels)
        StopItemLocator();
}

// Start(false) clears the chosen target but not the effect slot, so the slot is reset here;
// otherwise the next search would take the old marker for its own.
void WorldRenderer::StopItemLocator()
{
    m_itemLocator.Start(false);
    m_itemLocator.m_effectSlot = m_itemLocator.m_noEffect;
}

void WorldRenderer::DrawLocatorArrow(CL_Vec2<float> player, CL_Vec2<float> target, float halfSide)
{
    SurfaceAnim* sheet = LoadWorldSheet("game/particles2.hxtex");
    if (!sheet)
        return;
    const CL_Rect<float> box{player.x - halfSide, player.y - halfSide, player.x + halfSide, player.y + halfSide};
    const float angle = AngleBetweenPointsDeg(player, target);
    const float radians = angle * 3.14159265f / 180.0f;
    // The target is clipped to the box and pushed 16 pixels further out. With the player at (400,
    // 300), a half side of 45 and a target at (1000, 300), the arrow stands at (461, 300).
    const CL_Vec2<float> at = ClipPointToRect(target, box) + CL_Vec2<float>(std::cos(radians), std::sin(radians)) * 16.0f;
    // Other users cut the shared sheet their own way, so it is cut again for every draw.
    sheet->SetupAnim(16, 16);
    sheet->SetSmoothing(false);
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    sheet->BlitScaledAnimPivotOffset(at.x, at.y, 5, 0, zoom, 1, kColorWhite, angle, {0.0f, 0.0f});
}

// The tutorial arrows' targets: a world tile, a GUI entity, an inventory item.
#include "world/HudIndicatorTargets.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/gui/EntityAccessors.h"
#include "source/App.h"
#include "source/hud/InventoryComponent.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "world/IWorldSession.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>

namespace {

// Finds where each kind of target is and how far its edge lies. Tiles and items are looked up
// afresh on every call, so nothing has to be updated or forgotten for them. An entity is searched
// by name in Update and its pointer kept until its deletion signal clears it. Positions fall back
// to (0, 0) when the thing is gone, so callers ask IsValid first.
const Tile* FindIndicatorTile(int32_t index)
{
    World* world = GetWorldSession().GetWorld();
    WorldTileMap* map = world ? world->GetTileMap() : nullptr;
    return map ? map->GetTileByIndex(index) : nullptr;
}

// Where an entity's alignment point lies from its top-left corner's "pos2d", one row per alignment.
CL_Vec2<float> AlignmentPointOffset(uint32_t alignment, CL_Vec2<float> size)
{
    const float w = size.x / 2.0f;
    const float h = size.y / 2.0f;
    // Signs for half the width and height: a 100 x 40 entity gets (50, 20) for alignment 0,
    // nothing for 1 and (-50, -20) for 3. The check below keeps the index inside the nine rows.
    static constexpr int8_t kSigns[9][2] = {
        {1, 1}, {0, 0}, {0, -1}, {-1, 1}, {1, -1}, {0, 1}, {1, 0}, {-1, -1}, {-1, 0},
    };
    if (alignment >= 9)
        return {0.0f, 0.0f};
    return {w * kSigns[alignment][0], h * kSigns[alignment][1]};
}

const InventoryComponent::Entry* FindInventoryEntry(int32_t itemId)
{
    const InventoryComponent* inventory = GetInventoryComponent();
    if (!inventory)
        return nullptr;
    const auto& entries = inventory->GetEntries();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [itemId](const InventoryComponent::Entry& entry) { return entry.itemID == itemId; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

std::unique_ptr<HudIndicatorTarget> CreateHudIndicatorTarget(int32_t type, Variant& value)
{
    switch (type) {
    case 0: return std::make_unique<HudIndicatorTileTarget>(static_cast<int32_t>(value.GetUint32()));
    case 1: return std::make_unique<HudIndicatorEntityTarget>(value.GetString());
    case 2: return std::make_unique<HudIndicatorItemTarget>(static_cast<int32_t>(value.GetUint32()));
    // An unknown type leaves the value unread. HudIndicatorObject accepts the null target and then
    // neither updates nor draws.
    default: return nullptr;
    }
}

bool HudIndicatorTileTarget::IsValid() { return FindIndicatorTile(m_tileIndex) != nullptr; }

CL_Vec2<float> HudIndicatorTileTarget::GetEdgeOffset(const CL_Vec2<float>& direction)
{
    return {16.0f * direction.x, 16.0f * direction.y};
}

CL_Vec2<float> HudIndicatorTileTarget::GetPosition()
{
    const Tile* tile = FindIndicatorTile(m_tileIndex);
    return tile ? tile->GetCenterPos() : CL_Vec2<float>(0.0f, 0.0f);
}

CL_Vec2<float> HudIndicatorEntityTarget::GetEdgeOffset(const CL_Vec2<float>& direction)
{
    // Draw gets here only after IsValid, so the entity is set. The half size is counted from the
    // point GetPosition returns.
    const CL_Vec2<float> size = GetSize2DEntity(m_pEntity);
    return {size.x * direction.x * 0.5f, size.y * direction.y * 0.5f};
}

void HudIndicatorEntityTarget::Update()
{
    if (m_pEntity)
        return;
    const uint32_t now = GetWorldTick();
    // After a miss at tick 5000 the next search is at 6000 or later. As m_lastLookup starts at 0,
    // the first search waits for world tick 1000.
    if (now < m_lastLookup + kRetryMs)
        return;
    Entity* root = GetEntityRoot();
    if (Entity* found = root ? root->GetEntityByName(m_name) : nullptr) {
        m_pEntity = found;
        // The lambda holds `this`, so the connection is a scoped one: it disconnects when the
        // target is destroyed and the entity can't call back into a dead object.
        m_destroyed = found->GetDeletionSignal().connect([this](Entity* gone) { OnEntityDestroyed(gone); });
    }
    m_lastLookup = now;
}

void HudIndicatorEntityTarget::OnEntityDestroyed(Entity* entity)
{
    if (entity != m_pEntity)
        return;
    // Makes IsValid false, which hides the arrow, and lets Update search again for a new entity of
    // the same name.
    m_pEntity = nullptr;
    m_destroyed.disconnect();
}

CL_Vec2<float> HudIndicatorEntityTarget::GetPosition()
{
    if (!m_pEntity)
        return {0.0f, 0.0f};
    Variant* alignment = m_pEntity->GetShared()->GetVarIfExists("alignment");
    // A missing "alignment" counts as 0, so the sum starts at plus half the size before the
    // positions of the entity and its parents are added.
    CL_Vec2<float> position =
        AlignmentPointOffset(alignment ? alignment->GetUint32() : 0, GetSize2DEntity(m_pEntity));
    AddEntityAndParentPositions(m_pEntity, &position);
    return position;
}

bool HudIndicatorItemTarget::IsValid() { return FindInventoryEntry(m_itemId) != nullptr; }

CL_Vec2<float> HudIndicatorItemTarget::GetEdgeOffset(const CL_Vec2<float>& direction)
{
    const float side = GetInventorySlotSize();
    return {side * direction.x * 0.5f, side * direction.y * 0.5f};
}

CL_Vec2<float> HudIndicatorItemTarget::GetPosition()
{
    const float side = GetInventorySlotSize();
    GameLogicComponent* logic = GetGameLogic();
    const int quickSlot = logic ? logic->GetPlayerItems()->GetQuickSlotIndex(m_itemId) : -1;
    // Only quick slots 0 to 3 have a button looked up here; -1 (no game logic) and higher slots
    // fall through to the inventory cell.
    if (quickSlot >= 0 && quickSlot < 4) {
        Entity* root = GetEntityRoot();
        Entity* menu = root ? root->GetEntityByName("ToolSelectMenu") : nullptr;
        // Without the tool bar the arrow points at the inventory cell instead.
        if (Entity* tool = menu ? menu->GetEntityByName("Tool" + std::to_string(quickSlot)) : nullptr) {
            CL_Vec2<float> position{side / 2.0f, side / 2.0f};
            AddEntityAndParentPositions(tool, &position);
            return position;
        }
    }
    const InventoryComponent::Entry* entry = FindInventoryEntry(m_itemId);
    return entry ? CL_Vec2<float>(entry->x, entry->y + side / 2.0f) : CL_Vec2<float>(0.0f, 0.0f);
}

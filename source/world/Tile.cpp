// Tiles: their stored form, foreground and background changes, hits, timers, lock access and the
// rules that decide whether a tile blocks a player.
#include "world/Tile.h"

#include "world/ILocalPlayer.h"
#include "world/ItemTypes.h"
#include "world/IWorldView.h"
#include "world/PveNpc.h"
#include "world/TileExtraReserve.h"
#include "world/TileItemTraits.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"

#include "engine/core/Log.h"
#include "engine/util/FastFieldReader.h"
#include "engine/util/FieldMover.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

// The world's name (the server's text) for log lines; empty without a world.
std::string WorldName(const World* world) { return world != nullptr ? ServerTextForLog(world->m_name) : ""; }

// Whether a tick lies at or before now, on the wrapping 32-bit clock.
bool HasPassed(uint32_t tick, uint32_t now) { return static_cast<int32_t>(now - tick) >= 0; }

// The item's heal time in milliseconds. Its seconds come from the item database: counted wide, and
// no further ahead than HasPassed can tell from the past, so a tile that heals late never heals at once.
uint32_t HealDelayMs(const ItemInfo& item)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(int64_t{item.healTime} * 1000, 0, INT32_MAX));
}

// A record's fixed fields: four u16 values, and the parent once more when its flag is set.
constexpr int kLongestRecordHead = 10;

// An extra for a tile of `world`'s map (from those a load keeps), as a new one is.
std::unique_ptr<TileExtra> NewTileExtra(World* world)
{
    return world != nullptr ? world->GetTileMap()->TakeExtra() : std::make_unique<TileExtra>();
}

// The flags a tile keeps when `itemID` is placed in its foreground.
constexpr uint16_t PlacedFlags(uint16_t flags, int32_t itemID, bool clearsTreeMask)
{
    if (itemID == 0)
        flags &= static_cast<uint16_t>(~(TILEFLAG_BIT4 | TILEFLAG_ON | TILEFLAG_PUBLIC | TILEFLAG_BIT512));
    if (clearsTreeMask)
        flags &= static_cast<uint16_t>(~TILEFLAG_TREE_MASK);
    return flags;
}

constexpr uint8_t IsCollidable(int32_t collisionType) { return (collisionType != 0 && collisionType != 5) ? 1 : 0; }

// Extras of these items carry their state in the shared on-state stamp.
bool IsStampedStateItem(int32_t id) { return id == 6154 || id == 7202 || id == 8528; }

bool IsTimedSwitchAlwaysOn(int32_t id)
{
    switch (id) {
    case 1694: case 1696: case 1698: case 1700: case 1702: case 4716: case 4738:
        return true;
    default:
        return false;
    }
}

bool IsAltSignItem(int32_t id) { return id == 1684 || id == 1912 || id == 4446 || id == 4482; }

}  // namespace

const ItemInfo* GetTileItem(int32_t id) { return GetItemInfoManager()->GetItem(id); }

int32_t GetTileItemType(int32_t id)
{
    const ItemInfo* item = GetTileItem(id);
    return item != nullptr ? item->type : -1;
}

inline void Tile::AfterSerialize(World* world, uint16_t oldForeground, uint16_t oldFlags)
{
    if (oldForeground == 6084 && m_foreground != 6084 && world != nullptr)
        world->RemoveLinkedTile6084(this);
    if (IsStampedStateItem(m_foreground) && (((oldFlags ^ m_flags) & TILEFLAG_ON) != 0 || m_stateTick == 0))
        m_stateTick = GetWorldTick();
}

bool Tile::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, World* world, uint8_t form,
                     uint16_t version)
{
    if (write)
        return WriteRecord(buffer, bufferSize, offset, world, form, version);
    const TileRecordSource source{buffer, bufferSize, world, form, version, &TileItemTraits::Current(), GetWorldTick()};
    return ReadRecord(source, offset);
}

namespace {

template <class Mover>
void MoveRecordHead(Mover& f, TileRecordHead& head)
{
    f.Value(head.foreground);
    f.Value(head.background);
    f.Value(head.parent);
    f.Value(head.flags);
    if ((head.flags & TILEFLAG_PARENT) != 0)
        f.Value(head.parent);
}

[[gnu::noinline]] bool ReadCutRecordHead(const TileRecordSource& source, int* offset, TileRecordHead& head)
{
    FieldMover f(source.buffer, source.size, offset, false);
    MoveRecordHead(f, head);
    return f.Ok();
}

[[gnu::noinline]] void LogIllegalItem(uint16_t item, const World* world)
{
    LogMessage("Illegal item %d in %s", item, WorldName(world).c_str());
}

// The head at `*offset`, the offset moved past it; false when it runs past the buffer. An item the
// database lacks is logged and read as 0.
inline bool ReadRecordHead(const TileRecordSource& source, int* offset, TileRecordHead& head)
{
    // Every record but a cut one lies wholly inside the buffer: its fields then need no bounds tests.
    const int at = *offset;
    if (source.buffer != nullptr && at >= 0 && int64_t{at} + kLongestRecordHead <= source.size) [[likely]] {
        FastFieldReader f(source.buffer + at, 0);
        MoveRecordHead(f, head);
        *offset = at + static_cast<int>(f.Consumed());
    } else if (!ReadCutRecordHead(source, offset, head)) {
        return false;
    }
    const int32_t itemCount = source.traits->GetItemCount();
    if (head.foreground >= itemCount) [[unlikely]] {
        LogIllegalItem(head.foreground, source.world);
        head.foreground = 0;
    }
    if (head.background >= itemCount) [[unlikely]] {
        LogIllegalItem(head.background, source.world);
        head.background = 0;
    }
    return true;
}

// A tile kept from an earlier grid made a new one, its extra left in `extras`. Default-initialised,
// as every member has its initialiser: value-initialising would first clear the whole tile with a
// string store, which costs more than the members' own stores. In line, so that the stores a record
// then makes replace the new tile's own.
inline void RenewInPlace(Tile& tile, TileExtraReserve& extras)
{
    extras.Keep(std::move(tile.m_extra));
    std::destroy_at(&tile);
    ::new (static_cast<void*>(&tile)) Tile;
}

}  // namespace

bool Tile::ReadRecord(const TileRecordSource& source, int* offset)
{
    TileRecordHead head;
    if (!ReadRecordHead(source, offset, head))
        return false;
    return ReadRecordBody(source, offset, head);
}

void Tile::Renew(TileExtraReserve& extras)
{
    RenewInPlace(*this, extras);
}

bool Tile::RenewFromRecord(const TileRecordSource& source, int* offset, int32_t x, int32_t y, int32_t gridWidth,
                           TileExtraReserve& extras)
{
    // Everything the record needs is read before the tile is renewed, so that the stores of the new
    // tile and of its record follow one another and each field is written once. A new tile was never
    // registered unless the database makes a blank tile special.
    TileRecordHead head;
    const bool headRead = ReadRecordHead(source, offset, head);
    const bool plain = headRead && source.world != nullptr && !source.traits->BlankTileUnregisters() &&
                       IsPlainRecord(source, head);
    if (plain) [[likely]] {
        const PlainPlacement placement = PlainPlacementOf(source, head);
        extras.Keep(std::move(m_extra));
        std::destroy_at(this);
        ::new (static_cast<void*>(this)) Tile(head, placement, x, y, gridWidth);
        return true;
    }
    RenewInPlace(*this, extras);
    SetPosition(x, y, gridWidth);
    return headRead && ReadRecordBody(source, offset, head);
}

// A record whose placement is its fields: no extra stored, an item whose placement makes no extra
// and leaves the registry and the state stamp alone, and no dice to remove. Most records of a world
// are.
[[gnu::always_inline]] inline bool Tile::IsPlainRecord(const TileRecordSource& source, const TileRecordHead& head)
{
    const bool dice = source.form == kFormFull && source.version == 0 && head.foreground == 456;
    return (head.flags & TILEFLAG_EXTRA) == 0 && !dice && source.traits->PlacesPlainly(head.foreground) &&
           !IsStampedStateItem(head.foreground);
}

[[gnu::always_inline]] inline Tile::PlainPlacement Tile::PlainPlacementOf(const TileRecordSource& source,
                                                                          const TileRecordHead& head)
{
    const TileItemTraits& traits = *source.traits;
    return {traits.IsFading(head.foreground), traits.ClearsTreeMask(head.foreground),
            traits.CollisionType(head.foreground), source.now};
}

[[gnu::always_inline]] inline Tile::Tile(const TileRecordHead& head, const PlainPlacement& placement, int32_t x,
                                         int32_t y, int32_t gridWidth)
    : m_foreground(head.foreground),
      m_background(head.background),
      m_flags(PlacedFlags(head.flags, head.foreground, placement.clearsTreeMask)),
      m_x(static_cast<uint8_t>(x)),
      m_y(static_cast<uint8_t>(y)),
      m_index(static_cast<uint16_t>(gridWidth * m_y + m_x)),
      m_collidable(IsCollidable(placement.collisionType)),
      m_collisionType(placement.collisionType),
      m_rect(CellRect(m_x, m_y)),
      m_timer(placement.now),
      m_foregroundFade(placement.fading ? 1.0f : 0.0f),
      m_parent(head.parent),
      m_placedTick(placement.now)
{
}

// The whole reading of a plain record into a blank tile.
[[gnu::always_inline]] inline void Tile::TakePlainRecord(const TileRecordHead& head, const PlainPlacement& placement)
{
    m_background = head.background;
    m_parent = head.parent;
    m_flags = head.flags;
    m_hits = 0;
    m_lastHitKind = 0;
    m_hitEffect = -1;
    SetPlacedItem(head.foreground, m_foregroundFrame, placement.fading, placement.collisionType,
                  placement.clearsTreeMask, placement.now);
    m_placedTick = placement.now;
}

bool Tile::ReadRecordBody(const TileRecordSource& source, int* offset, const TileRecordHead& head)
{
    World* const world = source.world;
    const TileItemTraits& traits = *source.traits;
    const uint16_t oldForeground = m_foreground;
    const uint16_t oldFlags = m_flags;
    // Out of the registry in the state it was registered in, before its fields change. A blank tile,
    // as every tile of a world being read is, was never registered unless the database makes item 0
    // special.
    const bool blank = m_foreground == 0 && !m_extra && m_overrideForeground == 0;
    const bool unregisters = !blank || traits.BlankTileUnregisters();
    if (world != nullptr && unregisters)
        world->UnregisterTile(this);
    if (world != nullptr && !unregisters && IsPlainRecord(source, head)) {
        TakePlainRecord(head, PlainPlacementOf(source, head));
        return true;
    }
    m_foreground = head.foreground;
    m_background = head.background;
    m_parent = head.parent;
    m_flags = head.flags;
    const bool storedExtra = (head.flags & TILEFLAG_EXTRA) != 0;

    if (source.form == kFormFull && source.version == 0 && m_foreground == 456) [[unlikely]]
        return DropDice(source, offset, storedExtra);

    PlaceForeground(m_foreground, m_foregroundFrame, world, true, traits, source.now);
    // Only the stored flag says whether extra bytes follow: an extra that SetForeground made with
    // its defaults for an item of an extra type keeps them when the record carries none.
    if (storedExtra) {
        if (!m_extra)
            m_extra = NewTileExtra(world);
        if (!m_extra->Serialize(source.buffer, source.size, offset, false, world, source.form, *this, source.version))
            return false;
        if (m_extra->m_type == 0) {
            m_extra.reset();
            ClearFlags(TILEFLAG_EXTRA);
        } else {
            SetFlags(TILEFLAG_EXTRA);
        }
    }
    AfterSerialize(world, oldForeground, oldFlags);
    return true;
}

bool Tile::DropDice(const TileRecordSource& source, int* offset, bool storedExtra)
{
    LogMessage("Found dice, removing");
    PlaceForeground(0, 0, source.world, true, *source.traits, source.now);
    // The dice's extra bytes still follow; they are read and dropped so the next record starts
    // where it should.
    if (!storedExtra)
        return true;
    TileExtra dropped;
    return dropped.Serialize(source.buffer, source.size, offset, false, source.world, source.form, *this,
                             source.version);
}

bool Tile::WriteRecord(uint8_t* buffer, int bufferSize, int* offset, World* world, uint8_t form, uint16_t version)
{
    FieldMover f(buffer, bufferSize, offset, true);
    f.Value(m_foreground);
    f.Value(m_background);
    f.Value(m_parent);
    f.Value(m_flags);
    if ((m_flags & TILEFLAG_PARENT) != 0)
        f.Value(m_parent);
    if (!f.Ok())
        return false;
    if ((m_flags & TILEFLAG_EXTRA) != 0) {
        // A flag without an extra is written as an extra of type 0, which a reader drops.
        TileExtra empty;
        TileExtra& extra = m_extra ? *m_extra : empty;
        if (!extra.Serialize(buffer, bufferSize, offset, true, world, form, *this, version))
            return false;
    }
    AfterSerialize(world, m_foreground, m_flags);
    return true;
}

void Tile::ClearHitState()
{
    m_hits = 0;
    m_restoreTick = 0;
    m_lastHitKind = 0;
    m_hitEffect = -1;
}

void Tile::SetForeground(int32_t itemID, uint16_t frame, World* world, bool fromSerialize)
{
    PlaceForeground(itemID, frame, world, fromSerialize, TileItemTraits::Current(), GetWorldTick());
}

// In line: the reader of a grid places every tile.
[[gnu::always_inline]] inline void Tile::PlaceForeground(int32_t itemID, uint16_t frame, World* world,
                                                         bool fromSerialize, const TileItemTraits& traits, uint32_t now)
{
    if (world == nullptr)
        return;
    m_hits = 0;
    m_lastHitKind = 0;
    m_hitEffect = -1;
    if (!fromSerialize)
        world->UnregisterTile(this);

    if (!traits.HasRecord(itemID)) {
        LogMessage("Bad itemID %d in %s, skipping", itemID, WorldName(world).c_str());
        return;
    }
    // The item's traits taken at once, before the tile's fields change: the compiler cannot tell
    // that those stores leave the table alone, and would look it up again for each.
    const bool fading = traits.IsFading(itemID);
    const int32_t collisionType = traits.CollisionType(itemID);
    const bool clearsTreeMask = traits.ClearsTreeMask(itemID);
    const bool makesExtra = traits.MakesExtra(itemID);
    const bool mayRegister = traits.MayRegister(itemID);

    if (m_extra) {
        if (m_extra->m_type == kExtraLock && itemID != m_foreground)
            world->GetTileMap()->ClearGovernedTiles(this);
        m_extra.reset();
    }

    SetPlacedItem(itemID, frame, fading, collisionType, clearsTreeMask, now);
    if (!fromSerialize)
        ClearFlags(TILEFLAG_EXTRA);
    if (makesExtra)
        MakePlacedExtra(*GetTileItem(itemID), itemID, world, fromSerialize, now);

    // The item's traits tell whether the registry has a step for it, as long as the tile is as the
    // placement left it: showing its own foreground with the placed extra.
    if (m_foreground != itemID || GetVisibleForeground() != itemID || mayRegister)
        world->RegisterTile(this);
    m_placedTick = now;
}

[[gnu::always_inline]] inline void Tile::SetPlacedItem(int32_t itemID, uint16_t frame, bool fading, int32_t collisionType,
                                                      bool clearsTreeMask, uint32_t now)
{
    m_foreground = static_cast<uint16_t>(itemID);
    m_foregroundFrame = frame;
    m_foregroundFade = fading ? 1.0f : 0.0f;
    m_timer = now;
    m_collisionType = collisionType;
    m_collidable = IsCollidable(collisionType);
    m_flags = PlacedFlags(m_flags, itemID, clearsTreeMask);
}

void Tile::MakePlacedExtra(const ItemInfo& item, int32_t itemID, World* world, bool fromSerialize, uint32_t now)
{
    if (TileExtra::MakesExtraByItemType(item, itemID)) {
        m_extra = NewTileExtra(world);
        m_extra->InitForItemType(item.type);
        TileExtra& extra = *m_extra;
        if (itemID == 5000) {
            extra.m_value = 0;
        } else if (itemID == 5958) {
            extra.m_flags |= 0x1C;
            extra.m_owner = 600;
            extra.m_value = static_cast<int32_t>(now);
        } else if (itemID == 10058) {
            extra.m_owner = 600;
            extra.m_value = static_cast<int32_t>(now);
        }
        if (item.type == 141 && !fromSerialize && world->m_tile3760 != nullptr && world->m_tile3760->m_extra) {
            const TileExtra& settings = *world->m_tile3760->m_extra;
            extra.m_value = static_cast<int32_t>(settings.m_word16);
            extra.m_word15 = settings.m_word15;
            if (extra.m_value >= 0 && extra.m_value <= 12)
                m_foreground = static_cast<uint16_t>(10962 + 2 * extra.m_value);
        }
        if (item.type == kItemTypeNpcSpawner && extra.m_npcRecord) {
            for (size_t block = 0; block < extra.m_npcRecord->params.size(); ++block)
                extra.m_npcRecord->params[block] = item.npcSettings[block];
            extra.m_npcRecord->params[0].m_waypoints.assign(1, PveWaypoint{m_x, m_y});
        }
        SetFlags(TILEFLAG_EXTRA);
    }
    if (TileExtra::MakesExtraByItemFlag(item) && !m_extra) {
        m_extra = NewTileExtra(world);
        m_extra->InitForItemType(item.type);
        if (m_extra->m_type == 0)
            m_extra->m_type = TileExtra::kItemFlagExtraType;
        SetFlags(TILEFLAG_EXTRA);
    }
}

void Tile::SetBackground(int32_t itemID, uint16_t frame, World* world)
{
    if (itemID == 3156)
        itemID = 0;
    if (itemID == 0)
        ClearFlags(TILEFLAG_BACKGROUND_ON);
    m_backgroundTimer = 0;
    m_backgroundSoundPending = 0;
    m_hits = 0;
    m_lastHitKind = 0;
    m_hitEffect = -1;
    if (itemID < 0 || itemID >= GetItemInfoManager()->GetItemCount()) {
        LogMessage("Removing illegal bg item %d from map %s", itemID, WorldName(world).c_str());
        itemID = 0;
    }
    m_background = static_cast<uint16_t>(itemID);
    m_backgroundFrame = frame;
}

void Tile::PlantSeed(const ItemInfo& itemInfo, World* world, uint8_t fruitCount, bool setBit8)
{
    if (setBit8)
        SetFlags(TILEFLAG_BIT8);
    SetForeground(itemInfo.id, 0, world, false);
    if (m_extra)
        m_extra->m_byteValue = fruitCount;
}

void Tile::ApplyHit(int32_t damage, uint8_t hitKind, int32_t effect)
{
    if (m_foreground == 718)
        damage = 1;
    const uint32_t now = GetWorldTick();
    if (m_restoreTick != 0 && HasPassed(m_restoreTick, now))
        ClearHitState();
    const uint8_t hitsBefore = m_hits;

    m_lastHitKind = hitKind;
    if (effect != 0 && m_hitEffect == -1)
        m_hitVariant = static_cast<uint8_t>(RandomInt(3));
    m_hitEffect = effect;

    const int32_t hitItem = m_foreground != 0 ? m_foreground : m_background;
    const ItemInfo* item = GetTileItem(hitItem);
    if (hitItem == 0 || item == nullptr)
        return;
    m_hits = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{m_hits} + damage, 0, item->breakHits));
    m_restoreTick = now + HealDelayMs(*item);

    if (m_foreground != 0) {
        const int32_t type = item->type;
        const uint16_t shown = GetVisibleForeground();
        if ((type == 12 || type == 122) && m_foreground != 1908) {
            if ((m_foreground == 3616 || m_foreground == 4884) && int64_t{m_hits} - damage > 0)
                return;
            if (!(shown == 4992 && hitsBefore != 0))
                ToggleFlags(TILEFLAG_ON);
            if (shown == 10682 && (m_flags & TILEFLAG_ON) != 0)
                m_timer = now + 1;
        } else if (type == 138) {
            ToggleFlags(TILEFLAG_ON);
            m_timer = now;
        } else if (m_foreground == 3768) {
            ToggleFlags(TILEFLAG_ON);
        } else if (type == 31 || type == 32 || type == 39 ||
                   (type == 45 && m_foreground != 3772 && m_foreground != 4712)) {
            if (!IsTimedSwitchAlwaysOn(m_foreground))
                ToggleFlags(TILEFLAG_ON);
        } else if ((type == 11 || type == 36 || type == 38) && HasPassed(m_timer, now)) {
            ToggleFlags(TILEFLAG_ON);
            m_timer = now + static_cast<uint32_t>(item->animInterval);
            if (m_foreground == 5246)
                m_timer += static_cast<uint32_t>(RandomInt(5000));
        }
        return;
    }
    if (item->type == 23) {
        ToggleFlags(TILEFLAG_BACKGROUND_ON);
    } else if (item->type == 22 && item->spreadType == 5) {
        ClearFlags(TILEFLAG_BACKGROUND_ON);
    }
}

void Tile::Reset()
{
    m_extra.reset();
    m_foreground = 0;
    m_background = 0;
    m_flags = 0;
    m_parent = 0;
    ClearHitState();
    m_collidable = 0;
    m_timer = 0;
    m_backgroundTimer = 0;
    m_backgroundSoundPending = 0;
    m_overrideForeground = 0;
    m_placedTick = 0;
}

void Tile::SetParent(uint16_t index)
{
    m_parent = index;
    if (index != 0)
        SetFlags(TILEFLAG_PARENT);
    else
        ClearFlags(TILEFLAG_PARENT);
}

void Tile::SetTimeFromNow(uint32_t ms) { m_timer = GetWorldTick() + ms; }

void Tile::SetBackgroundTimeFromNow(uint32_t ms) { m_backgroundTimer = GetWorldTick() + ms; }

bool Tile::IsAnimTimeRunning() const { return GetWorldTick() < m_backgroundTimer; }

void Tile::StampDeathTrap()
{
    if (IsDeathTrapBlockItem(m_foreground))
        m_animStart = GetWorldSystemTick();
}

uint16_t Tile::GetOverriddenForeground() const
{
    const IWorldView* view = GetWorldView();
    return (view != nullptr && view->IsTileOverridden(this)) ? m_overrideForeground : m_foreground;
}

CL_Vec2<float> Tile::GetPixelPos() const
{
    return {static_cast<float>(m_x * kTileSize), static_cast<float>(m_y * kTileSize)};
}

CL_Vec2<float> Tile::GetCenterPos() const { return GetPixelPos() + static_cast<float>(kTileSize / 2); }

bool Tile::OverlapsRect(const CL_Rect<float>& rect) const { return m_rect.Overlaps(rect); }

bool Tile::ConsumeDueTimer()
{
    if (m_timer == 0 || !HasPassed(m_timer, GetWorldTick()))
        return false;
    m_timer = 0;
    return true;
}

float Tile::GetHealthFraction()
{
    if (m_hits == 0)
        return 1.0f;
    if (HasPassed(m_restoreTick, GetWorldTick())) {
        ClearHitState();
        return 1.0f;
    }
    const ItemInfo* item = GetTileItem(m_foreground != 0 ? m_foreground : m_background);
    if (item == nullptr || item->breakHits == 0)
        return 1.0f;
    return 1.0f - static_cast<float>(m_hits) / static_cast<float>(item->breakHits);
}

float Tile::GetMaturityProgress()
{
    if (!m_extra)
        return 0.0f;
    const ItemInfo* item = GetTileItem(m_foreground);
    int32_t maturing = 0;
    if (item != nullptr)
        maturing = (m_foreground == 3200 || m_foreground == 3202) ? item->animInterval : item->matureTime;
    const float time = maturing != 0 ? static_cast<float>(maturing) : 0.0001f;
    float progress = 0.0f;
    if (m_foreground == 10656)
        progress = static_cast<float>(m_extra->m_value) / (time / 60.0f);
    else
        progress = static_cast<float>(m_extra->GetTreeAge()) / time;
    return std::min(progress, 1.0f);
}

bool Tile::IsSteamTile() const
{
    const int32_t type = GetTileItemType(m_foreground);
    if (type == 69 || type == 70 || type == 71)
        return true;
    switch (GetVisibleForeground()) {
    case 3286: case 3498: case 3592: case 3724: case 3770: case 3772:
        return true;
    default:
        return false;
    }
}

bool Tile::IsBlockingNow() const
{
    if (m_collisionType == 4)
        return (m_flags & TILEFLAG_ON) == 0;
    if (m_collisionType == 9)
        return (m_flags & TILEFLAG_ON) != 0;
    return m_collidable != 0;
}

bool Tile::IsPlainBlocking() const
{
    switch (m_collisionType) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 10: case 11: case 12: case 13:
        return false;
    default:
        return IsBlockingNow();
    }
}

bool Tile::IsForegroundNotType13Or15() const
{
    const int32_t type = GetTileItemType(m_foreground);
    return type != 13 && type != 15;
}

bool Tile::IsForegroundType27() const { return GetTileItemType(m_foreground) == 27; }

bool Tile::IsForegroundType6() const { return GetTileItemType(m_foreground) == 6; }

bool Tile::IsForeground1422Or2488() const
{
    const uint16_t shown = GetVisibleForeground();
    return shown == 1422 || shown == 2488;
}

bool Tile::HasAltSignText() const { return m_extra && IsAltSignItem(m_foreground); }

bool Tile::HasTextExtra() const
{
    if (!m_extra)
        return false;
    return m_extra->m_type == kExtraSign || m_extra->m_type == 14 || GetTileItemType(m_foreground) == 86;
}

bool Tile::ForegroundHasItemFlag2() const
{
    const ItemInfo* item = GetTileItem(m_foreground);
    return item != nullptr && item->HasFlag0x2();
}

bool Tile::IsUnlocked(const World* world) const
{
    const bool noWorldLock = world == nullptr || world->m_worldLockTile == nullptr;
    return !HasLockExtra() && m_parent == 0 && noWorldLock;
}

const Tile* Tile::GetGoverningLockTile(const World* world) const
{
    if (HasLockExtra())
        return this;
    if (world == nullptr)
        return nullptr;
    if (m_parent != 0)
        return world->GetTileMap()->GetTileByIndex(m_parent);
    return world->m_worldLockTile;
}

bool Tile::HasAccess(int32_t userID, const World* world) const
{
    if (IsUnlocked(world))
        return true;
    const Tile* lock = GetGoverningLockTile(world);
    return lock != nullptr && lock->m_extra && lock->m_extra->HasAccess(userID, lock);
}

bool Tile::IsLockOwner(int32_t userID, const World* world) const
{
    if (IsUnlocked(world))
        return true;
    const Tile* lock = GetGoverningLockTile(world);
    return lock != nullptr && lock->m_extra && userID == lock->m_extra->m_owner;
}

bool Tile::IsSolidFor(int32_t userID, const World* world, bool passThrough) const
{
    if (m_collidable == 0)
        return false;
    const int32_t type = m_collisionType;
    if (passThrough && (type == 2 || type == 7))
        return false;
    if (type == 5)
        return false;
    if (type == 3 && (HasAccess(userID, world) || (m_flags & TILEFLAG_PUBLIC) != 0))
        return false;
    if (type == 6 && m_extra && m_extra->HasAccess(userID, this))
        return false;
    if (type == 13 && m_extra && m_extra->HasAccessOrOwnerFriend(userID, this))
        return false;

    const ILocalPlayer* player = GetLocalPlayerLink();
    const bool on = (m_flags & TILEFLAG_ON) != 0;
    const bool isPublic = (m_flags & TILEFLAG_PUBLIC) != 0;
    if (type == 8) {
        const uint16_t shown = GetVisibleForeground();
        if (shown == 4698)
            return !(player != nullptr && player->TouchedTilesContainItem(1696));
        if (shown == 4706 || shown == 4710 || shown == 4744) {
            if (player != nullptr && player->IsGateSwitchOn(shown))
                return on;
            return !on;
        }
        return true;
    }
    if (type == 10) {
        if (m_extra && player != nullptr && player->IsFactionSwitchOn()) {
            const bool sameFaction = player->GetFactionNumber() == m_extra->m_byteValue2;
            if (isPublic)
                return !sameFaction;
            return !(HasAccess(userID, world) && sameFaction);
        }
        if (isPublic)
            return false;
        return !HasAccess(userID, world);
    }
    if (type == 11 && player != nullptr && m_extra) {
        if (player->GetGuildID() == static_cast<int32_t>(m_extra->m_word1) &&
            player->GetGuildRole() >= TileExtra::GetGroupAccessLevel(m_extra.get()))
            return false;
        if (HasAccess(player->GetUserID(), world) || isPublic)
            return false;
        return true;
    }
    if (type == 12 && m_extra)
        return m_extra->m_word19 > 0;
    if (type == 4)
        return !on;
    if (type == 9)
        return on;
    return true;
}

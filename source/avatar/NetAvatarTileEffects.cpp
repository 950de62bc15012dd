// What avatars do to the tiles they move through, computed by every client for the avatars it shows
// so all players see it without server traffic: effects of entering tiles, seats that glow, dust on
// landing, treadmills that turn with the runner, lifts, water splashes and floating, the timed traps
// that cycle while someone is near, the gates and backgrounds marked as passed for the tile drawing,
// the particles of another player's punch, the local player's punch target and the pull of
// switched-on pull tiles on it.
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarPacketSender.h"
#include "avatar/NetAvatarDrawUtils.h"
#include "avatar/NetAvatarRules.h"
#include "avatar/NetObjectManager.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemTables.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using NetAvatarRules::IsOneOf;

// Tested against a tile's m_flags to tell whether the avatar's centre tile holds water.
constexpr uint16_t kWaterFlag = 0x400;
constexpr uint32_t kWaterFloatMs = 3000;
constexpr uint32_t kQuietStateMs = 2000;
// Renewed on each update while the avatar runs, so the treadmill's timer is set for this long
// after the last fast step.
constexpr uint32_t kTreadmillMs = 720;
constexpr int32_t kTreadmillEffect = 37;
constexpr uint32_t kPortalEffectIntervalMs = 400;
// A background of this type sounds when an avatar enters it; one of this spread type only on entry.
constexpr int32_t kSoundingBackgroundType = 22;
constexpr int32_t kOneShotBackgroundSpread = 5;
// The pull of a pull tile: its speed, the factor on the sideways pull of a falling avatar and on an
// upward pull steeper than sideways, and the search's starting distance.
constexpr float kPullSpeed = 60.0f;
constexpr float kPullFallingSideFactor = 3.0f;
constexpr float kPullSteepUpFactor = 7.0f;
constexpr float kPullFarthest = 100000000.0f;
constexpr float kPullCentreReach = 16.0f;

// Entry effects by the shown foreground: a composite effect or an emitter, with its offset from the
// tile's centre.
struct EntryEffect {
    uint16_t item;
    bool composite;
    int32_t id;
    float offsetY;
};
constexpr EntryEffect kEntryEffects[] = {
    {5102, true, 91, 16.0f},
    {7046, false, 95, 0.0f},
    {7990, false, 218, 0.0f},
    {7444, false, 161, 16.0f},
};

// An emitter of the avatar `owner`'s own.
void StartEmitterAt(const NetAvatar& owner, int32_t type, CL_Vec2<float> at)
{
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->StartOwnedEmitter(type, at, 0.0f, false, owner.m_renderData.GetOwnEmitterOwner());
}

// Without a particle manager the effect is simply dropped; StartEmitterAt does the same.
void SpawnEffectAt(int32_t id, CL_Vec2<float> at, float angle, float value)
{
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(id, at.x, at.y, angle, 0.0f, value, 0);
}

void RefreshTimer(Tile& tile, uint32_t ms) { tile.SetTimeFromNow(ms); }

// Gates the avatar passes through: doors, gates and the team gates 4834 to 4838.
bool IsPassableGateTile(const Tile& tile)
{
    // The collision type is a property of the tile, while the team gates are recognised by the
    // foreground shown, and just by the numbers 4834, 4836 and 4838.
    return IsOneOf(tile.m_collisionType, {3, 6, 11, 13}) || IsOneOf(tile.GetVisibleForeground(), {4834, 4836, 4838});
}

uint8_t NameByteSum(const WorldTileMap& map)
{
    const World* world = map.GetWorld();
    // The sum wraps at 256. It depends on nothing but the world's name, so clients in the same
    // world get the same result without exchanging it; with no world it is 0.
    uint8_t sum = 0;
    if (world) {
        for (const char c : world->GetName())
            sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    }
    return sum;
}

}  // namespace

// Compares the tile at the avatar's centre and the one below it with those remembered from earlier
// calls, so that entering, landing and splashing are noticed once and not on each update. The
// water part comes last because it returns early on a dry tile.
void NetAvatar::UpdateTileEffects()
{
    WorldTileMap* map = GetTileMap();
    Tile* p = GetTileUnderAvatar(*this);
    if (!map || !p) {
        // With no tile under the avatar the water state ends without the splash that leaving water
        // normally plays.
        m_bInWater = false;
        return;
    }
    const CL_Vec2<float> centre = p->GetCenterPos();
    const uint16_t shown = p->GetVisibleForeground();
    // Entry effects start on the change of tile; standing still on one doesn't repeat them.
    if (p != m_lastCentreTile) {
        for (const EntryEffect& entry : kEntryEffects) {
            if (entry.item != shown)
                continue;
            const CL_Vec2<float> at{centre.x, centre.y + entry.offsetY};
            if (entry.composite)
                SpawnEffectAt(entry.id, at, 4.0f, 5.0f);
            else
                StartEmitterAt(*this, entry.id, at);
        }
    }
    if (shown == 9614) {
        if (m_renderData.m_isSeated) {
            // The switch follows the seat on each update: on while the avatar sits, off while it
            // merely stands in the tile.
            p->SetFlags(TILEFLAG_ON);
            StartEmitterAt(*this, 346, {centre.x, centre.y + 10.0f});
        } else {
            p->ClearFlags(TILEFLAG_ON);
        }
    }
    // UpdateTimedTiles compares its tile with this one for backgrounds that sound on entry, so it
    // has to run before this method in an update; afterwards the new tile would already count as
    // the old one.
    m_lastCentreTile = p;
    PlayPortalEffects(p);

    // Either the drawn state or the movement state may report ground contact first; one of them is
    // enough here.
    const bool grounded = m_renderData.m_onGround || m_bOnGround;
    Tile* q = map->GetTile(p->m_x, p->m_y + 1);
    // The tile below is remembered only while on the ground. Jumping and landing on the same tile
    // therefore starts no dust, while landing on or walking onto another 5376 does.
    if (q && q->GetVisibleForeground() == 5376 && q != m_lastTileBelow && m_bOnGround) {
        const CL_Vec2<float> below = q->GetCenterPos();
        StartEmitterAt(*this, 49, {below.x, below.y - 16.0f});
    }
    if (m_bOnGround)
        m_lastTileBelow = q;
    if (q) {
        const ItemInfoManager& items = *GetItemInfoManager();
        const ItemInfo* stored = items.GetItem(q->m_foreground);
        // The treadmill is recognised by its stored foreground, not the one shown, and needs more
        // than half of m_waterMaxSpeed in either direction.
        if (stored && stored->visualEffect == kTreadmillEffect && std::fabs(m_speedX) > m_waterMaxSpeed / 2.0f) {
            if (m_speedX < 0.0f)
                q->SetFlags(TILEFLAG_FLIPPED);
            else
                q->ClearFlags(TILEFLAG_FLIPPED);
            RefreshTimer(*q, kTreadmillMs);
        }
        const uint16_t belowShown = q->GetVisibleForeground();
        // A running lift isn't restarted, so its cycle finishes before a waiting avatar starts the
        // next one.
        if (IsOneOf(belowShown, {5398, 5470, 5472, 5474, 5476, 5478}) && !IsTileTimeRunning(*q) && grounded) {
            const ItemInfo* lift = items.GetItem(5398);
            // All six lifts take their interval from item 5398. A negative interval becomes 0
            // before the cast, which would otherwise turn it into a huge time.
            RefreshTimer(*q, lift ? static_cast<uint32_t>(std::max(0, lift->animInterval)) : 0);
        }
        if (IsLocal() && m_freezeState == 0 && m_pPacketSender) {
            const ItemInfo* r = items.GetItem(belowShown);
            // Ground counts as loose by the type of the item shown below or because it has no
            // collision.
            const bool loose = r && (IsOneOf(r->type, {6, 7, 24, 108}) || r->collisionType == 0);
            const bool switchedSeat = shown == 3498 && (p->m_flags & TILEFLAG_ON) != 0;
            // On loose ground or a switched-on seat the server hears from the player even if
            // nothing else causes a packet: one is forced once more than 2000 ms have passed since
            // the last.
            if ((loose || switchedSeat) && m_pPacketSender->GetTimeSinceLastSend() > static_cast<int32_t>(kQuietStateMs))
                m_pPacketSender->ForceSend();
        }
    }
    // Done before the water test, so entering water while touching ground can still start floating
    // in this call; the next call on the ground ends it.
    if (grounded)
        m_serverValues.floating = false;

    const uint16_t feet = m_wornClothes[kSlotFeet];
    if ((p->m_flags & kWaterFlag) == 0) {
        // The splash belongs to the change from wet to dry, so the old state is read before it is
        // cleared.
        if (m_bInWater)
            m_renderData.PlayWaterSplash(p->m_x, p->m_y, true, false);
        m_bInWater = false;
        return;
    }
    const uint32_t now = GetAvatarHost().GetGameTick();
    if (!m_bInWater) {
        m_renderData.PlayWaterSplash(p->m_x, p->m_y, false, false);
        m_waterEnterTick = now;
        const auto floats = [](int32_t item) {
            return IsOneOf(item, {4822, 4824, 4826, 4828, 6996, 9648, 10390, 10688});
        };
        // Items are checked at the moment of entry. Putting one on while already in the water
        // doesn't start floating.
        if (floats(m_wornClothes[kSlotHand]) || floats(feet) || feet == 7518 || feet == 7530)
            m_serverValues.floating = true;
    }
    // Most floating items carry for 3000 ms after entry; 6996, 7518 and 7530 on the feet have no
    // such limit. An avatar with 4822 sinks after three seconds, one with 7518 floats until it
    // touches ground.
    if (now - m_waterEnterTick > kWaterFloatMs && !IsOneOf(feet, {6996, 7518, 7530}))
        m_serverValues.floating = false;
    m_bInWater = true;
}

void NetAvatar::PlayPortalEffects(Tile* tile)
{
    if (!tile || tile->GetVisibleForeground() != 7580)
        return;
    const uint32_t now = GetAvatarHost().GetGameTick();
    // The signed difference keeps the test right when the tick counter wraps. With the next effect
    // due at 1400, tick 1300 gives -100 and waits, tick 1400 gives 0 and plays.
    if (static_cast<int32_t>(now - m_renderData.m_tileEffectNextTick) >= 0) {
        const CL_Vec2<float> at = GetRect().GetCenter();
        if (ParticleManager* particles = GetWorldParticleManager())
            particles->SpawnEffect(267, at.x, at.y, 0.0f, 0.0f, 0.0f, m_netID);
        m_renderData.SetTileEffectCooldown(now, kPortalEffectIntervalMs);
    }
    // This draw happens on each call and doesn't depend on the cooldown above.
    if (RandomRangeInt(0, 9) == 0) {
        const CL_Vec2<float> centre = tile->GetCenterPos();
        StartEmitterAt(*this, 186, {centre.x, centre.y + 16.0f});
    }
}

// Runs the trap cycles on tile timers that count down, so the limits below are milliseconds left,
// not milliseconds passed. The local player can die from a trap; other avatars keep it moving on
// this client.
void NetAvatar::UpdateTimedTiles()
{
    // Cleared first, so a variant from an earlier tile doesn't outlast the avatar's stay on 5238.
    m_serverValues.hazardVariant = 0;
    WorldTileMap* map = GetTileMap();
    Tile* p = GetTileUnderAvatar(*this);
    const CL_Rect<float> rect = GetRect();
    // The probe lies half the avatar's height above its top edge, which finds the tile over its
    // head.
    Tile* a = map ? map->GetTileAtPixel({rect.GetCenter().x, rect.top - m_size.y / 2.0f}) : nullptr;
    if (!p || !a)
        return;
    const bool local = IsLocal();
    const auto kill = [&] {
        if (local)
            DieIfTouching(p);
    };
    // The local player dies inside the deadly window; everyone else keeps the trap from running out.
    const auto deadlyWindow = [&](uint32_t low, uint32_t high, uint32_t refreshAt, uint32_t refreshTo) {
        const uint32_t left = GetTileTimeLeft(*p);
        if (local) {
            // Both limits are exclusive. For 5666, started at 3000 with limits 1000 and 2000,
            // death is possible from just over one second to just under two seconds after the
            // start.
            if (left > low && left < high)
                kill();
        } else if (left <= refreshAt) {
            // Another avatar sends the timer back: with 1020 and 1500, it runs from 1500 down to
            // 1020 and returns, so the trap stays in its active part while that avatar is there.
            RefreshTimer(*p, refreshTo);
        }
    };
    // The mark is set only if the gate lets this particular user through; a closed gate stays
    // unmarked.
    if (IsPassableGateTile(*p) && !p->IsSolidFor(m_userID, map->GetWorld(), false))
        p->m_avatarPassed = 1;
    const uint16_t shown = p->GetVisibleForeground();
    const bool running = IsTileTimeRunning(*p);
    if (shown == 4698) {
        p->m_avatarPassed = 1;
    } else if (shown == 5238) {
        // Gives 1, 2 or 3 by the world's name: "ABC" sums to 198, which leaves 0 after division by
        // 3, so the variant is 1.
        m_serverValues.hazardVariant = NameByteSum(*map) % 3 + 1;
        if (!running) {
            RefreshTimer(*p, 3000);
        } else {
            const uint32_t left = GetTileTimeLeft(*p);
            // A local player wearing hair item 5234 takes the other branch: the trap doesn't kill
            // them and they keep it going as another avatar would.
            if (local && m_wornClothes[kSlotHair] != 5234) {
                if (left > 1000 && left < 1500)
                    kill();
            } else if (left <= 1020) {
                RefreshTimer(*p, 1500);
            }
        }
    } else if (shown == 5666) {
        if (running) {
            deadlyWindow(1000, 2000, 1020, 1500);
        } else {
            RefreshTimer(*p, 3000);
            // Marked as passed just in the update that starts the timer, not while it runs.
            p->m_avatarPassed = 1;
        }
    } else if (shown == 10208) {
        // A dying avatar doesn't start this trap again, but a timer already running is still
        // handled.
        if (!running && m_renderData.m_animState != kAnimDying)
            RefreshTimer(*p, 1500);
        else if (running)
            deadlyWindow(500, 750, 500, 750);
    } else if (IsOneOf(shown, {6402, 7116, 8526, 8712})) {
        if (running)
            deadlyWindow(1000, 1500, 1020, 1500);
        else
            RefreshTimer(*p, 3000);
    } else if (shown == 5240 && !running) {
        RefreshTimer(*p, 3000);
    }

    const uint16_t above = a->GetVisibleForeground();
    if (above == 7286) {
        if (!IsTileTimeRunning(*a)) {
            RefreshTimer(*a, 2000);
        } else {
            const uint32_t left = GetTileTimeLeft(*a);
            if (local) {
                // Started at 2000, this one is deadly from just over 750 ms to just under 1750 ms
                // after the start.
                if (left > 250 && left < 1250)
                    kill();
            } else if (left <= 400) {
                // Unlike the traps above, this timer is cut to 0 and not sent back into its active
                // part.
                RefreshTimer(*a, 0);
            }
        }
    } else if (above == 7524 && (a->m_flags & TILEFLAG_ON) != 0 && !IsTileTimeRunning(*a)) {
        RefreshTimer(*a, 2000);
    }

    const ItemInfo* background = p->m_background != 0 ? GetItemInfoManager()->GetItem(p->m_background) : nullptr;
    // Spread type 5 sounds on entry alone, and this relies on m_lastCentreTile still holding the
    // previous tile. Other spread types set the mark on each call.
    if (background && background->type == kSoundingBackgroundType &&
        (background->spreadType != kOneShotBackgroundSpread || p != m_lastCentreTile))
        p->m_backgroundSoundPending = 1;
}

void NetAvatar::PlayTilePunchEffect(Tile* tile)
{
    if (!tile)
        return;
    const int32_t effect = GetHandItemTileEffect(m_wornClothes[kSlotHand]);
    if (effect == 0)
        return;
    const Tile* under = GetTileUnderAvatar(*this);
    // The column difference is signed: from column 10, a punch at column 11 gives -1 and one at
    // column 9 gives 1.
    const int32_t dx = under ? under->m_x - tile->m_x : 0;
    SpawnEffectAt(effect, tile->GetCenterPos(), 0.0f, static_cast<float>(dx));
}

void NetAvatar::UpdatePunchTarget()
{
    WorldTileMap* map = GetTileMap();
    if (!map || !GetTileUnderAvatar(*this))
        return;
    const float direction = m_renderData.m_facingLeft ? -1.0f : 1.0f;
    NetObjectManager* objects = GetAvatarHost().GetNetObjects();
    const Tile* last = nullptr;
    const Tile* withAvatar = nullptr;
    // Looks at the nearer tile first and stops at one with a foreground or background, so blocks
    // farther on aren't reached through it.
    for (const float reach : {32.0f, 64.0f}) {
        const Tile* tile = map->GetTileAtPixel({m_pos.x + direction * reach, m_pos.y});
        if (!tile)
            continue;
        last = tile;
        if (tile->m_foreground != 0 || tile->m_background != 0)
            break;
        // Reached only for an empty tile, and the first one with another avatar is kept.
        if (!withAvatar && objects && objects->FindAvatarOverlappingTile(tile, this))
            withAvatar = tile;
    }
    // A tile with an avatar wins over a block behind it. With neither, the farthest tile found is
    // the target; with no tile at all, the old target stays.
    if (const Tile* target = withAvatar ? withAvatar : last)
        m_renderData.m_targetPos = target->GetCenterPos();
}

// Finds the nearest tile in range and returns the pull as a speed. The two outputs describe that
// tile even when the pull is zero because `from` lies exactly at its centre; with no tile in range
// they stay false and -1.
CL_Vec2<float> NetAvatar::GetPullTowardsTiles(const std::set<uint16_t>& tiles, CL_Vec2<float> from, float fallSpeed,
                                              bool* atCentre, int32_t* tileIndex) const
{
    *atCentre = false;
    *tileIndex = -1;
    const WorldTileMap* map = GetTileMap();
    if (!map || tiles.empty())
        return {0.0f, 0.0f};
    const ItemInfoManager& items = *GetItemInfoManager();
    float nearest = kPullFarthest;
    CL_Vec2<float> toNearest;
    for (const uint16_t index : tiles) {
        const Tile* tile = map->GetTileByIndex(index);
        const uint16_t shown = tile ? tile->GetVisibleForeground() : 0;
        const ItemInfo* item = shown != 0 ? items.GetItem(shown) : nullptr;
        // Also covers a missing tile: its shown foreground counts as 0, so `tile` isn't used
        // below.
        if (!item)
            continue;
        const CL_Vec2<float> d = tile->GetCenterPos() - from;
        // In float: the range comes from the item database, whatever its size.
        const float range = static_cast<float>(std::max(item->effectRange, 1)) * static_cast<float>(kTileSize);
        const float length = std::hypot(d.x, d.y);
        // The range is a square around `from`, while the nearest tile is chosen by straight
        // distance. On a tie the lower index stays, because the set is walked in rising order.
        if (std::fabs(d.x) >= range || std::fabs(d.y) >= range || length >= nearest)
            continue;
        nearest = length;
        toNearest = d;
        *tileIndex = index;
        *atCentre = std::fabs(d.x) < kPullCentreReach && std::fabs(d.y) < kPullCentreReach;
    }
    // At the very centre there is no direction to pull in.
    if (*tileIndex < 0 || nearest == 0.0f)
        return {0.0f, 0.0f};
    // The distance is scaled to length 60: a tile 30 right and 40 down is 50 away and gives 36 and
    // 48. For a falling avatar the sideways part then becomes 108.
    CL_Vec2<float> pull{toNearest.x / nearest * kPullSpeed, toNearest.y / nearest * kPullSpeed};
    if (fallSpeed > 0.0f)
        pull.x *= kPullFallingSideFactor;
    const float dx = std::fabs(toNearest.x);
    // An upward pull survives only if the tile is steeper than diagonal and within 16 pixels
    // sideways. A tile 24 right and 32 up gives 36 and -48 at first, and then 36 and 0.
    if (pull.y < 0.0f && (dx > std::fabs(toNearest.y) || dx > kPullCentreReach))
        pull.y = 0.0f;
    // Compares the pull after the changes above, so the tripled sideways part of a falling avatar
    // can prevent the boost. A tile 40 straight up gives -60, which becomes -420.
    if (std::fabs(pull.y) > std::fabs(pull.x) && pull.y < 0.0f)
        pull.y *= kPullSteepUpFactor;
    return pull;
}

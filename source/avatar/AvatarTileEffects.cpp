// What an avatar shows at a tile it struck: sparks, debris and the item-specific emitters of a hit
// (the tile stays) and of a break (the tile goes). The worn objects may take the event first; then
// first-match lists by the shown clothes, the last punch effect and the tile's item decide.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderObject.h"
#include "itemrender/DaylightDragonRenderObject.h"
#include "avatar/PunchHitParticles.h"
#include "items/ItemInfo.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace {

using Vec = CL_Vec2<float>;

// The server protocol from which the emitters of hand items 9544 and 9550 show.
constexpr int32_t kTileFxLateProtocol = 999999;
// The item type of the blocks whose debris the tail shows.
constexpr int32_t kTileFxDebrisType = 35;
constexpr uint32_t kTileFxSpecialsOffBit = 0x10000;

// What an entry asks besides its item: nothing, clothing specials not suppressed, the late protocol,
// or bit 0x1000 of the third state word.
enum class TileFxNeed : uint8_t { None, SpecialsOn, LateProtocol, StateBit1000 };

// An entry matches the shown item of `slot` in [lo, hi] (slot -1: any clothes), the last punch
// effect (-1: any) and the punch effect (-1: any).
struct TileFxMatch {
    int8_t slot = -1;
    uint16_t lo = 0;
    uint16_t hi = 0;
    int16_t last = -1;
    int16_t punch = -1;
    TileFxNeed need = TileFxNeed::None;
};

// Emitter at the tile centre; managed emitter placed there (started, or switched on); a legacy
// spawn at the tile centre with angle 0.
enum class TileFxKind : uint8_t { None, Emitter, Managed, ManagedOn, Spawn };

struct TileFx {
    TileFxKind kind = TileFxKind::None;
    int16_t id = 0;
    float value = 0;        // emitter parameter, or the spawn's length
    bool playSound = true;  // the emitter's sound flag
    bool targetsTile = false;
    int16_t perBurst = 0;  // 0: the preset's
};

// The face items whose sparks show at a hit (value) and a break (effect).
struct SparkFace {
    uint16_t face;
    float hitValue;
    int32_t breakEffect;
};
constexpr std::array<SparkFace, 4> kSparkFaces{{
    {8816, 0.0f, 318},
    {8822, 1.0f, 319},
    {8820, 2.0f, 320},
    {8818, 3.0f, 321},
}};

const SparkFace* FindSparkFace(uint16_t face)
{
    for (const SparkFace& row : kSparkFaces) {
        if (row.face == face)
            return &row;
    }
    return nullptr;
}

// One strike at one tile by one avatar: what the lists test and how their effects start.
struct TileStrike {
    AvatarRenderData& d;
    Tile& tile;
    ParticleManager& particles;
    Vec c;
    const uint16_t* shown;
    int32_t punch;
    int32_t last;

    bool SpecialsOn() const { return (d.m_ownerStateFlags & kTileFxSpecialsOffBit) == 0; }
    uint16_t Shown(ClothingSlot slot) const { return shown[slot]; }

    bool Matches(const TileFxMatch& m) const
    {
        if (m.slot >= 0 && (shown[m.slot] < m.lo || shown[m.slot] > m.hi))
            return false;
        if ((m.last >= 0 && m.last != last) || (m.punch >= 0 && m.punch != punch))
            return false;
        switch (m.need) {
        case TileFxNeed::None: return true;
        case TileFxNeed::SpecialsOn: return SpecialsOn();
        case TileFxNeed::LateProtocol: return GetServerProtocolVersion() >= kTileFxLateProtocol;
        case TileFxNeed::StateBit1000: return (d.m_stateFlags2 & 0x1000) != 0;
        }
        return true;
    }

    ParticleEmitter* Emitter(int32_t id, float value = 0, bool playSound = true) { return EmitterAt(id, c, value, playSound); }
    // Everything a strike starts is the striking avatar's, so it ends with the avatar and no one
    // else's sweep touches it.
    ParticleEmitter* EmitterAt(int32_t id, Vec at, float value = 0, bool playSound = true)
    {
        return particles.GetEmitter(particles.StartOwnedEmitter(id, at, value, playSound, d.GetOwnEmitterOwner()));
    }

    // A managed emitter placed at the tile centre (and aimed there with `targetsTile`); `on` switches
    // it on rather than starting it; a non-zero `itemValue` becomes its item value.
    EmitterHandle Managed(int32_t id, bool on, int32_t itemValue = 0, bool targetsTile = false)
    {
        EmitterHandle handle = MakeEmitterHandle(id);
        if (on)
            particles.SetEmitterActive(handle, true, {}, d.GetOwnEmitterOwner());
        else
            particles.StartEmitterForHandle(handle, d.GetOwnEmitterOwner());
        const Vec at = c;
        particles.ApplyEmitterVars(handle, [at, targetsTile, itemValue](ParticleEmitterVars& vars) {
            vars.m_pos = at;
            if (targetsTile)
                vars.m_targetPos = at;
            if (itemValue != 0)
                vars.m_itemID = itemValue;
        });
        return handle;
    }

    void Spawn(int32_t id, Vec at, float angle, float length)
    {
        particles.SpawnEffect(id, at.x, at.y, angle, length, 0, 0);
    }

    void Run(const TileFx& fx)
    {
        switch (fx.kind) {
        case TileFxKind::None: break;
        case TileFxKind::Emitter:
            if (ParticleEmitter* emitter = Emitter(fx.id, fx.value, fx.playSound)) {
                if (fx.targetsTile)
                    emitter->m_vars.m_targetPos = c;
                if (fx.perBurst != 0)
                    emitter->m_vars.m_particlesPerBurst = fx.perBurst;
            }
            break;
        case TileFxKind::Managed: Managed(fx.id, false); break;
        case TileFxKind::ManagedOn: Managed(fx.id, true); break;
        case TileFxKind::Spawn: Spawn(fx.id, c, 0, fx.value); break;
        }
    }

    // Face items 8816..8822: `count` sparks round the tile centre.
    void Sparks(int count, const SparkFace& face, bool broken)
    {
        for (int spark = 0; spark < count; ++spark) {
            const float r = RandomRangeFloat(-10, 10);
            const float s = std::max(10.0f, 90 - 0.7f * r);
            float u = RandomRangeFloat(-s, s);
            if (u < 0)
                u += 360;
            else if (u >= 360)
                u -= 360;
            const float radians = u * kTileFxDegreesToRadians;
            const Vec at = c + Vec(std::cos(radians), std::sin(radians)) * r;
            if (broken)
                Spawn(face.breakEffect, at, 0, 0);
            else
                Spawn(322, at, 0, face.hitValue);
        }
    }

    // Eight rays of `id` fanned upward round the tile.
    void Rays(int32_t id)
    {
        for (int ray = 0; ray < 8; ++ray) {
            const float x = RandomRangeFloat(c.x - 16, c.x + 16);
            const float y = RandomRangeFloat(c.y - 16, c.y + 16);
            float angle = static_cast<float>(ray) * 33.75f + 135 + RandomRangeFloat(-20, 20);
            if (angle >= 360)
                angle -= 360;
            Spawn(id, {x, y}, angle, 6994.0f);
        }
    }

    static constexpr float kTileFxDegreesToRadians = 3.14159f / 180.0f;
};

// Where a list goes after a matching entry: the event ends, the tail runs, or the next entries are
// tried as well.
enum class TileFxNext : uint8_t { End, Tail, Continue };

// One entry of a first-match list: its effects, then its own code where it has some.
struct TileFxRow {
    TileFxMatch match;
    std::array<TileFx, 3> fx{};
    TileFxNext next = TileFxNext::End;
    void (*custom)(TileStrike& t) = nullptr;
};

// Runs the first matching row (and those after a Continue row); false when none ended the search.
bool RunFirstMatch(TileStrike& t, std::span<const TileFxRow> rows, TileFxNext& next)
{
    for (const TileFxRow& row : rows) {
        if (!t.Matches(row.match))
            continue;
        for (const TileFx& fx : row.fx)
            t.Run(fx);
        if (row.custom)
            row.custom(t);
        next = row.next;
        if (next != TileFxNext::Continue)
            return true;
    }
    return false;
}

constexpr TileFxMatch Hand(uint16_t item, int16_t last = -1, int16_t punch = -1, TileFxNeed need = TileFxNeed::None)
{
    return {kSlotHand, item, item, last, punch, need};
}
constexpr TileFxMatch Worn(ClothingSlot slot, uint16_t item, int16_t last = -1, int16_t punch = -1)
{
    return {static_cast<int8_t>(slot), item, item, last, punch, TileFxNeed::None};
}
constexpr TileFxMatch Last(int16_t last, TileFxNeed need = TileFxNeed::None) { return {-1, 0, 0, last, -1, need}; }

constexpr TileFx E(int16_t id) { return {TileFxKind::Emitter, id, 0, true, false, 0}; }
constexpr TileFx EBurst(int16_t id, int16_t perBurst) { return {TileFxKind::Emitter, id, 0, true, false, perBurst}; }
constexpr TileFx EQuiet(int16_t id, float value = 0) { return {TileFxKind::Emitter, id, value, false, false, 0}; }
constexpr TileFx ETargeted(int16_t id) { return {TileFxKind::Emitter, id, 0, true, true, 0}; }
constexpr TileFx EBurstValue(int16_t id, float value, int16_t perBurst)
{
    return {TileFxKind::Emitter, id, value, true, false, perBurst};
}
// Parameter 0.3, no sound, aimed at the tile centre.
constexpr TileFx EAimed(int16_t id) { return {TileFxKind::Emitter, id, 0.3f, false, true, 0}; }
constexpr TileFx M(int16_t id) { return {TileFxKind::Managed, id, 0, true, false, 0}; }
constexpr TileFx MOn(int16_t id) { return {TileFxKind::ManagedOn, id, 0, true, false, 0}; }
constexpr TileFx S(int16_t id, float length) { return {TileFxKind::Spawn, id, length, true, false, 0}; }

// ---- Entries with code of their own ----

// The hit takes the values of the dragon the avatar shows, its first one or one more at random.
void HitDaylightDragonNeck(TileStrike& t)
{
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(10246);
    if (!object)
        return;
    CL_Vec2<int32_t> cell;
    if (auto* dragon = dynamic_cast<DaylightDragonRenderObject*>(object)) {
        dragon->m_pAvatarRenderData = &t.d;
        cell = dragon->GetEffectParams();
    }
    if (ParticleEmitter* hit = t.Emitter(532))
        hit->m_vars.m_cell = {cell.x + RandomInt(2), cell.y};
}

// Managed emitter 900 lives half a second more than the struck item's own number of seconds.
void HitCrystalShards(TileStrike& t)
{
    t.Managed(898, false);
    const ItemInfo* item = FindAvatarItem(t.tile.GetForegroundOrBackground());
    const float lifetime = 0.5f + static_cast<float>(item ? item->healTime : 0);
    const EmitterHandle handle = t.Managed(900, false);
    t.particles.ApplyEmitterVars(handle, [lifetime](ParticleEmitterVars& vars) { vars.m_lifetime = lifetime; });
}

void HitHat9326(TileStrike& t)
{
    const auto dy = static_cast<float>(RandomRangeInt(-10, 10));
    const auto dx = static_cast<float>(RandomRangeInt(-5, 5));
    t.EmitterAt(321, t.c + Vec(dx, dy));
}

void HitFeetCannon(TileStrike& t) { t.Managed(950, true, t.Shown(kSlotFeet)); }

void HitLast233(TileStrike& t)
{
    t.Managed(959, false);
    const EmitterHandle handle = t.Managed(958, false);
    t.particles.ApplyEmitterVars(handle, [](ParticleEmitterVars& vars) {
        vars.m_value = 270;
        vars.m_particlesPerBurst = 10;
    });
}

void HitSparks(TileStrike& t) { t.Sparks(10, *FindSparkFace(t.Shown(kSlotFace)), false); }
void BreakSparks(TileStrike& t) { t.Sparks(15, *FindSparkFace(t.Shown(kSlotFace)), true); }

void BreakThunder(TileStrike& t) { GetAvatarHost().PlayPositionedSound(t.d.m_pos, "audio/thunderclap.wav"); }

void BreakHalfSizeTrio(TileStrike& t)
{
    if (ParticleEmitter* emitter = t.Emitter(144))
        emitter->m_vars.m_scale = {0.5f, 0.5f};
    t.Emitter(145);
    t.Emitter(146);
}

// The crystal emitters still sitting on the broken tile go before the shards fly.
void BreakCrystalShards(TileStrike& t)
{
    const Vec at = t.c;
    t.particles.StopEmittersWhere(
        [at](ParticleEmitterVars& vars) { return vars.m_effectType == 900 && vars.m_pos == at; });
    t.Managed(898, false);
}

void BreakFeetCannon(TileStrike& t) { t.Managed(951, false, t.Shown(kSlotFeet)); }

void BreakNeck9254(TileStrike& t)
{
    t.Emitter(305);
    t.Spawn(354 + RandomRangeInt(0, 4), t.c, 0, 0);
}

// The ring's sign: the zodiac cell of the server's date picks the emitter's cell.
void BreakZodiacRing(TileStrike& t)
{
    ParticleEmitter* ring = t.Emitter(867, 0.3f, false);
    if (!ring)
        return;
    ring->m_vars.m_targetPos = t.c;
    const auto [month, day] = GetAvatarHost().GetServerDate();
    int32_t sign = 0;
    ZodiacCellForDate(month, day, sign);
    ring->m_vars.m_cell = {4 * (sign % 4) + 3, sign / 4 + 7};
}

void BreakRays269(TileStrike& t) { t.Rays(269); }
void BreakRays286(TileStrike& t) { t.Rays(286); }
void BreakBack10754(TileStrike& t) { t.Emitter(722, t.d.m_facingLeft ? -1.0f : 1.0f, false); }

void HitWinterStaff(TileStrike& t)
{
    if (t.SpecialsOn() && t.punch != 167) {
        t.Emitter(572, 0, false);
        t.Emitter(573, 0, false);
    }
}

void HitBattleLance(TileStrike& t)
{
    if (t.punch == 111 && t.SpecialsOn() && !t.d.HasOverrideStateFlag())
        t.Emitter(618);
}

void HitStaffBolts(TileStrike& t)
{
    const Vec tip = t.d.m_staffTipPos;
    const float direction = AngleBetweenPointsDeg(t.c, tip);
    for (int i = 0; i < 5; ++i) {
        const float x = RandomRangeFloat(tip.x, t.c.x);
        const float y = RandomRangeFloat(tip.y, t.c.y);
        t.EmitterAt(333, {x, y}, direction);
    }
}

// ---- Hit ----

// The hand items whose render objects strike the tile themselves.
constexpr TileFxRow kTileHitObjectRows[] = {
    {Hand(10406), {}, TileFxNext::End, HitWinterStaff},
    {Hand(10578), {}, TileFxNext::End, HitBattleLance},
};

// The first match ends the event.
constexpr TileFxRow kTileHitItemRows[] = {
    {Hand(9606), {EBurst(367, 4)}},
    {Hand(10722, 196), {E(712), E(714), E(715)}},
    {Hand(11120, 219), {E(839), E(841)}},
    {Worn(kSlotChest, 10246, -1, 175), {}, TileFxNext::End, HitDaylightDragonNeck},
    {Hand(9552, -1, 159), {E(442)}},
    {Hand(10018), {E(451)}},
    {Hand(9738, -1, -1, TileFxNeed::SpecialsOn), {EBurst(402, 1)}},
    {Hand(9544, -1, -1, TileFxNeed::LateProtocol), {EBurst(373, 4)}},
    {Hand(9550, -1, -1, TileFxNeed::LateProtocol), {EBurst(378, 5)}},
};

// The shown clothes' own hit, then the sparks of the face items.
constexpr TileFxRow kTileHitClothesRows[] = {
    {Hand(6110), {E(64)}},
    {Worn(kSlotChest, 7192), {E(121)}},
    {Hand(7044), {E(104)}},
    {Hand(7650), {E(177)}},
    {Hand(7912), {S(273, 2.0f)}},
    {Hand(8432), {E(248)}},
    {Hand(8434), {E(249)}},
    {Hand(8436), {E(247)}},
    {Hand(8438), {E(246)}},
    {Hand(9410), {}, TileFxNext::End, HitStaffBolts},
    {Worn(kSlotFace, 8816), {}, TileFxNext::End, HitSparks},
    {Worn(kSlotFace, 8818), {}, TileFxNext::End, HitSparks},
    {Worn(kSlotFace, 8820), {}, TileFxNext::End, HitSparks},
    {Worn(kSlotFace, 8822), {}, TileFxNext::End, HitSparks},
};

// By the items and the last punch effect; no match runs the tail.
constexpr TileFxRow kTileHitLastRows[] = {
    {Hand(9716), {E(371)}, TileFxNext::Tail},
    {Last(226), {}, TileFxNext::End, HitCrystalShards},
    {Last(220), {E(849)}},
    {{kSlotHand, 9116, 9122}, {E(282)}, TileFxNext::Tail},
    {Worn(kSlotChest, 11232), {E(781)}, TileFxNext::Tail},
    {Hand(11006), {E(895)}, TileFxNext::Tail},
    {Worn(kSlotChest, 9254), {E(306)}},
    {Hand(9194), {E(301)}},
    {Hand(9342), {E(319)}},
    {Worn(kSlotHat, 9326), {}, TileFxNext::End, HitHat9326},
    {Hand(9340, -1, 111), {S(359, 1.5f)}},
    {Worn(kSlotFace, 7402), {EQuiet(161), EQuiet(161)}},
    {Worn(kSlotFace, 7404), {EQuiet(161), EQuiet(161)}},
    {Hand(10694), {E(686)}},
    {Worn(kSlotFeet, 11306, 232), {}, TileFxNext::Tail, HitFeetCannon},
    {Worn(kSlotFeet, 11308, 232), {}, TileFxNext::Tail, HitFeetCannon},
    {Worn(kSlotFeet, 11140, 225), {E(890), E(889)}},
    {Hand(11084), {E(830), E(831)}},
    {Worn(kSlotHat, 11250), {E(910)}},
    {Hand(9546), {E(299)}},
    {Hand(9176), {E(299)}},
    {{kSlotChest, 9376, 9376, -1, -1, TileFxNeed::SpecialsOn}, {E(168)}},
    {{kSlotHand, 10130, 10130, -1, -1, TileFxNeed::SpecialsOn}, {E(168)}},
    {Worn(kSlotChest, 9376), {}},
    {Hand(10130), {}},
    {Last(170), {}},
    {Last(174), {ETargeted(538)}},
    {Last(187, TileFxNeed::StateBit1000), {EAimed(624), EAimed(624)}},
    {Hand(10676, 191), {EAimed(664)}},
    {Last(221), {E(865), E(866)}},
    {Hand(10680, 111), {E(670)}},
    {Last(197), {E(720), E(721)}},
    {Last(198), {E(731)}},
    {Last(199), {E(752)}},
    {Last(200), {E(749)}},
    {Last(205), {E(769)}},
    {Last(210), {EBurstValue(789, 360, 10), E(790)}},
    {Last(216), {E(826)}, TileFxNext::Tail},
    {Last(227), {}},
    {Last(233), {}, TileFxNext::End, HitLast233},
};

// ---- Break ----

// The first match ends the event unless it continues.
constexpr TileFxRow kTileBreakItemRows[] = {
    {Hand(11120, 219), {E(842), E(841)}},
    {Hand(6110), {E(4), E(65), E(66)}},
    {Worn(kSlotHat, 11250), {E(911)}, TileFxNext::Continue},
    {Hand(9738, -1, -1, TileFxNeed::SpecialsOn), {E(402)}},
    {Worn(kSlotChest, 7192), {E(122)}},
    {Worn(kSlotFace, 8816), {}, TileFxNext::End, BreakSparks},
    {Worn(kSlotFace, 8818), {}, TileFxNext::End, BreakSparks},
    {Worn(kSlotFace, 8820), {}, TileFxNext::End, BreakSparks},
    {Worn(kSlotFace, 8822), {}, TileFxNext::End, BreakSparks},
    {Hand(7650), {E(180), E(178), E(179)}, TileFxNext::End, BreakThunder},
    {Hand(10888), {E(752)}},
    {Worn(kSlotHat, 9326), {E(321)}},
    {Hand(7044), {E(107), E(105), E(106)}},
    {Hand(7406), {}, TileFxNext::End, BreakHalfSizeTrio},
    {Worn(kSlotFace, 7402), {}, TileFxNext::End, BreakHalfSizeTrio},
    {Worn(kSlotFace, 7404), {}, TileFxNext::End, BreakHalfSizeTrio},
    {Worn(kSlotFeet, 9192), {}, TileFxNext::End, BreakHalfSizeTrio},
};

// By the items and the last punch effect; no match runs the tail.
constexpr TileFxRow kTileBreakLastRows[] = {
    {Worn(kSlotHat, 11116, 220), {E(850)}, TileFxNext::Tail},
    {Hand(11248, 226), {}, TileFxNext::Tail, BreakCrystalShards},
    {Worn(kSlotChest, 11324, 235), {M(976)}, TileFxNext::Tail},
    {Worn(kSlotFeet, 11306, 232), {}, TileFxNext::Tail, BreakFeetCannon},
    {Worn(kSlotFeet, 11308, 232), {}, TileFxNext::Tail, BreakFeetCannon},
    {Hand(7586), {E(172), E(173)}},
    {Hand(7940), {E(172), E(173)}},
    {Hand(11076, 216), {E(826)}, TileFxNext::Tail},
    {Hand(11240), {E(905), EQuiet(904)}, TileFxNext::Tail},
    {Hand(11312), {M(956)}, TileFxNext::Tail},
    {Worn(kSlotHat, 10330), {EQuiet(551)}},
    {Hand(10442), {EQuiet(598)}},
    {Hand(9552, -1, 159), {E(444), E(442)}},
    {Hand(9176), {E(299)}},
    {{kSlotHand, 9116, 9122}, {E(283), E(284)}},
    {Worn(kSlotChest, 9254), {}, TileFxNext::End, BreakNeck9254},
    {Hand(8946), {E(270)}},
    {Worn(kSlotFeet, 7950), {}, TileFxNext::End, BreakRays269},
    {Worn(kSlotHat, 8372), {}, TileFxNext::End, BreakRays286},
    {Hand(11158), {}, TileFxNext::End, BreakZodiacRing},
    {Hand(10676), {EAimed(667), EAimed(665), EAimed(666)}},
    {Hand(10694), {E(687), E(688)}},
    {Worn(kSlotBack, 10754), {}, TileFxNext::End, BreakBack10754},
    {Hand(10952), {M(824), M(823)}},
    {Hand(10954), {M(814), M(815)}},
    {Hand(10956), {M(801), M(802)}},
    {Hand(10958), {M(808), M(809)}},
    {Hand(10960), {M(820), M(821)}},
    {Hand(11118), {M(836), M(837)}},
    {Hand(11284), {MOn(913)}, TileFxNext::Tail},
    {Worn(kSlotFace, 11142), {M(878)}, TileFxNext::Tail},
};

// The worn objects are offered the event first; true when one of them takes it whole.
template <typename Wants, typename On, typename Consumes>
bool OfferTileEventToWornObjects(AvatarRenderData& d, Tile* tile, Wants wants, On on, Consumes consumes)
{
    for (AvatarRenderObject* object : d.m_renderObjects) {
        if (!object || !(object->*wants)())
            continue;
        (object->*on)(tile, &d);
        if ((object->*consumes)())
            return true;
    }
    return false;
}

void RunTileHitTail(TileStrike& t)
{
    if (t.d.m_extraItemId == 9236) {
        t.Emitter(311);
        return;
    }
    const uint16_t foreground = t.tile.GetVisibleForeground();
    const ItemInfo* item = FindAvatarItem(foreground);
    if (item && item->type == kTileFxDebrisType) {
        switch (foreground) {
        case 836:
            for (int i = 0; i < 3; ++i) {
                const float angle = RandomRangeFloat(0, 360);
                t.Spawn(41, t.c, angle, -static_cast<float>(RandomRangeInt(0, 3)));
            }
            break;
        case 10294: t.Emitter(561, 3, false); break;
        default:
            for (int i = 0; i < 4; ++i)
                t.Spawn(foreground == 10826 ? 389 : 24, t.c, 0, 0);
            break;
        }
        return;
    }
    const bool lit = (t.tile.m_flags & TILEFLAG_ON) != 0;
    if ((foreground == 6398 && !lit) || (foreground == 10682 && lit))
        return;
    const uint16_t hand = t.Shown(kSlotHand);
    if (hand != 9058 && hand != 11006)
        t.Spawn(1, t.c, 0, 2.0f);
}

void RunTileBreakTail(TileStrike& t)
{
    const uint16_t hand = t.Shown(kSlotHand);
    if (hand == 6312) {
        SpawnBreakSparks(t.c, t.d.m_rect.right - t.d.m_rect.left, t.d.m_rect.bottom - t.d.m_rect.top, 16);
        return;
    }
    if (hand == 7912) {
        t.Spawn(273, t.c, 0, 2.0f);
        return;
    }
    if (GetServerProtocolVersion() >= kTileFxLateProtocol) {
        if (hand == 9544 || hand == 9550) {
            if (ParticleEmitter* emitter = t.Emitter(hand == 9544 ? 373 : 378))
                emitter->m_vars.m_particlesPerBurst = hand == 9544 ? 2 : 3;
            return;
        }
    } else if (t.last == 170) {
        return;
    }
    t.Spawn(1, t.c, 0, 2.0f);
    const uint16_t foreground = t.tile.GetVisibleForeground();
    const int32_t tileItem = t.tile.GetForegroundOrBackground();
    const ItemInfo* item = FindAvatarItem(foreground);
    if (item && item->type == kTileFxDebrisType) {
        if (foreground == 10294) {
            for (int i = 0; i < 8; ++i)
                t.Emitter(561, 3, false);
        } else {
            for (int i = 0; i < 32; ++i)
                t.Spawn(foreground == 10826 ? 389 : 24, t.c, 0, 0);
        }
    } else if (hand == 1874 || hand == 9082 || t.Shown(kSlotBack) == 8366) {
        t.Spawn(97, t.c, 0, static_cast<float>(tileItem));
    } else if (hand == 4840) {
        // The colour of the item after the tile's own, whose bytes 1 to 3 are red, green and blue.
        const ItemInfo* colourItem = FindAvatarItem(tileItem + 1);
        const uint32_t colour = colourItem ? colourItem->baseColor : 0xFFFFFFFF;
        const auto red = static_cast<float>((colour >> 8) & 0xFF);
        const auto green = static_cast<float>((colour >> 16) & 0xFF);
        const auto blue = static_cast<float>((colour >> 24) & 0xFF);
        for (int i = 0; i < 6; ++i) {
            const float x = RandomRangeFloat(-4, 4);
            const float y = RandomRangeFloat(-4, 4);
            t.particles.StartEmitterColored(5, t.c + Vec(x, y), 0, true, red, green, blue, {},
                                            t.d.GetOwnEmitterOwner());
        }
    }
    if (t.d.m_extraItemId == 9236)
        t.Emitter(311);
}

void RunTileHitList(TileStrike& t)
{
    TileFxNext next = TileFxNext::End;
    if (RunFirstMatch(t, kTileHitObjectRows, next))
        return;
    constexpr std::array<std::pair<int32_t, int32_t>, 5> kTileHitSwordForms{
        {{207, 773}, {215, 813}, {213, 800}, {214, 807}, {212, 819}}};
    for (const auto& [effect, emitter] : kTileHitSwordForms) {
        if (t.last == effect)
            t.Managed(emitter, false);
    }
    if (t.last == 218) {
        t.Managed(834, false);
        t.Managed(835, false);
    }
    if (RunFirstMatch(t, kTileHitItemRows, next))
        return;
    const uint16_t hand = t.Shown(kSlotHand);
    if (hand == 11440 || hand == 11442)
        t.Managed(1016, true, hand, true);
    const uint16_t hair = t.Shown(kSlotHair);
    if (hair == 9462 || hair == 9464) {
        t.Emitter(340);
        return;
    }
    if (RunFirstMatch(t, kTileHitClothesRows, next))
        return;
    next = TileFxNext::Tail;
    RunFirstMatch(t, kTileHitLastRows, next);
    if (next == TileFxNext::Tail)
        RunTileHitTail(t);
}

void RunTileBreakList(TileStrike& t)
{
    const uint16_t hand = t.Shown(kSlotHand);
    if (hand == 10498) {
        t.Spawn(97, t.c, 0, 1358.0f);
        return;
    }
    if (hand == 10722 && t.last == 196) {
        t.Emitter(716);
        return;
    }
    if (hand == 11440 || hand == 11442)
        t.Managed(1017, true, hand, true);
    TileFxNext next = TileFxNext::End;
    if (RunFirstMatch(t, kTileBreakItemRows, next))
        return;
    next = TileFxNext::Tail;
    RunFirstMatch(t, kTileBreakLastRows, next);
    if (next == TileFxNext::Tail)
        RunTileBreakTail(t);
}

}  // namespace

void AvatarRenderData::ShowTileHit(Tile* tile)
{
    // The server's record comes before any frame has taken the objects of a rebuilt registry.
    RefreshWornObjectsIfStale();
    ParticleManager* particles = GetWorldParticleManager();
    if (!tile || m_disguiseActive || !particles)
        return;
    if (OfferTileEventToWornObjects(*this, tile, &AvatarRenderObject::WantsTileHit, &AvatarRenderObject::OnTileHit,
                                    &AvatarRenderObject::ConsumesTileHit))
        return;
    TileStrike strike{*this, *tile, *particles, tile->GetCenterPos(), GetClothes(true),
                      static_cast<int32_t>(m_punchEffectId), static_cast<int32_t>(m_lastPunchEffect)};
    RunTileHitList(strike);
}

void AvatarRenderData::ShowTileBreak(Tile* tile)
{
    RefreshWornObjectsIfStale();
    ParticleManager* particles = GetWorldParticleManager();
    if (!tile || m_disguiseActive || !particles || (tile->m_foreground == 0 && tile->m_background == 0))
        return;
    if (OfferTileEventToWornObjects(*this, tile, &AvatarRenderObject::WantsTileBreak,
                                    &AvatarRenderObject::OnTileBreak, &AvatarRenderObject::ConsumesTileBreak))
        return;
    TileStrike strike{*this, *tile, *particles, tile->GetCenterPos(), GetClothes(true),
                      static_cast<int32_t>(m_punchEffectId), static_cast<int32_t>(m_lastPunchEffect)};
    RunTileBreakList(strike);
}

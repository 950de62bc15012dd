// ParticleManager::SpawnEffect and its aimed variant: composite ids that expand into children with
// their sounds, the key removal of ids 132/148, the cap on ids 42/45/197/220 and the plain slot rule.
// Every random draw is its own statement, so the order is the same under every compiler.
#include "engine/core/FloatToInt.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleSounds.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns an effect id into particles in the pool held by m_pParticles, where a record with m_type 0
// is free. SpawnEffectToward derives an angle and a scale from two points and hands over to
// SpawnEffect, which runs the first composite switch, the key removal, the second composite switch
// and then the slot choice, in that order. Composite cases call SpawnEffect again for each child.
// None of the child ids listed here is itself composite, so this nesting ends after one level; a
// child id that led back to its parent would recurse without end.
constexpr int32_t kLegacyPriorityBound = 9999;
// Shared by the four ids in kCappedIds together, not 30 for each of them.
constexpr int32_t kLegacyCap = 30;
constexpr int32_t kCappedIds[] = {42, 45, 197, 220};
// For these ids SpawnEffectToward passes the distance between the two points as the scale.
constexpr int32_t kAimedEffectIds[] = {10,  21,  43,  52,  55,  57,  60,  61,  63,  68,  89,  94,  100, 103,
                                       109, 110, 115, 122, 128, 134, 137, 143, 154, 155, 156, 163, 174, 175,
                                       182, 184, 186, 187, 188, 190, 237, 241, 242, 260, 290, 299, 333};

bool IsCappedLegacyId(int32_t id)
{
    return std::find(std::begin(kCappedIds), std::end(kCappedIds), id) != std::end(kCappedIds);
}

// x ± spread: one draw.
float Around(float centre, float spread)
{
    const float offset = RandomRangeFloat(-spread, spread);
    return centre + offset;
}

// Subtracts a single turn, so the input must be below 720, and negative angles pass through
// unchanged. A ring angle of 300 plus 60 gives 360, which becomes 0.
float Wrap360(float angle)
{
    return angle >= 360.0f ? angle - 360.0f : angle;
}

// The angle plus r(-80, 80), brought into [0, 360).
float JitterAngle(float angle)
{
    float jittered = angle + RandomRangeFloat(-80.0f, 80.0f);
    // fmod keeps the sign of its input, so a negative result still needs a full turn added: angle
    // 10 with a draw of -50 gives -40, then 320.
    jittered = std::fmod(jittered, 360.0f);
    return jittered < 0.0f ? jittered + 360.0f : jittered;
}

// Spreads k = 0..7 over 135 to 371.25 degrees in steps of 33.75, each shifted by its own draw of
// up to 20 either way. For k = 7 and a draw of 0 the sum 371.25 wraps to 11.25.
float FanAngle(int32_t k)
{
    const float spread = RandomRangeFloat(-20.0f, 20.0f);
    return Wrap360(spread + 135.0f + 33.75f * static_cast<float>(k));
}

}  // namespace

bool ParticleManager::IsAimedEffect(int32_t id)
{
    return std::find(std::begin(kAimedEffectIds), std::end(kAimedEffectIds), id) != std::end(kAimedEffectIds);
}

// Ids that are neither aimed nor 35 or 233 spawn with angle and scale 0. That matters for
// composites that read the scale: 125 reached from here gets scale 0 and falls back to 20
// children.
void ParticleManager::SpawnEffectToward(int32_t id, const CL_Vec2<float>& at, const CL_Vec2<float>& toward)
{
    float angle = 0.0f;
    float scale = 0.0f;
    if (IsAimedEffect(id)) {
        angle = AngleBetweenPointsDeg(toward, at);
        // The scale argument carries a distance here, not a size factor.
        scale = at.Distance(toward);
    } else if (id == 35 || id == 233) {
        angle = AngleBetweenPointsDeg(toward, at);
    }
    SpawnEffect(id, at.x, at.y, angle, scale, 0.0f, 0);
}

void ParticleManager::PlayEffectSound(float x, float y, const char* file)
{
    m_pSounds->PlayPositionedSound({x, y}, file);
}

// Six groups of six children around one point each (ids 204, 341, 343).
void ParticleManager::SpawnRingGroups(int32_t childId, float x, float y)
{
    // The six children of a group share one point, scale and value and differ only in angle, 60
    // degrees apart, so they close a full circle. With six groups that makes 36 spawn calls.
    for (int32_t group = 0; group < 6; ++group) {
        const float gx = Around(x, 16.0f);
        const float gy = Around(y, 16.0f);
        float angle = RandomRangeFloat(0.0f, 360.0f);
        float scale = 0.1f;
        // The first group keeps the fixed scale 0.1 and makes no draw for it, so moving the draw
        // out of the condition would shift the random numbers that follow.
        if (group != 0)
            scale = RandomRangeFloat(0.0f, 2.0f);
        const float value = static_cast<float>(1 + RandomInt(3));
        for (int32_t child = 0; child < 6; ++child) {
            SpawnEffect(childId, gx, gy, angle, scale, value, 0);
            angle = Wrap360(angle + 60.0f);
        }
    }
}

// Composite ids spawned before the key removal; true when the id was one (204, 341 and 343 then
// also take a particle of their own).
bool ParticleManager::SpawnCompositeBeforeKeys(int32_t id, float x, float y, float angle, float scale)
{
    switch (id) {
    case 204: SpawnRingGroups(205, x, y); return true;
    case 341: SpawnRingGroups(340, x, y); return true;
    case 343:
        PlayEffectSound(x, y, "audio/secret.wav");
        SpawnRingGroups(342, x, y);
        return true;
    case 149:
        for (int32_t i = 0; i < 4; ++i) {
            const float cx = Around(x, 16.0f);
            const float cy = Around(y, 10.0f);
            SpawnEffect(17, cx, cy, 0.0f, 0.0f, 0.0f, 0);
        }
        PlayEffectSound(x, y, "audio/burn.wav");
        return true;
    case 150:
        for (int32_t i = 0; i < 6; ++i) {
            const float cx = Around(x, 16.0f);
            const float cy = Around(y, 10.0f);
            const float a = RandomRangeFloat(0.0f, 360.0f);
            const float s = RandomRangeFloat(10.0f, 50.0f);
            SpawnEffect(43, cx, cy, a, s, 0.0f, 0);
        }
        PlayEffectSound(x, y, "audio/flame_go.wav");
        return true;
    case 151:
        for (int32_t i = 0; i < 10; ++i) {
            const float cx = Around(x, 8.0f);
            const float cy = Around(y, 8.0f);
            const float a = RandomRangeFloat(0.0f, 360.0f);
            SpawnEffect(35, cx, cy, a, 1.0f, 0.0f, 0);
        }
        PlayEffectSound(x, y, "audio/splash.wav");
        return true;
    case 162:
        for (int32_t k = 0; k < 10; ++k) {
            const float cx = Around(x, 4.0f);
            const float cy = Around(y, 4.0f);
            // A scale above 0.1 sends the children in all directions; otherwise they stay within
            // 20 degrees of the caller's angle. Either branch makes exactly one draw.
            const float a = scale > 0.1f ? RandomRangeFloat(0.0f, 360.0f) : RandomRangeFloat(angle - 20.0f, angle + 20.0f);
            SpawnEffect(20, cx, cy, a, 0.1f * static_cast<float>(k), 0.0f, 0);
        }
        return true;
    case 214:
        for (int32_t k = 0; k < 10; ++k) {
            const float cx = Around(x, 4.0f);
            const float cy = Around(y, 4.0f);
            SpawnEffect(213, cx, cy, angle, 0.05f * static_cast<float>(k), 0.0f, 0);
        }
        PlayEffectSound(x, y, "audio/pop.wav");
        return true;
    default: return false;
    }
}

// `count` children of `childId` at x ± spread, y ± spread, with an angle and a scale made per child.
template <typename AngleOf, typename ScaleOf>
void ParticleManager::SpawnChildren(int32_t childId, int32_t count, float x, float y, float spread, AngleOf angleOf,
                                    ScaleOf scaleOf, float value, int32_t param)
{
    // The draws run x, y, angle, scale for each child. They are held in locals because C++ leaves
    // the evaluation order of function arguments unspecified. A count of zero spawns nothing.
    for (int32_t k = 0; k < count; ++k) {
        const float cx = Around(x, spread);
        const float cy = Around(y, spread);
        const float a = angleOf(k);
        const float s = scaleOf(k);
        SpawnEffect(childId, cx, cy, a, s, value, param);
    }
}

// Composite ids spawned after the key removal; true when the id was one.
bool ParticleManager::SpawnCompositeAfterKeys(int32_t id, float x, float y, float angle, float scale, int32_t param)
{
    // The makers zero, one and callerScale draw no random number, while anyAngle and jitter draw
    // one per child. Swapping one kind for the other changes the random sequence for everything
    // spawned later.
    const auto zero = [](int32_t) { return 0.0f; };
    const auto one = [](int32_t) { return 1.0f; };
    const auto anyAngle = [](int32_t) { return RandomRangeFloat(0.0f, 360.0f); };
    const auto callerScale = [scale](int32_t) { return scale; };
    const auto jitter = [angle](int32_t) { return JitterAngle(angle); };
    const auto oneInFour = [] { return RandomInt(4) == 0; };
    switch (id) {
    case 29: SpawnChildren(27, 30, x, y, 16.0f, anyAngle, [](int32_t) { return RandomRangeFloat(30.0f, 100.0f); }); return true;
    case 34: SpawnChildren(35, 10, x, y, 8.0f, jitter, zero); return true;
    case 36: SpawnChildren(35, 10, x, y, 8.0f, anyAngle, zero); return true;
    case 44:
        PlayEffectSound(x, y, "audio/terraform.wav");
        SpawnChildren(11, 10, x, y, 16.0f, zero, [](int32_t) { return RandomRangeFloat(2.0f, 6.0f); });
        return true;
    case 46:
        PlayEffectSound(x, y, "audio/levelup2.wav");
        SpawnChildren(47, 16, x, y, 8.0f, anyAngle, zero);
        return true;
    case 48: SpawnChildren(49, 16, x, y, 16.0f, zero, zero); return true;
    case 66:
    case 67:
        PlayEffectSound(x, y, "audio/gulp.wav");
        SpawnChildren(65, id == 66 ? 3 : 8, x, y, 8.0f, zero, zero);
        return true;
    case 90:
        // The angles run from 202.5 for k = 0 to 360 for k = 7 and are not wrapped.
        SpawnChildren(73, 8, x, y, 16.0f, [](int32_t k) { return 180.0f + 22.5f * static_cast<float>(k + 1); },
                      [](int32_t) { return 180.0f; });
        PlayEffectSound(x, y, "audio/cumbia_horns.wav");
        return true;
    case 97:
        SpawnChildren(96, 8, x, y, 16.0f, FanAngle, callerScale);
        // The same scale that goes to the children also selects the sound. Truncation means 4738.9
        // matches as well.
        PlayEffectSound(x, y, TruncateToInt(scale) == 4738 ? "audio/punch_glass.wav" : "audio/bigboom.wav");
        return true;
    case 119:
        // Spawns the two ids in turn, so their draws and slot choices interleave; two calls with a
        // count of 6 would give a different sequence.
        for (int32_t i = 0; i < 6; ++i) {
            SpawnChildren(117, 1, x, y, 16.0f, zero, zero);
            SpawnChildren(118, 1, x, y, 16.0f, zero, zero);
        }
        PlayEffectSound(x, y, "audio/bell.wav");
        return true;
    case 125: {
        // The count comes from the caller's scale: bounded, so a stray value cannot flood the pool.
        const int32_t count = scale >= 1.0f && scale <= 20.0f ? TruncateToInt(scale) : 20;
        SpawnChildren(124, count, x, y, 8.0f, zero, zero);
        PlayEffectSound(x, y, "audio/pop.wav");
        return true;
    }
    case 136:
        SpawnChildren(135, 8, x, y, 16.0f, FanAngle, callerScale);
        PlayEffectSound(x, y, "audio/bigboom.wav");
        return true;
    case 168: SpawnChildren(167, 10, x, y, 8.0f, anyAngle, callerScale); return true;
    case 215:
        PlayEffectSound(x, y, "audio/bubble_boil.wav");
        SpawnChildren(216, 5, x, y, 16.0f, zero, [](int32_t) { return RandomRangeFloat(2.0f, 6.0f); });
        return true;
    case 221:
        for (int32_t k = 0; k < 8; ++k) {
            const float cx = Around(x, 4.0f);
            // The offset runs one way, towards larger y, unlike the two-sided spread on x.
            const float down = RandomRangeFloat(0.0f, 16.0f);
            const float a = RandomRangeFloat(250.0f, 290.0f);
            SpawnEffect(96, cx, y + down, a, scale, 0.0f, 0);
        }
        PlayEffectSound(x, y, "audio/ch_slash.wav");
        return true;
    // Forwards the caller's param to each child.
    case 232: SpawnChildren(233, 5, x, y, 8.0f, jitter, zero, 0.0f, param); return true;
    case 270:
        for (int32_t k = 0; k < 3; ++k) {
            // The step is drawn afresh for each child, so the gaps on the two sides differ: a step
            // of 5 puts child 0 at x - 5. The middle child multiplies its step by 0 but still uses
            // up the draw.
            const float step = RandomRangeFloat(4.0f, 6.0f);
            const float cy = Around(y - 16.0f, 5.0f);
            SpawnEffect(271, x + step * static_cast<float>(k - 1), cy, 0.0f, 0.0f, 0.0f, 0);
        }
        return true;
    case 281:
    case 294:
    case 296:
        // When the draw fails the case still returns true, so nothing at all is spawned, not even
        // a particle of the id itself.
        if (oneInFour())
            SpawnChildren(id == 281 ? 280 : id == 294 ? 293 : 295, 1, x, y, 8.0f, jitter, zero);
        return true;
    case 372:
        if (oneInFour())
            SpawnChildren(293, 1, x, y, 1.0f, jitter, zero);
        return true;
    case 285:
    case 308:
    case 358: {
        // The pairs are 283 and 284 for id 285, 306 and 307 for 308, and 10 and 11 for 358. The
        // first takes the caller's angle and scale, the second always 0 and 1.
        const int32_t first = id == 285 ? 283 : id == 308 ? 306 : 10;
        const int32_t second = id == 285 ? 284 : id == 308 ? 307 : 11;
        SpawnEffect(first, x, y, angle, scale, 0.0f, 0);
        SpawnEffect(second, x, y, 0.0f, 1.0f, 0.0f, 0);
        return true;
    }
    case 289:
        SpawnChildren(287, 8, x, y, 16.0f, FanAngle, callerScale);
        SpawnEffect(288, x, y, angle, scale, 0.0f, 0);
        PlayEffectSound(x, y, "audio/bigboom.wav");
        return true;
    case 359: SpawnChildren(361, 4, x, y, 16.0f, zero, one, 1.0f, 0); return true;
    default: return false;
    }
}

// Returns the first free slot, or else the one with the lowest priority below the bound. Ties go
// to the lower index: priorities 5, 3, 3 in a full pool give index 1. Particles at 9999 or above
// are never displaced by this rule, so a pool full of them gives -1.
int32_t ParticleManager::ChooseLegacySlot() const
{
    int32_t chosen = -1;
    int32_t lowestPriority = kLegacyPriorityBound;
    for (int32_t i = 0; i < m_count; ++i) {
        const Particle& particle = m_pParticles[static_cast<size_t>(i)];
        if (particle.m_type == 0)
            return i;
        if (particle.m_priority < lowestPriority) {
            lowestPriority = particle.m_priority;
            chosen = i;
        }
    }
    return chosen;
}

// Returns -1 while fewer than 30 capped particles are live, which tells SpawnEffect to use the
// plain rule. From 30 on it returns the one with the least m_life, the lower index on a tie.
int32_t ParticleManager::ChooseCappedSlot() const
{
    int32_t live = 0;
    // Holds a slot index, not a life value; -1 means no capped particle has been found yet.
    int32_t leastLife = -1;
    for (int32_t i = 0; i < m_count; ++i) {
        const Particle& particle = m_pParticles[static_cast<size_t>(i)];
        if (!IsCappedLegacyId(particle.m_type))
            continue;
        ++live;
        if (leastLife < 0 || particle.m_life < m_pParticles[static_cast<size_t>(leastLife)].m_life)
            leastLife = i;
    }
    return live >= kLegacyCap ? leastLife : -1;
}

// Returns the slot of the new particle, or -1 both when a composite spawned children instead and
// when no slot could be taken. Callers cannot tell these two cases apart.
int32_t ParticleManager::SpawnEffect(int32_t id, float x, float y, float angle, float scale, float value,
                                     int32_t param)
{
    // For 204, 341 and 343 the groups are already in the pool when the id goes on to claim a slot
    // of its own.
    if (SpawnCompositeBeforeKeys(id, x, y, angle, scale) && id != 204 && id != 341 && id != 343)
        return -1;
    if (id == 132 || id == 148) {
        // For these two ids the scale carries a key. A scale of 7.0 frees each particle of type
        // 132 or 148 whose m_param is 7, whichever of the two ids was asked for.
        const int32_t key = TruncateToInt(scale);
        for (int32_t i = 0; i < m_count; ++i) {
            Particle& particle = m_pParticles[static_cast<size_t>(i)];
            if ((particle.m_type == 132 || particle.m_type == 148) && particle.m_param == key)
                particle.m_type = 0;
        }
    }
    if (SpawnCompositeAfterKeys(id, x, y, angle, scale, param))
        return -1;
    // At the cap a capped id replaces one of its own kind even if free slots remain.
    int32_t slot = IsCappedLegacyId(id) ? ChooseCappedSlot() : -1;
    if (slot < 0)
        slot = ChooseLegacySlot();
    if (slot < 0)
        return -1;
    // A new effect starts from a fresh record: nothing of the slot's last particle carries over.
    Particle& particle = m_pParticles[static_cast<size_t>(slot)];
    particle = Particle{};
    particle.Setup(*this, id, x, y, angle, scale, value, param);
    return slot;
}

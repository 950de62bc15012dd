/*
 * Flies item icons from a start to a target. The Add methods fill an ItemEffect and pass it to
 * Launch, Update moves the effects and erases the done ones, and Render draws what is left. The
 * mode set at creation decides both the steering and the coordinates: mode 0 works in screen
 * pixels, the others in world pixels that Render converts. Endings that may concern the gems
 * counter go through Finish, which releases its hold.
 */
#include "source/particles/EffectManager.h"

#include "engine/core/EngineColor.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/EffectManagerHost.h"
#include "source/particles/ParticleClock.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kGemItemType = 4;
constexpr int32_t kFullScaleItemType = 19;

// A kick of strength s away from the direction n, jittered by (j1, j2).
CL_Vec2<float> KickAway(CL_Vec2<float> n, float jitterMin, float jitterMax, float speedMin, float speedMax)
{
    const float j1 = RandomRangeFloat(jitterMin, jitterMax);
    const float j2 = RandomRangeFloat(jitterMin, jitterMax);
    const float s = RandomRangeFloat(speedMin, speedMax);
    return (n + CL_Vec2<float>{j1, j2}) * -s;
}

// Shortens the velocity and keeps its direction: (6, 8) under a limit of 5 becomes (3, 4). The
// second test keeps a zero velocity out of the division.
void LimitSpeed(CL_Vec2<float>& velocity, float limit)
{
    const float speed = velocity.Length();
    if (speed > limit && speed > 0.0f)
        velocity *= limit / speed;
}

}  // namespace

EffectManager::EffectManager(IEffectManagerHost* host, const IParticleClock* clock) : m_pHost(host)
{
    SetClock(clock);
}

// Null selects the application's clock, so m_pClock is set from the constructor on; MakeEffect and
// Update use it without a test. The clock is not owned and must outlive its use here.
void EffectManager::SetClock(const IParticleClock* clock)
{
    m_pClock = clock ? clock : &GetAppParticleClock();
}

ItemEffect EffectManager::MakeEffect(int32_t itemID, int32_t count, int32_t mode) const
{
    ItemEffect effect;
    effect.m_itemID = itemID;
    effect.m_count = count;
    effect.m_mode = mode;
    effect.m_startTick = m_pClock->GetSystemTick();
    return effect;
}

// New effects join at the back, so the front is the oldest.
void EffectManager::Launch(const ItemEffect& effect)
{
    if (m_effects.size() >= kMaxEffects) {
        // Ended, not just dropped: a gem's icon holds the gems counter until it ends.
        Finish(m_effects.front());
        m_effects.pop_front();
    }
    m_effects.push_back(effect);
}

void EffectManager::Clear()
{
    for (ItemEffect& effect : m_effects)
        Finish(effect);
    m_effects.clear();
}

// Uses the host without a test; callers check it first.
float EffectManager::GetItemScale(int32_t itemID) const
{
    return m_pHost->GetItemType(itemID) == kFullScaleItemType ? 1.0f : 0.5f;
}

void EffectManager::AddPickupEffect(int32_t itemID, int32_t count, CL_Vec2<float> worldPos)
{
    if (!m_pHost)
        return;
    ItemEffect effect = MakeEffect(itemID, count, 0);
    // Converted once, at launch: the icon then flies in screen space and camera movement no longer
    // shifts it.
    effect.m_pos = m_pHost->WorldToScreen(worldPos);
    const CL_Vec2<float> screen = m_pHost->GetScreenSize();
    effect.m_target = m_pHost->GetItemType(itemID) == kGemItemType ? m_pHost->GetGemsCounterPoint()
                                                                   : CL_Vec2<float>{screen.x * 0.5f, screen.y};
    effect.m_accel = 1.0f;
    effect.m_maxSpeed = 10.0f;
    effect.m_scale = m_pHost->GetCameraZoom() * GetItemScale(itemID);
    // The jitter of up to 3 per axis outweighs the unit direction, so icons of one pickup spread
    // widely. The kick mainly sets the direction, as UpdateIntoHud caps the speed before the first
    // move.
    effect.m_velocity = KickAway(UnitVector(effect.m_target - effect.m_pos), -3.0f, 3.0f, 17.0f, 25.0f);
    Launch(effect);
}

void EffectManager::AddPickupByOther(int32_t itemID, int32_t count, CL_Vec2<float> worldPos, int32_t pickerNetID)
{
    if (!m_pHost)
        return;
    ItemEffect effect = MakeEffect(itemID, count, 1);
    effect.m_netID = pickerNetID;
    effect.m_pos = worldPos;
    effect.m_accel = 1.0f;
    effect.m_maxSpeed = 10.0f;
    effect.m_scale = GetItemScale(itemID);
    effect.m_velocity = KickAway(UnitVector(-worldPos), -0.1f, -0.2f, 3.0f, 5.0f);
    Launch(effect);
}

void EffectManager::AddAvatarToAvatar(int32_t itemID, int32_t count, int32_t fromNetID, int32_t toNetID)
{
    if (!m_pHost)
        return;
    CL_Vec2<float> from;
    CL_Vec2<float> to;
    // Both avatars must be present. The receiver's centre serves only as a test here;
    // AddPointToAvatar reads it again.
    if (!m_pHost->GetAvatarCentre(fromNetID, from) || !m_pHost->GetAvatarCentre(toNetID, to)) {
        LogMessage("Well, one of them is gone, forget it");
        return;
    }
    AddPointToAvatar(itemID, count, from, toNetID);
}

void EffectManager::AddPointToAvatar(int32_t itemID, int32_t count, CL_Vec2<float> worldPoint, int32_t toNetID)
{
    if (!m_pHost)
        return;
    if (!m_pHost->HasItemTable()) {
        LogMessage("Unknown item error");
        return;
    }
    CL_Vec2<float> target;
    if (!m_pHost->GetAvatarCentre(toNetID, target)) {
        LogMessage("Well, one of them is gone, forget it");
        return;
    }
    ItemEffect effect = MakeEffect(itemID, count, 1);
    effect.m_netID = toNetID;
    effect.m_pos = worldPoint;
    effect.m_target = target;
    // Starts upward, since y grows downward. The speed cap in UpdateInWorld cuts the 40 to 10
    // before the first move.
    effect.m_velocity = {0.0f, -40.0f};
    effect.m_accel = 1.0f;
    effect.m_maxSpeed = 10.0f;
    effect.m_scale = 1.0f;
    Launch(effect);
}

void EffectManager::AddAvatarToPoint(int32_t itemID, int32_t count, int32_t fromNetID, CL_Vec2<float> worldPoint)
{
    CL_Vec2<float> from;
    if (m_pHost && m_pHost->GetAvatarCentre(fromNetID, from))
        AddPointToPoint(itemID, count, from, worldPoint);
}

void EffectManager::AddPointToPoint(int32_t itemID, int32_t count, CL_Vec2<float> from, CL_Vec2<float> to)
{
    if (!m_pHost)
        return;
    ItemEffect effect = MakeEffect(itemID, count, 2);
    effect.m_pos = from;
    effect.m_target = to;
    // Starts at rest and gathers pull: rising by 0.06 per frame unit, the ramp goes from 0.1 to 1
    // in 15 units, about 300 ms.
    effect.m_accel = 0.1f;
    effect.m_maxSpeed = 5.0f;
    effect.m_scale = GetItemScale(itemID);
    Launch(effect);
}

// Only marks the effect as done; removal is left to the caller, so Update can call this in the
// middle of its loop.
void EffectManager::Finish(ItemEffect& effect)
{
    if (effect.m_itemID == kGemItemID && m_pHost)
        m_pHost->ReleaseGemsHold();
    effect.m_bDone = true;
}

void EffectManager::UpdateIntoHud(ItemEffect& effect, float f)
{
    const CL_Vec2<float> n = UnitVector(effect.m_target - effect.m_pos);
    effect.m_accel = std::min(effect.m_accel + 0.12f * f, 1.0f);
    effect.m_velocity += n * (effect.m_accel * f * f * 2.0f);
    const float screenWidth = m_pHost->GetScreenSize().x;
    // The cap grows with the screen width, so a flight takes a similar time on each size: 10 at
    // 1024 pixels, 20 at 2048.
    LimitSpeed(effect.m_velocity, screenWidth * effect.m_maxSpeed / 1024.0f);
    effect.m_pos += effect.m_velocity * f;
    effect.m_scale = Lerp(effect.m_scale, m_pHost->GetHudIconScale(), 0.01f * f);
    const float d = effect.m_pos.Distance(effect.m_target);
    // Fading begins within a seventh of the screen width. At 1024 pixels that is about 146, so
    // alpha is about 0.5 at 73 pixels. The minimum keeps an icon that swings out again from
    // brightening.
    if (screenWidth > 0.0f)
        effect.m_alpha = std::min(effect.m_alpha, d / (screenWidth / 7.0f));
    if (d < 15.0f)
        Finish(effect);
}

void EffectManager::UpdateInWorld(ItemEffect& effect, float f)
{
    // Mode 1 refreshes its target every update to follow a moving avatar, and ends when that
    // avatar is gone. Mode 2 skips the lookup and keeps its fixed point.
    if (effect.m_mode == 1 && !m_pHost->GetAvatarCentre(effect.m_netID, effect.m_target)) {
        effect.m_bDone = true;
        return;
    }
    const CL_Vec2<float> n = UnitVector(effect.m_target - effect.m_pos);
    effect.m_accel = std::min(effect.m_accel + 0.06f * f, 1.0f);
    effect.m_velocity += n * (effect.m_accel * f * 3.0f);
    LimitSpeed(effect.m_velocity, effect.m_maxSpeed);
    effect.m_pos += effect.m_velocity * f;
    effect.m_scale = Lerp(effect.m_scale, 0.0f, 0.01f * f);
    if (effect.m_pos.Distance(effect.m_target) < 20.0f) {
        // The floor of 0.01 must stay below the 0.02 test; otherwise an arrived icon would linger
        // until its lifetime ran out.
        MoveTowards(&effect.m_scale, 0.01f, 0.1f * f);
        MoveTowards(&effect.m_alpha, 0.01f, 0.1f * f);
        if (effect.m_scale < 0.02f || effect.m_alpha < 0.02f)
            effect.m_bDone = true;
    }
}

void EffectManager::Update()
{
    if (!m_pHost) {
        m_effects.clear();
        return;
    }
    const float f = m_pClock->GetFrameFactor();
    const uint32_t now = m_pClock->GetSystemTick();
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        ItemEffect& effect = *it;
        // One clock and an unsigned difference: neither a pause nor a wrapping tick keeps an effect alive.
        if (now - effect.m_startTick >= kEffectLifeMs)
            Finish(effect);
        else if (effect.m_mode == 0)
            UpdateIntoHud(effect, f);
        else
            UpdateInWorld(effect, f);
        // The one place where the loop removes an effect; erase returns the next element, which
        // keeps the iterator valid.
        it = effect.m_bDone ? m_effects.erase(it) : std::next(it);
    }
}

void EffectManager::Render()
{
    if (!m_pHost)
        return;
    for (const ItemEffect& effect : m_effects) {
        const uint32_t alpha = static_cast<uint32_t>(std::clamp(TruncateToInt(effect.m_alpha * 255.0f), 0, 255));
        const uint32_t color = MakeColor(255, 255, 255, alpha);
        // The position is the centre of a 32-pixel icon, while DrawItemIcon takes the top left
        // corner.
        CL_Vec2<float> p = effect.m_pos - CL_Vec2<float>{16.0f, 16.0f};
        if (effect.m_mode == 0) {
            m_pHost->DrawItemIcon(effect.m_itemID, p, effect.m_scale, color, effect.m_count);
            continue;
        }
        // Keeps a shrinking icon centred: at scale 0.5 it is 16 pixels wide and moves in by 8.
        // World positions are converted at drawing time, so these icons follow the camera.
        p += CL_Vec2<float>{1.0f, 1.0f} * ((1.0f - effect.m_scale) * 16.0f);
        m_pHost->DrawItemIcon(effect.m_itemID, m_pHost->WorldToScreen(p), m_pHost->GetCameraZoom() * effect.m_scale,
                              color, effect.m_count);
    }
}

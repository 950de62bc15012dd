// Scripted moves and actions of battle pets: a glide from the pet's position to an end point over a
// duration, with the poses, effects, sounds and extra motion of the action's type; see
// PetRenderData.h.
#include "avatar/PetRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kActionPi = 3.14159265f;
// A duration that would never end (or divide by zero) runs this long.
constexpr float kShortestAction = 0.01f;

// Passes the id on unchecked, 0 included, unlike StartActionEmitter. Type 4 and FinishAction test
// for 0 themselves where they need to.
void SpawnActionEffect(uint32_t id, CL_Vec2<float> at, CL_Vec2<float> toward)
{
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffectToward(static_cast<int32_t>(id), at, toward);
}

// An id of 0 starts no emitter.
void StartActionEmitter(uint32_t id, CL_Vec2<float> at, CL_Vec2<float> toward)
{
    ParticleManager* particles = GetWorldParticleManager();
    if (particles && id != 0)
        particles->StartEmitterWithTarget(static_cast<int32_t>(id), at, toward);
}

// The two axes are drawn separately, so the point falls in a square of side 2 * reach, not in a
// circle.
CL_Vec2<float> RandomAround(CL_Vec2<float> p, float reach)
{
    return {p.x + RandomRangeFloat(-reach, reach), p.y + RandomRangeFloat(-reach, reach)};
}

}  // namespace

// `end` is changed for the caller too: flying kinds stop above the point given, except for type 3.
// An end y of 200 becomes 168 for kind 30 and 184 for other flying kinds. Passing the same vector
// to a second call would lift it again.
void PetRenderData::StartMove(uint32_t type, float duration, CL_Vec2<float>& end)
{
    m_mode = type;
    // Written as a positive test, so a duration that is not a number also takes the shortest one.
    m_actionTimeLeft = m_actionDuration = duration > 0 ? duration : kShortestAction;
    if (IsFlyingPetKind(m_petType) && type != 3)
        end.y -= m_petType == 30 ? 32.0f : 16.0f;
    m_actionEnd = end;
    m_actionStart = m_pos;
    m_startEffect = 0;
    m_endEffect = 0;
    m_endSound.clear();
    m_rotation = 0;
}

void PetRenderData::StartAction(uint32_t type, float duration, CL_Vec2<float>& end, CL_Vec2<float> target,
                                uint32_t startEffect, std::string startSound, uint32_t endEffect,
                                std::string endSound, uint32_t startEmitter, uint32_t endEmitter)
{
    m_mode = type;
    m_actionTimeLeft = m_actionDuration = duration > 0 ? duration : kShortestAction;
    // The lift is 16 for every flying kind here, kind 30 included, and is again written back to
    // the caller's `end`.
    if (IsFlyingPetKind(m_petType) && type != 3)
        end.y -= 16;
    m_actionEnd = end;
    m_actionStart = m_pos;
    m_startEffect = startEffect;
    m_actionTarget = target;
    m_showsPunch = 0;
    if (!startSound.empty())
        GetAvatarHost().PlayPositionedSound(m_pos, startSound);
    m_endEffect = endEffect;
    m_endSound = std::move(endSound);
    m_startEmitter = startEmitter;
    m_endEmitter = endEmitter;
    m_rotation = 0;

    switch (type) {
    case 4:
        m_actionTimer = m_actionDuration;
        if (startEffect != 0)
            SpawnActionEffect(startEffect, GetAnimatedPos(), target);
        StartActionEmitter(startEmitter, GetAnimatedPos(), target);
        break;
    case 5:
        m_actionTimer = m_actionDuration;
        SpawnActionEffect(startEffect, GetAnimatedPos(), target);
        StartActionEmitter(startEmitter, GetAnimatedPos(), target);
        break;
    case 6:
    case 12: m_actionTimer = m_actionDuration; break;
    case 7: {
        const CL_Vec2<float> from{m_pos.x, m_pos.y - 8};
        // Ten effects leave one point, each with its own random aim, up to 32 pixels to either
        // side and from 48 above to 16 below the pet. The emitter starts once, with an aim of its
        // own.
        for (int32_t i = 0; i < 10; ++i)
            SpawnActionEffect(startEffect, from,
                              {RandomRangeFloat(m_pos.x - 32, m_pos.x + 32), RandomRangeFloat(m_pos.y - 48, m_pos.y + 16)});
        StartActionEmitter(startEmitter, from,
                           {RandomRangeFloat(m_pos.x - 32, m_pos.x + 32), RandomRangeFloat(m_pos.y - 48, m_pos.y + 16)});
        break;
    }
    // The end effect is spawned from m_actionTarget, so the end point, already lifted for a flying
    // pet, replaces the target passed in.
    case 8: m_actionTarget = m_actionEnd; break;
    case 10:
        m_actionTimer = m_actionDuration;
        m_showsPunch = 1;
        break;
    case 13:
    case 14:
        // The pet heads for the target first and the stored end is replaced. m_actionTarget now
        // holds the way back, which UpdateAction swaps in during the second half; for a flying pet
        // it lies 32 pixels below the start.
        m_actionEnd = target;
        m_actionTarget = m_actionStart;
        if (IsFlyingPetKind(m_petType))
            m_actionTarget.y += 32;
        break;
    case 15: {
        m_actionTimer = m_actionDuration;
        CL_Vec2<float> above = GetAnimatedPos();
        above.y -= 384;
        SpawnActionEffect(startEffect, above, target);
        StartActionEmitter(startEmitter, above, target);
        break;
    }
    default: break;
    }
}

// Runs once a frame. The position is blended anew from the start and end points, then the mode
// adds its own motion, and the frame in which the time reaches 0 also finishes the action. `owner`
// must not be null, as facing and ground state come from it.
void PetRenderData::UpdateAction(AvatarRenderData* owner, float dt)
{
    m_actionTimeLeft -= dt;
    if (m_actionTimeLeft < 0)
        m_actionTimeLeft = 0;
    if (m_mode == kActionFinished)
        return;
    if (m_turnTimer > 0 && m_petType != 18)
        m_turnTimer -= dt;
    if (m_actionTimer > 0)
        m_actionTimer -= dt;
    if (m_actionDuration <= 0)
        m_actionDuration = kShortestAction;

    // `g` is the share of time left, falling from 1 to 0. From x 100 to x 200 over 2 seconds, with
    // 0.5 left, g is 0.25 and x is 25 + 150 = 175.
    const float g = m_actionTimeLeft / m_actionDuration;
    const float elapsed = m_actionDuration - m_actionTimeLeft;
    const CL_Vec2<float> previous = m_pos;
    m_pos = m_actionStart * g + m_actionEnd * (1 - g);
    // This is the distance covered in the frame, not a speed per second.
    m_velocity = m_pos - previous;
    m_facingLeft = owner->m_facingLeft;
    m_animTime += dt;
    m_tickAccumulator = 0;

    ResetTrail(m_pos, 0);
    m_trail[0].x = m_pos.x;
    m_trail[0].y = m_pos.y;
    m_trail[0].velocityX = m_velocity.x;
    m_trail[0].velocityY = m_velocity.y;
    m_trail[0].facing = m_facingLeft;
    UpdateIdleTime(owner, dt);
    m_trail[0].onGround = owner->m_onGround;

    switch (m_mode) {
    case 3:
        if (m_actionTimeLeft == 0) {
            m_rotation = 180;
        } else {
            // Turns to 180 from either side: after 0.5 of 2 seconds the angle is 45 facing left
            // and 315 facing right. The last frame sets exactly 180 for both.
            const float a = elapsed * 180 / m_actionDuration;
            m_rotation = m_facingLeft ? a : 360 - a;
        }
        break;
    case 6:
        // This mode fires on every frame, so the number of effects follows the frame rate. Effect
        // 68 sends two with scattered aim and starts no emitter.
        if (m_startEffect == 68) {
            for (int32_t i = 0; i < 2; ++i)
                SpawnActionEffect(68, GetAnimatedPos(),
                                  {m_actionTarget.x + RandomRangeFloat(-30, 30), m_actionTarget.y + RandomRangeFloat(-20, 20)});
        } else {
            SpawnActionEffect(m_startEffect, GetAnimatedPos(), m_actionTarget);
            StartActionEmitter(m_startEmitter, GetAnimatedPos(), m_actionTarget);
        }
        break;
    case 9: {
        // Knocked back: drifting up and away from the side it faces, spinning.
        const float s = m_facingLeft ? 1.0f : -1.0f;
        m_pos.x += 32 * dt * s;
        m_pos.y -= 32 * dt;
        m_rotation = m_facingLeft ? elapsed * 80 : 359.99f - elapsed * 80;
        break;
    }
    case 12: {
        // The arc peaks at three quarters of the horizontal distance: 80 pixels apart gives 60
        // pixels up at the midpoint, and a purely vertical move gets none. The sine is about 0 at
        // the end, so the pet lands on its end point. Trail and velocity are rewritten because
        // both were taken before the arc.
        const float r = std::fabs(m_actionStart.x - m_actionEnd.x);
        m_pos.y -= std::sin(g * kActionPi) * r * 0.75f;
        m_trail[0].x = m_pos.x;
        m_trail[0].y = m_pos.y;
        m_velocity = m_pos - previous;
        break;
    }
    case 13:
    case 14:
        // The blend has already run, so the new end counts from the next frame. For a ground pet
        // starting at x 0 with target 100, x is 50 at half time; after the swap start and end are
        // both 0.
        if (m_actionTimeLeft < m_actionDuration / 2)
            m_actionEnd = m_actionTarget;
        break;
    default: break;
    }

    if (m_actionTimeLeft != 0)
        return;
    FinishAction();
}

// Called by UpdateAction while the time left is 0. Modes other than 3 end as kActionFinished,
// which stops further calls.
void PetRenderData::FinishAction()
{
    if (m_mode == 9) {
        m_rotation = 0;
        if (!IsFlyingPetKind(m_petType))
            m_pos.y = m_actionStart.y;
    }
    // Types 4 and 12 play the end effect on the pet with a random aim; the others play it from the
    // target towards the pet.
    const bool atPet = m_mode == 4 || m_mode == 12;
    if (m_endEffect != 0) {
        if (atPet)
            SpawnActionEffect(m_endEffect, m_pos, RandomAround(m_pos, 10));
        else
            SpawnActionEffect(m_endEffect, m_actionTarget, m_pos);
        // Clearing is what makes it fire once: type 3 keeps its mode, so this method runs again on
        // each later frame. The emitter and the sound are cleared for the same reason.
        m_endEffect = 0;
    }
    if (m_endEmitter != 0) {
        if (atPet)
            StartActionEmitter(m_endEmitter, m_pos, RandomAround(m_pos, 10));
        else
            StartActionEmitter(m_endEmitter, m_actionTarget, m_pos);
        m_endEmitter = 0;
    }
    if (!m_endSound.empty()) {
        GetAvatarHost().PlayPositionedSound(m_pos, m_endSound);
        m_endSound.clear();
    }
    if (m_mode == 14) {
        // Type 14 spends its start effect and start emitter here, ten of each, as StartAction
        // spawns neither for it.
        for (int32_t i = 0; i < 10; ++i) {
            SpawnActionEffect(m_startEffect, m_pos, RandomAround(m_pos, 32));
            StartActionEmitter(m_startEmitter, m_pos, RandomAround(m_pos, 32));
        }
    }
    if (m_mode == 1 || m_mode == 2 || m_mode == 3) {
        m_pos = m_actionEnd;
        // Type 3 stays in its mode, so UpdateAction keeps the pet at its end point, turned by 180,
        // until another move or action starts.
        if (m_mode == 3)
            return;
    }
    m_mode = kActionFinished;
}

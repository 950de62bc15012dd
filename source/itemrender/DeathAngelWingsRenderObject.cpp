/*
 * Draws a mirrored pair of wings behind the avatar and runs their particles. Update picks the
 * frame list from the avatar's animation state, and RenderBackBehind takes its cell from that
 * list, so it relies on Update having run for the same avatar. UpdateEffects keeps a trail while
 * the avatar moves and up to two wing emitters, whose handles live in the avatar's record so that
 * OnUnequip can stop them.
 */
#include "itemrender/DeathAngelWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <utility>

namespace {

constexpr int32_t kWingTrailEffect = 436;
constexpr int32_t kWingAirEffect = 435;
constexpr uint32_t kDeathWingsPeriodMs = 200;
constexpr MirroredPairSpec kDeathWingsPair{.span = 40.0f, .lift = 14.0f};

}  // namespace

DeathAngelWingsRenderObject::DeathAngelWingsRenderObject()
{
    m_itemId = 9952;
    m_clothingSlot = kSlotBack;
    DeathAngelWingsRenderObject::Init();
}

void DeathAngelWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo && !m_pItemInfo->extraFile.empty())
        m_pSurface = LoadItemExtraSheet(m_pItemInfo, 64, 64);
    // The columns run backwards, so wing position 0 shows column 3 and a position of 2.7 is cut to
    // index 2, which is column 1.
    m_airFrames = {{3, 0}, {2, 0}, {1, 0}, {0, 0}};
    m_groundFrames = {{0, 0}};
    m_framePeriod = kDeathWingsPeriodMs;
}

void DeathAngelWingsRenderObject::Update()
{
    // The base runs first so that the frame list, count and frame set below are the ones that
    // stay.
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_frames = d->m_animState == kAnimAir ? m_airFrames : m_groundFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
}

void DeathAngelWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    ItemCell cell{0, 0};
    if (const ItemCell* current = CurrentCell()) {
        // In the air the avatar's wing position replaces the clock-driven cell, which keeps the
        // flap in time with the avatar. The position is raised to 0 before the cast, as converting
        // a negative float to an unsigned type is undefined.
        cell = *current;
        if (d->m_animState == kAnimAir)
            if (const ItemCell* flap = CellOrFirst(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f))))
                cell = *flap;
    }
    DrawMirroredPair(*this, m_pSurface, cell, {x, y}, d->m_scale, kDeathWingsPair,
                     {.size = d->m_scale, .alignment = 1, .color = clothes});
}

void DeathAngelWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    const float direction = d->m_facingLeft ? 180.0f : 0.0f;
    ParticleEmitter& trail = GetParticles();
    if (d->m_velocity.Length() > 0.0f && !IsItemHidden(*d, kHidePlainForm | kHideDisguised | kHideDying | kHideSleeping)) {
        // A running trail just gets the new direction. A fresh one starts 6 pixels behind the
        // avatar: p.x - 6 facing right, p.x + 6 facing left.
        if (IsRunningEffect(trail, kWingTrailEffect)) {
            trail.m_vars.m_value = direction;
        } else {
            const CL_Vec2<float> behind{p.x - (d->m_facingLeft ? -6.0f : 6.0f), p.y};
            trail.Setup(kWingTrailEffect, behind, direction, false);
            trail.m_vars.m_targetPos = behind;
        }
    } else {
        StopEmitter(trail);
    }
    const bool inAir = d->m_animState == kAnimAir;
    const bool boosting = inAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    // Both slots run the same effect, so a boosted jump has two emitters at once. The pairs hold
    // pointers because the handles in the record itself must change.
    for (const auto& [wing, on] :
         {std::pair{&d->m_deathAngelWingsId, inAir}, std::pair{&d->m_deathAngelWingsValue, boosting}}) {
        // When the condition is off this looks up an existing emitter and does not start one.
        ParticleEmitter* emitter =
            on ? KeepTrackedEmitter(*wing, kWingAirEffect, EmitterOwnerFor(*d), p, 0.0f) : TrackedEmitter(*wing);
        if (!emitter)
            continue;
        emitter->m_vars.m_pos = d->m_pos;
        // An emitter whose condition has ended is not stopped in mid-air. It keeps following the
        // avatar until the avatar is on the ground and out of the air animation.
        if (d->m_onGround && !inAir)
            StopTrackedEmitter(*wing);
    }
}

void DeathAngelWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_deathAngelWingsId);
    StopTrackedEmitter(d->m_deathAngelWingsValue);
}

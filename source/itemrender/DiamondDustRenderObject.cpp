/*
 * Shows the avatar as one animated sprite and keeps three particle emitters at its position. Init
 * fills the base class's frame lists and loop lengths, and UpdateEffects decides on each call
 * whether each emitter is created, restarted, moved or stopped. The emitter handles live in the
 * avatar's record and not in this object, so OnUnequip can stop exactly the emitters that
 * UpdateEffects started for the same avatar.
 */
#include "itemrender/DiamondDustRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <array>

namespace {

// Cells are repeated to shape the timing. The list has 24 entries, so at 150 ms each one pass
// takes 3.6 seconds, and the cells whose second number is 1 come up once per pass, at entries 12
// to 17.
constexpr ItemCell kDustIdle[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {1, 0},
                                  {2, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                  {4, 1}, {5, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}};
constexpr ItemCell kDustWalk[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {2, 2}, {1, 2}};
constexpr ItemCell kDustPunch[] = {{0, 3}, {2, 3}, {1, 3}, {2, 3}};
constexpr ItemCell kDustRise{3, 3};
constexpr ItemCell kDustFall{4, 3};
constexpr uint32_t kDustPeriodMs = 150;
constexpr uint32_t kDustHovers = 0x4;
constexpr int32_t kDustSparkleEffect = 580;
constexpr int32_t kDustTrailEffect = 579;
constexpr int32_t kDustSecondTrailEffect = 609;

}  // namespace

DiamondDustRenderObject::DiamondDustRenderObject()
{
    m_itemId = 10413;
    m_clothingSlot = kSlotChest;
    DiamondDustRenderObject::Init();
}

void DiamondDustRenderObject::Init()
{
    // The base runs first, so the flag bits below are added to what it set, and the frame lists
    // replace any it filled.
    DefaultReplacementSpriteRenderObject::Init();
    m_flags |= 0x20001;
    m_wornObjectFlags |= kDustHovers;
    m_pSurface = LoadItemSheet("game/wf_ddus.hxtex");
    m_idleFrames.assign(std::begin(kDustIdle), std::end(kDustIdle));
    m_walkFrames.assign(std::begin(kDustWalk), std::end(kDustWalk));
    m_punchFrames.assign(std::begin(kDustPunch), std::end(kDustPunch));
    m_jumpUpFrames = {kDustRise};
    m_jumpDownFrames = {kDustFall};
    m_slowFallFrames = {kDustFall};
    // Lengths are read from the lists (24, 6 and 4 here), so a change to a cell table needs no
    // second edit.
    m_idleLoopLength = static_cast<int32_t>(m_idleFrames.size());
    m_walkLoopLength = static_cast<int32_t>(m_walkFrames.size());
    m_punchLoopLength = static_cast<int32_t>(m_punchFrames.size());
    m_framePeriod = kDustPeriodMs;
}

void DiamondDustRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !ItemParticles())
        return;
    m_pAvatarRenderData = d;
    const CL_Vec2<float> q = d->m_pos + d->m_renderOffset;
    // The direction is handed over only when a trail is created or restarted. A trail that is
    // already active gets just its position, so turning round does not redirect it.
    const float direction = d->m_facingLeft ? 1.0f : 0.0f;
    const EmitterOwner owner = EmitterOwnerFor(*d);
    if (ParticleEmitter* sparkle = TrackedEmitter(d->m_diamondDustValue2, kDustSparkleEffect)) {
        // The sparkle restarts on most frames once it has ended (one in twenty waits).
        if (!sparkle->m_bActive && RandomInt(20) != 0)
            sparkle->Setup(kDustSparkleEffect, q, 0.0f, false);
        sparkle->m_vars.m_scale = d->m_scale;
        sparkle->m_vars.m_pos = q;
    } else {
        KeepTrackedEmitter(d->m_diamondDustValue2, kDustSparkleEffect, owner, q, direction);
    }
    // Any motion counts, falling included. The hidden forms stop the trails only; the sparkle
    // above runs without this test.
    const bool moving = d->m_velocity.Length() > 0.0f && !IsItemHidden(*d, kHidePlainForm | kHideDisguised);
    const std::array<std::pair<EmitterHandle*, int32_t>, 2> trails{
        {{&d->m_diamondDustValue1, kDustTrailEffect}, {&d->m_diamondDustId, kDustSecondTrailEffect}}};
    // The handles are held by pointer, so creating or stopping a trail writes through to the
    // avatar's record.
    for (const auto& [handle, effect] : trails) {
        if (!moving) {
            StopTrackedEmitter(*handle);
            continue;
        }
        ParticleEmitter* trail = TrackedEmitter(*handle, effect);
        if (!trail)
            KeepTrackedEmitter(*handle, effect, owner, q, direction);
        else if (!trail->m_bActive)
            trail->Setup(effect, q, direction, false);
        else
            trail->m_vars.m_pos = q;
    }
}

void DiamondDustRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    StopTrackedEmitter(d->m_diamondDustValue1);
    StopTrackedEmitter(d->m_diamondDustValue2);
    StopTrackedEmitter(d->m_diamondDustId);
}

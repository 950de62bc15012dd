/*
 * Animates a cape on a sine wave and leaves a particle trail while the avatar moves or is off the
 * ground. Update turns the game tick into a frame index, which RenderBackBehind later reads
 * through CurrentCell. UpdateEffects starts and stops the trail in the emitter of the avatar's
 * back slot.
 */
#include "itemrender/StateCapeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kStateCapeItem = 7214;
constexpr int32_t kStateCapeTrail = 124;
// In the air the cape swings over its first two cells only.
constexpr uint8_t kStateCapeAirState = 2;
constexpr size_t kStateCapeAirCells = 2;
constexpr float kStateCapePi = 3.1415927f;

}  // namespace

StateCapeRenderObject::StateCapeRenderObject()
{
    m_itemId = kStateCapeItem;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void StateCapeRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void StateCapeRenderObject::Update()
{
    // The constructor looks up the item but does not run Init, so the sheet is set up here on the
    // first update, and tried again as long as there is none.
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const size_t n = d->m_animState == kStateCapeAirState ? kStateCapeAirCells : m_frames.size();
    if (n == 0)
        return;
    // One swing a cell per period; a record whose swing would last no time swings over 1 ms.
    const uint32_t swing = std::max<uint32_t>(static_cast<uint32_t>(n) * m_framePeriod, 2u) - 1u;
    const uint32_t phase = (ItemClock::GameTick() + static_cast<uint32_t>(d->m_animPhaseSeed)) % swing;
    const float s = std::sin(2.0f * kStateCapePi * static_cast<float>(phase) / static_cast<float>(swing));
    // The sine is mapped from -1..1 to 0..n, so with four cells phase 0 lands on cell 2. A sine of
    // exactly 1 would give 4, one past the end, hence the limit on the next line.
    const size_t i = static_cast<size_t>((s * 0.5f + 0.5f) * static_cast<float>(n));
    m_frame = static_cast<int32_t>(std::min(i, n - 1));
}

void StateCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const CL_Vec2<int32_t>* cell = CurrentCell();
    DrawFrame(x, y, item, clothes, facingLeft, cell ? *cell : CL_Vec2<int32_t>{0, 0});
}

void StateCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = d->m_clothingParticles[kSlotBack];
    if (d->m_onGround && d->m_velocity.x == 0.0f) {
        // Tested first because OnUnequip stops whatever the slot's emitter is running, and that
        // may be another effect.
        if (IsRunningEffect(trail, kStateCapeTrail))
            OnUnequip(d);
        return;
    }
    // Once running, the clothing update keeps it with the avatar.
    if (IsRunningEffect(trail, kStateCapeTrail))
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    trail.Setup(kStateCapeTrail, p, 0.0f, false);
    trail.m_vars.m_targetPos = p;
}

void StateCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotBack]);
}

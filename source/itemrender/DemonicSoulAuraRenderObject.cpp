/*
 * Runs a table of emitters around the avatar and draws a soul above its chest that reacts to
 * punching. Update moves the soul through three phases, and RenderChest draws the frame Update
 * chose. RenderChest also records the chest position, which the emitter offsets read while the
 * avatar is seated. Phase, size, position and emitter handles are kept per avatar in State.
 */
#include "itemrender/DemonicSoulAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

using SoulState = DemonicSoulAuraRenderObject::State;

// Swelling and shrinking step through indices 0 to 3; the held pulse cycles through 3 to 5.
constexpr ItemCell kSoulCells[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
constexpr uint32_t kSoulPulsePeriodMs = 100;
constexpr int32_t kSoulParticlesEffect = 979;

bool IsSoulPunching(const AvatarRenderData& d) { return d.m_animState == kAnimPunch; }

// From the avatar to the chest layer while seated, 8 pixels down, and the avatar's own offset.
CL_Vec2<float> SoulAuraOffset(const AvatarRenderData& d, const SoulState& s)
{
    // The chest position dates from the last RenderChest, so the seated offset follows the latest
    // drawing.
    const CL_Vec2<float> b = d.m_isSeated ? s.m_chestPos - d.m_pos : CL_Vec2<float>();
    return CL_Vec2<float>{b.x, b.y + 8.0f} + d.m_renderOffset;
}

void SoulIntensity(ParticleEmitterVars& vars, const AvatarRenderData& d, const SoulState&)
{
    vars.m_furtherField1 = IsSoulPunching(d) ? 1 : 0;
}

// Each row gives the handle, the condition to run, the offset and a last adjustment of the
// emitter's values. The two aura rows have no condition, the punch row needs a punch, and the walk
// row needs ground contact and a horizontal speed above 0.1.
constexpr EmitterRow<SoulState> kSoulAuraRows[] = {
    {[](SoulState& s) -> EmitterHandle& { return s.m_auraEmitterA; }, nullptr, SoulAuraOffset, SoulIntensity},
    {[](SoulState& s) -> EmitterHandle& { return s.m_auraEmitterB; }, nullptr, SoulAuraOffset, SoulIntensity},
    {[](SoulState& s) -> EmitterHandle& { return s.m_punchEmitter; },
     [](const AvatarRenderData& d, const SoulState&) { return IsSoulPunching(d); }, SoulAuraOffset, SoulIntensity},
    {[](SoulState& s) -> EmitterHandle& { return s.m_walkEmitter; },
     [](const AvatarRenderData& d, const SoulState&) { return d.m_onGround && std::abs(d.m_velocity.x) > 0.1f; },
     [](const AvatarRenderData& d, const SoulState&) {
         return CL_Vec2<float>{d.GetFacingSign() * -16.0f, 5.5f} + d.m_renderOffset;
     },
     SoulIntensity},
};

}  // namespace

DemonicSoulAuraRenderObject::DemonicSoulAuraRenderObject() : GenericAvatarRenderObject(kSlotChest, 11322)
{
    DemonicSoulAuraRenderObject::Init();
}

std::shared_ptr<DemonicSoulAuraRenderObject::State> DemonicSoulAuraRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void DemonicSoulAuraRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo)
        m_soulTexture = LoadItemExtraSheet(m_pItemInfo, 32, 32);
}

void DemonicSoulAuraRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The temporary shared_ptr ends with this statement, so the reference relies on the avatar's
    // record holding the state.
    State& s = *GetState(d);
    const bool punching = IsSoulPunching(*d);
    switch (s.m_phase) {
    case 0:
        if (punching)
            s.m_phase = 1;
        break;
    case 1:
        // Letting go halfway reverses the motion from the size reached, without a jump.
        s.m_soulSize += punching ? d->m_frameDelta : -d->m_frameDelta;
        // Size 0.5 gives 1.95, so frame 1; size 0.8 gives 3.12, so frame 3. The frame is taken
        // before the size is limited, so a long frame can put it outside the cell list, which
        // RenderChest allows for.
        s.m_soulFrame = static_cast<int32_t>(s.m_soulSize * 3.9f);
        if (s.m_soulSize >= 1.0f) {
            s.m_phase = 2;
            s.m_soulSize = 1.0f;
        } else if (s.m_soulSize <= 0.0f) {
            s.m_phase = 0;
            s.m_soulSize = 0.0f;
        }
        break;
    default:
        // The index 0 to 2 plus 3 gives frames 3 to 5.
        s.m_soulFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kSoulPulsePeriodMs, 3)) + 3;
        // The size is still 1 here, so the next Update starts shrinking from the full soul.
        if (!punching)
            s.m_phase = 1;
        break;
    }
}

void DemonicSoulAuraRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                              bool pose, bool firstPass)
{
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    State& s = *GetState(d);
    // Stored before the phase check, because the emitters need the position even while the soul is
    // hidden.
    s.m_chestPos = {x, y};
    if (s.m_phase == 0)
        return;
    const ItemCell* cell = s.m_soulFrame >= 0 ? CellAt(kSoulCells, static_cast<size_t>(s.m_soulFrame)) : nullptr;
    if (!cell)
        return;
    // A colour whose highest byte is 0x80 or more reads as negative: the soul is then white.
    const uint32_t color = static_cast<int32_t>(clothes) > 0 ? clothes : 0xFFFFFFFF;
    // The soul sits 32 pixels above the chest at scale 1. A clothes colour of 0 also fails the
    // test above and gives white.
    DrawItemCell(*this, m_soulTexture, *cell, {s.m_chestPos.x, s.m_chestPos.y - 32.0f * m_scale.y},
                 {.size = m_pAvatarRenderer->m_scale, .color = color, .mirror = d->m_facingLeft != 0});
}

void DemonicSoulAuraRenderObject::RenderFront(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    // This is the effect type of the punch emitter. Testing the phase and not the punch keeps its
    // particles drawn while the soul shrinks after release.
    if (d && particles && GetState(d)->m_phase != 0)
        particles->RenderEffectTypeParticles(kSoulParticlesEffect);
}

void DemonicSoulAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideSleepingOnBed)) {
        OnUnequip(d);
        return;
    }
    RunEmitterRows(kSoulAuraRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void DemonicSoulAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Stops the emitters but leaves phase and size as they are, so hiding the effects does not
    // reset the soul.
    if (d)
        StopEmitterRows(kSoulAuraRows, *GetState(d));
}

void DemonicSoulAuraRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Begins with the emitters stopped; the next UpdateEffects starts those whose conditions hold.
    OnUnequip(d);
}

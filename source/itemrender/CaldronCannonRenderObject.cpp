#include "itemrender/CaldronCannonRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

constexpr ItemCell kCaldronCells[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {21, 2}};
constexpr ItemCell kCaldronFrontCell{5, 6};
constexpr uint32_t kCaldronPeriodMs = 200;
constexpr float kCaldronIdleSeconds = 5.0f;
constexpr int32_t kCaldronIdleEffect = 960;
constexpr int32_t kCaldronSmoke = 958;

constexpr int32_t kScytheEffect = 601;
constexpr uint32_t kScythePunchEffect = 111;

constexpr ItemCell kCapuchinIdle[] = {{0, 0}};
constexpr ItemCell kCapuchinWait[] = {{0, 0}, {1, 0}, {2, 0}};
constexpr ItemCell kCapuchinWalk[] = {{3, 0}, {4, 0}, {5, 0}};
constexpr ItemCell kCapuchinFall[] = {{6, 0}};
constexpr ItemCell kCapuchinJump[] = {{7, 0}};
constexpr ItemCell kCapuchinPunch[] = {{0, 0}, {0, 1}};
constexpr ItemCell kCapuchinLongWait[] = {{1, 1}, {2, 1}};
constexpr float kCapuchinWaitSeconds = 5.0f;
constexpr float kCapuchinLongWaitSeconds = 7.0f;
constexpr uint32_t kCapuchinPeriodMs = 200;

constexpr ItemCell kNessieStand[] = {{4, 6}, {4, 6}, {5, 6}, {5, 6}, {6, 6}, {6, 6}, {7, 6}, {7, 6}};
constexpr ItemCell kNessieMove[] = {{4, 4}, {5, 4}, {6, 4}, {7, 4}};
constexpr ItemCell kNessieRippleStill[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr ItemCell kNessieRippleMove[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
constexpr uint32_t kNessiePeriodMs = 200;
constexpr int32_t kNessieSplash = 681;
constexpr int32_t kNessieWake = 682;
constexpr HideTerms kNessieHidden = kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt;

template <size_t N>
std::vector<ItemCell> Cells(const ItemCell (&cells)[N])
{
    return {std::begin(cells), std::end(cells)};
}

}  // namespace

CaldronCannonRenderObject::CaldronCannonRenderObject() : GenericAvatarRenderObject(kSlotBack, 11314) { Init(); }

std::shared_ptr<CaldronCannonRenderObject::State> CaldronCannonRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CaldronCannonRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames = Cells(kCaldronCells);
    m_framePeriod = kCaldronPeriodMs;
}

void CaldronCannonRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t period = NonZeroPeriod(m_framePeriod);
    if (d->m_animState == kAnimPunch) {
        m_frame = (d->m_punchTime / period) % 2 == 1 ? 0 : 4;
    } else {
        m_frame = static_cast<int32_t>(ItemClock::Now() / period % 4);
        if (d->m_animState == kAnimStand)
            d->m_caldronCannonValue += ItemClock::DeltaSeconds();
        else
            d->m_caldronCannonValue = 0.0f;
    }
    GenericAvatarRenderObject::Update();
}

void CaldronCannonRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const float f = facingLeft ? 1.0f : 0.0f;
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0))))
        DrawFrame(x - (8.0f - 16.0f * f) * m_scale.x, y - 8.0f * m_scale.y, item, clothes, facingLeft, *cell);
    if (ParticleManager* particles = ItemParticles()) {
        particles->RenderEffectTypeParticles(kCaldronIdleEffect);
        particles->RenderEffectTypeParticles(kCaldronSmoke);
    }
}

void CaldronCannonRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    DrawFrame(x, y, item, clothes, facingLeft, kCaldronFrontCell);
}

void CaldronCannonRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || d->m_caldronCannonValue < kCaldronIdleSeconds)
        return;
    State& state = *GetState(d);
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> at{(d->m_rect.left + d->m_rect.right) / 2.0f - (8.0f - 16.0f * f) * d->m_scale.x +
                                d->m_bodyScale.x * d->m_bodyDrawOffset.x,
                            d->m_rect.bottom - 38.0f * d->m_scale.y + d->m_bodyScale.y * d->m_bodyDrawOffset.y};
    particles->SetEmitterActive(state.m_idleEffectHandle, true, at, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_idleEffectHandle, [](ParticleEmitterVars& vars) { vars.m_interval = 0.25f; });
}

CandyCaneScytheRenderObject::CandyCaneScytheRenderObject() : GenericAvatarRenderObject(kSlotHand, 10498) {}

void CandyCaneScytheRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
}

void CandyCaneScytheRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    if (IsItemHidden(*d, kHidePlainForm | kHideEffectsPaused | kHideDeviceShirt | kHideSleepingOnBed)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& emitter = d->m_clothingParticles[kSlotHand];
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    const float facing = d->m_facingLeft ? 1.0f : 0.0f;
    EnsureEmitter(emitter, kScytheEffect, p, facing);
    emitter.m_vars.m_pos = p;
    emitter.m_vars.m_value = facing;
    const bool moving = d->m_velocity.Length() > 0.0f;
    emitter.m_vars.m_intervalMin = moving ? 0.05f : 0.3f;
    emitter.m_vars.m_intervalMax = moving ? 0.2f : 0.5f;
}

void CandyCaneScytheRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotHand]);
}

void CandyCaneScytheRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                                 uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    clothes = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    if (!(d->m_punchEffectId == kScythePunchEffect && d->m_animState == kAnimPunch))
        DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, 5);
}

CapuchinLeashRenderObject::CapuchinLeashRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    Init();
}

void CapuchinLeashRenderObject::Init()
{
    m_frames.push_back(m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{0, 0});
    m_idleCells = Cells(kCapuchinIdle);
    m_waitCells = Cells(kCapuchinWait);
    m_walkCells = Cells(kCapuchinWalk);
    m_fallCells = Cells(kCapuchinFall);
    m_jumpCells = Cells(kCapuchinJump);
    m_punchCells = Cells(kCapuchinPunch);
    m_longWaitCells = Cells(kCapuchinLongWait);
    if (!m_pSurface)
        m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_petTexture = LoadItemSheet("game/pets/p_mynke.hxtex");
}

void CapuchinLeashRenderObject::RenderPet()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petTexture)
        return;
    bool mirror = pet->m_facingLeft != 0;
    const std::vector<ItemCell>* cells = &m_idleCells;
    const auto turnWithOwner = [&] {
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    };
    if (d->m_animState == kAnimPunch) {
        cells = &m_punchCells;
        turnWithOwner();
    } else if (pet->m_idleTime > kCapuchinLongWaitSeconds) {
        cells = &m_longWaitCells;
    } else if (pet->m_idleTime > kCapuchinWaitSeconds) {
        cells = &m_waitCells;
    } else if (d->m_velocity.y > 0.0f) {
        cells = &m_fallCells;
    } else if (d->m_velocity.y < 0.0f) {
        cells = &m_jumpCells;
    } else if (d->m_velocity.x != 0.0f) {
        cells = &m_walkCells;
        turnWithOwner();
    }
    const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kCapuchinPeriodMs);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petTexture, *cell, pet->m_pos, pet->m_pos, mirror);
    if (WearsCompanionTwinHat(*d))
        DrawCompanionCell(*this, m_petTexture, *cell,
                          {pet->m_pos.x - 16.0f * (d->m_facingLeft ? 1.0f : -1.0f), d->m_pos.y}, pet->m_pos, mirror);
}

CardboardNessieRenderObject::CardboardNessieRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10688)
{
    m_standCells = Cells(kNessieStand);
    m_moveCells = Cells(kNessieMove);
    m_rippleStillCells = Cells(kNessieRippleStill);
    m_rippleMoveCells = Cells(kNessieRippleMove);
    Init();
}

void CardboardNessieRenderObject::Init()
{
    m_itemId = 10688;
    m_clothingSlot = kSlotFeet;
    m_pSurface = LoadItemSheet("game/player_feet_monthly1.hxtex");
    m_rippleTexture = LoadItemSheet("game/io_gosb.hxtex");
}

void CardboardNessieRenderObject::Update()
{
    if (m_pAvatarRenderData && !m_pAvatarRenderData->m_onGround)
        m_pAvatarRenderData->m_cardboardNessieFlag = 0;
}

void CardboardNessieRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || IsItemHidden(*d, kNessieHidden))
        return;
    if (!d->m_cardboardNessieFlag && d->m_onGround) {
        for (const float side : {16.0f, -16.0f}) {
            if (ParticleEmitter* splash = StartBurst(EmitterOwnerFor(*d), kNessieSplash, d->m_pos, 0.0f))
                splash->m_vars.m_targetPos = {d->m_pos.x + side, d->m_pos.y};
        }
        d->m_cardboardNessieFlag = 1;
    }
    const bool waking = d->m_velocity.x != 0.0f && d->m_onGround;
    const CL_Vec2<float> behind{(d->m_facingLeft ? 1.0f : -1.0f) * 20.0f * d->m_scale.x, -5.0f * d->m_scale.y};
    if (ParticleEmitter* wake = UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kNessieWake, d->m_cardboardNessieId, waking, behind))
        wake->m_vars.m_interval = 0.1f;
}

void CardboardNessieRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t,
                                             uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsItemHidden(*d, kNessieHidden))
        return;
    const uint32_t now = ItemClock::Now();
    const std::vector<ItemCell>& body = d->m_velocity == CL_Vec2<float>{} ? m_standCells : m_moveCells;
    if (const ItemCell* cell = CycledCell(body, now, kNessiePeriodMs)) {
        const float s = facingLeft ? -1.0f : 1.0f;
        const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
        DrawItemCell(*this, m_pSurface, {cell->x, cell->y + 1}, {x - 3.0f * s + 16.0f * m_scale.x * s, y + 8.0f * m_scale.y},
                     how);
        DrawItemCell(*this, m_pSurface, *cell, {x - 3.0f * s - 16.0f * m_scale.x * s, y + 8.0f * m_scale.y}, how);
    }
    if (!d->m_onGround)
        return;
    const std::vector<ItemCell>& ripple = d->m_velocity.x == 0.0f ? m_rippleStillCells : m_rippleMoveCells;
    if (const ItemCell* cell = CycledCell(ripple, now, kNessiePeriodMs))
        DrawItemCell(*this, m_rippleTexture, *cell, {x, y + 9.0f * m_scale.y},
                     {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void CardboardNessieRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_cardboardNessieId);
}

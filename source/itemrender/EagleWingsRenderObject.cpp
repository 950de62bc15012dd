#include "itemrender/EagleWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

constexpr ItemCell kEagleGroundFrames[] = {{12, 1}, {11, 2}, {12, 2}, {13, 2}};
constexpr ItemCell kEagleAirFrames[] = {{15, 1}, {14, 1}, {13, 1}, {12, 1}};

constexpr ItemCell kEggIdleFrames[] = {{1, 0}, {1, 1}};
constexpr ItemCell kEggRisingCell{2, 1};
constexpr uint32_t kEggPeriodMs = 200;

constexpr uint32_t kEmergonPeriodMs = 200;
constexpr uint16_t kEmergonTwinHat = 7390;
constexpr uint16_t kEmergonPet = 7754;

constexpr int32_t kEvilAuraEffect = 116;

}  // namespace

EagleWingsRenderObject::EagleWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, 11350)
{
    EagleWingsRenderObject::Init();
}

std::shared_ptr<EagleWingsRenderObject::State> EagleWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void EagleWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_wingTexture = LoadItemExtraSheet(m_pItemInfo, 64, 64);
    InitFromItemData(*this, {.frames = false, .period = true});
}

void EagleWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimAir) {
        m_frames.assign(std::begin(kEagleAirFrames), std::end(kEagleAirFrames));
        m_frame = static_cast<int32_t>(d->m_wingFrame);
    } else {
        m_frames.assign(std::begin(kEagleGroundFrames), std::end(kEagleGroundFrames));
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
    }
}

void EagleWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = CurrentCell();
    if (!m_wingTexture || !d || !cell)
        return;
    const CL_Vec2<float> at{x, y + 10.0f * d->m_scale.y};
    DrawItemCell(*this, m_wingTexture, *cell, at, {.size = d->m_scale, .alignment = 7, .color = clothes});
    DrawItemCell(*this, m_wingTexture, *cell, at,
                 {.size = d->m_scale, .alignment = 4, .color = clothes, .mirror = true});
}

void EagleWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    const bool visible = !IsPlainForm(*d);
    const CL_Vec2<float> o{d->GetFacingSign() * -15.0f * d->m_scale.x, -10.0f * d->m_scale.y};
    particles->SetEmitterActive(s.m_trailEmitterA, d->m_velocity.Length() != 0.0f && visible, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_trailEmitterA, MakeAvatarEmitterBinding(*d, o));
    particles->SetEmitterActive(s.m_trailEmitterB, d->m_velocity.y != 0.0f && visible, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_trailEmitterB, MakeAvatarEmitterBinding(*d, {-o.x, o.y}));
    if (d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        particles->SetEmitterActive(s.m_jumpEmitter, visible, d->m_pos, EmitterOwnerFor(*d));
}

void EagleWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    for (EmitterHandle* handle : {&s.m_trailEmitterA, &s.m_trailEmitterB, &s.m_jumpEmitter})
        particles->SetEmitterActive(*handle, false, {});
}

void EagleWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    OnUnequip(d);
}

EggChampionCapeRenderObject::EggChampionCapeRenderObject(int32_t itemId)
{
    m_itemId = itemId;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(itemId);
    EggChampionCapeRenderObject::Init();
}

void EggChampionCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true})) {
        m_framePeriod = kEggPeriodMs;
        if (m_pSurface && m_pSurface->GetFrameWidth() != 64)
            m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        if (!m_frames.empty())
            m_frontCell = {m_frames.front().x, m_frames.front().y + 1};
    }
    GenericAvatarRenderObject::Init();
}

void EggChampionCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    const ItemCell* cell = nullptr;
    if (d->m_onGround && d->m_velocity.x != 0.0f)
        cell = CycledCell(m_frames, now, m_framePeriod);
    else if (d->m_velocity.y > 0.0f)
        cell = CycledCell(m_secondFrames, now, m_framePeriod);
    else if (d->m_velocity.y < 0.0f)
        cell = &kEggRisingCell;
    else
        cell = CycledCell(kEggIdleFrames, now, m_framePeriod);
    if (cell)
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
}

void EggChampionCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, m_frontCell);
}

EmergonRenderObject::EmergonRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    EmergonRenderObject::Init();
}

void EmergonRenderObject::Init()
{
    m_frames = {m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{0, 0}};
    m_punchCells = {{3, 0}};
    m_idleCells = {{0, 0}, {1, 0}, {2, 0}};
    if (!m_pSurface)
        m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_petSurface = LoadItemSheet("game/pets/p_emdr.hxtex");
}

void EmergonRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petSurface)
        return;
    const bool punching = d->m_animState == kAnimPunch;
    const bool mirror = punching ? d->m_facingLeft != 0 : pet->m_facingLeft != 0;
    const ItemCell* cell = CycledCell(punching ? m_punchCells : m_idleCells, ItemClock::Now(), kEmergonPeriodMs);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petSurface, *cell, pet->m_pos, {}, mirror);
    if (d->GetClothes(false)[kSlotHat] != kEmergonTwinHat || pet->m_itemId != kEmergonPet)
        return;
    d->m_followerPos = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
    DrawCompanionCell(*this, m_petSurface, *cell, d->m_followerPos, {}, mirror);
}

EvilRoboticAuraRenderObject::EvilRoboticAuraRenderObject() : RoboticAuraRenderObject(kSlotBack, 7104)
{
    m_effectType = kEvilAuraEffect;
}

const std::vector<uint32_t>& EvilRoboticAuraRenderObject::GetAuraColors() const
{
    static const std::vector<uint32_t> colors{0x000000FF, 0x620E44FF, 0x890F06FF, 0x0A0472FF};
    return colors;
}

#include "itemrender/CrystalOfHoaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr uint32_t kSwordBladePeriodMs = 500;
constexpr int32_t kSwordStarEffect = 563;
constexpr ItemCell kSwordGlowCell{7, 12};
constexpr ItemCell kSwordStarCell{14, 5};

struct CuteMutantSheet {
    int32_t item;
    std::string_view file;
};
constexpr CuteMutantSheet kCuteMutantSheets[] = {
    {11078, "game/pets/p_gobulb.hxtex"},
    {11080, "game/pets/p_goplurp.hxtex"},
};
constexpr std::string_view kCuteMutantOtherSheet = "game/pets/p_goelow.hxtex";
constexpr uint32_t kCuteMutantPeriodMs = 100;
constexpr ItemCell kCuteMutantHandCell{7, 23};

bool IsHoaWalking(const AvatarRenderData& d) { return std::abs(d.m_velocity.x) > 0.1f && d.m_onGround; }

}  // namespace

CrystalOfHoaRenderObject::CrystalOfHoaRenderObject() : GenericAvatarRenderObject(kSlotHat, 11244)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<CrystalOfHoaRenderObject::State> CrystalOfHoaRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CrystalOfHoaRenderObject::Update()
{
    if (m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData))
        GenericAvatarRenderObject::Update();
}

void CrystalOfHoaRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet)) {
        OnUnequip(d);
        return;
    }
    const Tile* below = d->GetTileBelowCenter();
    if (!below || !IsHoaWalking(*d) || below->m_collidable == 0)
        return;
    const std::shared_ptr<State> state = GetState(d);
    const CL_Vec2<int32_t> place{below->m_x, below->m_y};
    if (!state || place == state->m_lastTile)
        return;
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    state->m_lastTile = place;
    particles->SetEmitterActive(state->m_stepHandle, true, {}, EmitterOwnerFor(*d));
    const CL_Vec2<float> top{below->m_rect.left + (below->m_rect.right - below->m_rect.left) * 0.5f, below->m_rect.top};
    particles->ApplyEmitterVars(state->m_stepHandle, [top](ParticleEmitterVars& vars) { vars.m_pos = top; });
}

void CrystalOfHoaRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_stepHandle, false, {});
}

ChristmasTreeSwordRenderObject::ChristmasTreeSwordRenderObject()
{
    m_itemId = 10402;
    m_clothingSlot = kSlotHand;
}

void ChristmasTreeSwordRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_swordCells = {{5, 12}, {6, 12}};
    m_particleSurface = LoadItemSheet("game/particles6.hxtex");
}

void ChristmasTreeSwordRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    m_secondFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kSwordBladePeriodMs, m_swordCells.size()));
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    float& charge = d->m_christmasTreeSwordValue1;
    if (d->m_animState == kAnimPunch)
        charge += ItemClock::FrameFactorShare();
    else
        charge = charge >= 1.0f ? 1.0f : 0.0f;
}

void ChristmasTreeSwordRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                    uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d)
        return;
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    const CL_Vec2<float> hand = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
    const float flip = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * flip) * d->m_frontArmAngle;
    if (const ItemCell* blade = CellAt(m_swordCells, static_cast<size_t>(m_secondFrame))) {
        const ScopedBlendMode additive(m_pSurface, 1);
        DrawItemCell(*this, m_pSurface, *blade, hand,
                     {.size = m_scale, .alignment = 1, .rotation = rotation, .mirror = facingLeft});
    }
    float& charge = d->m_christmasTreeSwordValue1;
    float& glow = d->m_christmasTreeSwordValue2;
    if (d->m_animState != kAnimPunch || charge < 0.0f)
        return;
    const float ahead = (24.0f - 48.0f * flip) * m_scale.x;
    const CL_Vec2<float> star{hand.x + ahead, hand.y - 1.0f};
    glow = Lerp(100.0f, 225.0f, charge);
    const float grow = Lerp(0.0f, 0.1f, charge);
    if (glow >= 225.0f) {
        glow = 225.0f;
        if (charge > 0.0f) {
            if (ParticleEmitter* burst = StartBurst(EmitterOwnerFor(*d), kSwordStarEffect, star, rotation))
                burst->m_vars.m_cell = {static_cast<int32_t>(flip), static_cast<int32_t>(flip)};
        }
        charge = -1.0f;
    }
    const uint32_t color = ItemColor::WithAlpha(clothes, static_cast<uint32_t>(glow));
    DrawItemCell(*this, m_pSurface, kSwordGlowCell, hand,
                 {.size = {m_scale.x + grow, m_scale.y + grow}, .alignment = 1, .color = color, .rotation = rotation,
                  .mirror = facingLeft});
    DrawItemCell(*this, m_particleSurface, kSwordStarCell, star,
                 {.size = m_scale * 0.5f, .alignment = 1, .color = color, .rotation = rotation,
                  .pivot = {-ahead, 2.0f}, .mirror = facingLeft});
}

CuteMutantRenderObject::CuteMutantRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHand, itemId)
{
    CuteMutantRenderObject::Init();
}

void CuteMutantRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    std::string_view sheet = kCuteMutantOtherSheet;
    for (const CuteMutantSheet& row : kCuteMutantSheets) {
        if (row.item == m_itemId)
            sheet = row.file;
    }
    m_petTexture = LoadItemSheet(sheet);
    BuildCells();
}

void CuteMutantRenderObject::BuildCells()
{
    m_idleCells.clear();
    m_idleCells.insert(m_idleCells.end(), 16, {0, 0});
    m_idleCells.push_back({1, 0});
    m_idleCells.insert(m_idleCells.end(), 16, {0, 0});
    m_idleCells.insert(m_idleCells.end(), 8, {2, 0});
    m_idleCells.push_back({1, 0});
    m_idleCells.insert(m_idleCells.end(), 8, {0, 0});
    m_idleCells.push_back({1, 0});
    m_walkCells = {{3, 0}, {4, 0}, {5, 0}};
    m_jumpCells = {{6, 0}};
    m_fallCells = {{7, 0}};
    m_punchCells = {{0, 1}};
    // The hand shows the pets' cell of the item sheet (once, however often the object is set up).
    if (std::find(m_frames.begin(), m_frames.end(), kCuteMutantHandCell) == m_frames.end())
        m_frames.push_back(kCuteMutantHandCell);
}

CL_Vec2<float> CuteMutantRenderObject::GetPetOffset(const PetRenderData& pet) const
{
    if (!pet.m_facingLeft)
        return {-8.0f, 0.0f};
    const bool behindOwner = pet.m_velocity.Length() == 0.0f && m_pAvatarRenderData &&
                             m_pAvatarRenderData->m_pos.x > pet.m_pos.x;
    return {behindOwner ? -8.0f : 8.0f, 0.0f};
}

void CuteMutantRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petTexture)
        return;
    // The pet shows the owner's move it replays now.
    const PetTrailPoint& replayed = pet->m_trail[0];
    bool mirror = pet->m_turnTimer <= 0.0f ? replayed.facing != 0 : pet->m_facingLeft != 0;
    const std::vector<ItemCell>* cells = &m_idleCells;
    if (d->m_animState == kAnimPunch) {
        cells = &m_punchCells;
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    } else if (!replayed.onGround) {
        cells = replayed.velocityY < 0.0f ? &m_jumpCells : &m_fallCells;
    } else if (std::abs(replayed.velocityX) >= 0.1f) {
        cells = &m_walkCells;
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    }
    if (const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kCuteMutantPeriodMs)) {
        const CL_Vec2<float> at = pet->m_pos + GetPetOffset(*pet);
        DrawCompanionCell(*this, m_petTexture, *cell, at, {}, mirror);
    }
    if (WearsCompanionTwinHat(*d))
        DrawSecondPet(*pet);
}

void CuteMutantRenderObject::DrawSecondPet(PetRenderData& pet)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const std::vector<ItemCell>* cells = &m_idleCells;
    if (d.m_animState == kAnimPunch) {
        cells = &m_punchCells;
        TurnCompanionWithOwner(pet, d);
    } else if (!d.m_onGround) {
        cells = d.m_velocity.y < 0.0f ? &m_jumpCells : &m_fallCells;
    } else if (std::abs(d.m_velocity.x) >= 0.1f) {
        cells = &m_walkCells;
        TurnCompanionWithOwner(pet, d);
    }
    const CL_Vec2<float> offset = GetPetOffset(pet);
    const CL_Vec2<float> at{pet.m_pos.x + offset.x + (d.m_facingLeft ? -16.0f : 16.0f), d.m_pos.y};
    if (const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kCuteMutantPeriodMs))
        DrawCompanionCell(*this, m_petTexture, *cell, at, {}, d.m_facingLeft != 0);
}

/*
 * Draws a ride around the avatar's feet as two body cells plus a ripple, and runs its splash and
 * wake particles. Update clears the splash latch in the air and UpdateEffects sets it on the
 * ground, so the two together give one splash per landing. Cells are picked from the shared clock,
 * and the wake's slot and the latch live in the avatar's record.
 */
#include "itemrender/CardboardNessieRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

// Each cell is listed twice so that it lasts two periods: standing moves at half the pace of the
// other lists.
constexpr ItemCell kNessieStand[] = {{4, 6}, {4, 6}, {5, 6}, {5, 6}, {6, 6}, {6, 6}, {7, 6}, {7, 6}};
constexpr ItemCell kNessieMove[] = {{4, 4}, {5, 4}, {6, 4}, {7, 4}};
constexpr ItemCell kNessieRippleStill[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr ItemCell kNessieRippleMove[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
constexpr uint32_t kNessiePeriodMs = 200;
constexpr int32_t kNessieSplash = 681;
constexpr int32_t kNessieWake = 682;
// Shared by UpdateEffects and RenderFeet, so the body and new particles are held back under the
// same conditions.
constexpr HideTerms kNessieHidden = kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt;

}  // namespace

CardboardNessieRenderObject::CardboardNessieRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10688)
{
    m_standCells = CellList(kNessieStand);
    m_moveCells = CellList(kNessieMove);
    m_rippleStillCells = CellList(kNessieRippleStill);
    m_rippleMoveCells = CellList(kNessieRippleMove);
    Init();
}

// Loads only the sheets. The cell lists are filled in the constructor, so running this again
// leaves them alone.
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
    // Two bursts start at the same point and aim 16 units to either side. The latch is set even if
    // neither could start, so a failed splash is not tried again until the avatar has left the
    // ground.
    if (!d->m_cardboardNessieFlag && d->m_onGround) {
        for (const float side : {16.0f, -16.0f}) {
            if (ParticleEmitter* splash = StartBurst(EmitterOwnerFor(*d), kNessieSplash, d->m_pos, 0.0f))
                splash->m_vars.m_targetPos = {d->m_pos.x + side, d->m_pos.y};
        }
        d->m_cardboardNessieFlag = 1;
    }
    const bool waking = d->m_velocity.x != 0.0f && d->m_onGround;
    // Behind the avatar: 20 units to the right when it faces left, to the left when it faces
    // right.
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
    // The body counts vertical speed as movement, while the ripple below looks at horizontal speed
    // alone.
    const std::vector<ItemCell>& body = d->m_velocity == CL_Vec2<float>{} ? m_standCells : m_moveCells;
    if (const ItemCell* cell = CycledCell(body, now, kNessiePeriodMs)) {
        const float s = facingLeft ? -1.0f : 1.0f;
        const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
        // The leading half comes from the sheet row below the chosen cell, the trailing half from
        // the cell itself. At scale 1 facing right they sit at x + 13 and x - 19, 32 apart; facing
        // left the signs flip.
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
    // Stored before GetParticles(), which is given no record as argument. A null record is stored
    // too, and the other methods then skip their work.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_cardboardNessieId);
}

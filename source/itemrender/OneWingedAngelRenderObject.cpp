/*
 * Draws a chest piece and a single animated wing, and keeps a particle trail going behind a
 * walking wearer. RenderBehind picks one of three frame lists from the wearer's velocity, while
 * UpdateEffects steers the trail separately. The trail's emitter is tracked in the avatar's own
 * m_oneWingedAngelValue, so OnUnequip needs the avatar to stop it.
 */
#include "itemrender/OneWingedAngelRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

namespace {

// The list runs up and back down without repeating its end cells, so the loop has no hitch:
// columns 0 1 2 3 2 1, then 0 again.
constexpr ItemCell kAngelIdle[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {2, 2}, {1, 2}};
constexpr ItemCell kAngelWalk[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {2, 3}, {1, 3}};
constexpr ItemCell kAngelAir[] = {{3, 1}};
constexpr int32_t kAngelTrail = 717;
constexpr int32_t kAngelMaskA = 4260;
constexpr int32_t kAngelMaskB = 4288;
constexpr int32_t kAngelDarkSeat = 1604;
constexpr uint32_t kAngelBlack = 0x000000FF;

// Covers the wing alone. UpdateEffects has its own list of conditions for the trail, so a new
// hiding case may have to be added in both places.
bool WingHidden(const AvatarRenderData& d)
{
    const uint16_t* worn = d.GetClothes(false);
    return IsPlainForm(d) || d.IsSleepingOnListedItem() || worn[kSlotShirt] == kDeviceShirt ||
           worn[kSlotFace] == kAngelMaskA || worn[kSlotFace] == kAngelMaskB;
}

}  // namespace

OneWingedAngelRenderObject::OneWingedAngelRenderObject()
{
    m_idleFrames.assign(std::begin(kAngelIdle), std::end(kAngelIdle));
    m_walkFrames.assign(std::begin(kAngelWalk), std::end(kAngelWalk));
    m_airFrames.assign(std::begin(kAngelAir), std::end(kAngelAir));
    Init();
}

void OneWingedAngelRenderObject::Init()
{
    // The base is built without arguments here, so the item id and slot are set by hand.
    m_itemId = 10748;
    m_clothingSlot = kSlotChest;
    m_pSurface = LoadItemSheet("game/gd_snpw.hxtex");
    m_chestSurface = LoadItemSheet("game/player_chestitem2.hxtex");
}

void OneWingedAngelRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool, bool)
{
    if (m_pAvatarRenderData)
        DrawItemCell(*this, m_chestSurface, m_chestCell, {x, y},
                     {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void OneWingedAngelRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || WingHidden(*d) || tint != 0)
        return;
    const bool left = d->m_facingLeft != 0;
    const float side = left ? 1.0f : -1.0f;
    CL_Vec2<float> base{x, y};
    CL_Vec2<float> offset{32.0f * side, 40.0f};
    uint32_t color = ItemColor::kWhite;
    if (d->m_isSeated) {
        base = d->GetSeatPosition();
        // Seated, the offset counts from the seat and is uneven: 32 - 8 = 24 when facing left, -32
        // - 8 + 2 = -38 when facing right.
        offset = {32.0f * side - 8.0f + (left ? 0.0f : 2.0f), 16.0f};
        const Tile* seat = d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
        if (seat && seat->GetVisibleForeground() == kAngelDarkSeat)
            color = kAngelBlack;
    }
    const std::vector<CL_Vec2<int32_t>>* list = &m_idleFrames;
    uint32_t period = 200;
    // Vertical speed is tested first, so a wearer who moves sideways in a jump shows the air cell.
    // Walking halves the period: its six cells take 600 ms, the idle ones 1.2 s.
    if (d->m_velocity.y != 0.0f) {
        list = &m_airFrames;
    } else if (d->m_velocity.x != 0.0f) {
        list = &m_walkFrames;
        period = 100;
    }
    const ItemCell* cell = CycledCell(*list, ItemClock::Now(), period);
    if (!cell)
        return;
    DrawItemCell(*this, m_pSurface, *cell, base + offset * m_scale,
                 {.size = m_scale, .color = color, .mirror = left});
}

void OneWingedAngelRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                               bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || IsPlainForm(*d) || d->m_isSeated || d->IsSleepingOnListedItem() ||
        d->GetClothes(false)[kSlotShirt] == kDeviceShirt)
        return;
    const CL_Vec2<float> offset{d->m_facingLeft ? 16.0f : -16.0f, -14.0f};
    // The trail runs only while there is horizontal speed, and its offset is on the wing's side,
    // opposite to the facing.
    ParticleEmitter* trail = UpdateFollowEmitter(*d, EmitterOwnerFor(*d), kAngelTrail, d->m_oneWingedAngelValue,
                                                 d->m_velocity.x != 0.0f, offset);
    if (!trail)
        return;
    // Drawn again every frame: the feathers come unevenly.
    trail->m_vars.m_interval = RandomRangeFloat(0.05f, 0.3f);
    // A draw of 8 or more gives two particles, anything lower gives one.
    trail->m_vars.m_particlesPerBurst = RandomRangeInt(0, 11) >= 8 ? 2 : 1;
}

void OneWingedAngelRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // Two emitters can be running: the object's own and the tracked trail.
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_oneWingedAngelValue);
}

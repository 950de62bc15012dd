/*
 * Draws a ridden jet ski in the feet slot, in the order legs, hull, bow spray and wake.
 * UpdateEffects binds the avatar that the other methods read, and runs a particle spray while the
 * ski moves sideways. RenderFeet works out one base offset from the outfit, derives the position
 * of each part from it, and passes the bow point through SnapToWater, which consults the world's
 * tile map.
 */
#include "itemrender/JetSkiChariotRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "items/ItemInfoManager.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

// Pants that carry the avatar themselves.
constexpr uint16_t kChariotHorsePants = 6294;
constexpr uint16_t kTallPants = 3464;
constexpr uint16_t kJetSkiItem = 10390;
constexpr uint16_t kJetSkiRaisedChest = 6064;
constexpr float kJetSkiSprayTurn = 10.0f;
constexpr float kJetSkiHullTilt = 3.0f;
constexpr float kJetSkiWaterDepth = 17.0f;
constexpr int kJetSkiWaterSteps = 3;
constexpr ItemCell kJetSkiLegCells[] = {{0, 0}, {0, 1}};
constexpr ItemCell kJetSkiHullCells[] = {{7, 0}, {7, 1}};
constexpr ItemCell kJetSkiSprayCell{12, 5};
constexpr ItemCell kJetSkiWakeCell{11, 2};

// Collision types 0 and 5 both count as open, so SnapToWater accepts a point inside either.
bool IsChariotSolidTile(const Tile& tile) { return tile.m_collisionType != 0 && tile.m_collisionType != 5; }
uint16_t ChariotShown(const AvatarRenderData& d, ClothingSlot slot) { return d.GetClothes(true)[slot]; }

}  // namespace

JetSkiChariotRenderObject::JetSkiChariotRenderObject()
{
    m_blendMode = 2;
    Init();
}

void JetSkiChariotRenderObject::Init()
{
    m_itemId = kJetSkiItem;
    m_clothingSlot = kSlotFeet;
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/player_feet14.hxtex");
    m_pSprayA = LoadItemSheet("game/particles6.hxtex");
    m_pSprayB = LoadItemSheet("game/particles4.hxtex");
    m_pLegsSurface = LoadItemSheet("game/player_feet.hxtex");
    m_pExtraLegSurface = LoadItemSheet("game/player_extraleg.hxtex");
}

bool JetSkiChariotRenderObject::IsCustomAnimationVisible()
{
    // Without a bound avatar the answer is false, so the callers need no separate test for it.
    return m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData);
}

void JetSkiChariotRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Must come before the riding test, because IsCustomAnimationVisible reads this member.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& spray = GetParticles();
    const bool riding = IsCustomAnimationVisible() && ChariotShown(*d, kSlotFeet) == kJetSkiItem &&
                        (d->m_legsExtended || d->m_onGround) && d->m_velocity.x != 0.0f;
    if (!riding) {
        // The emitter is stopped only if it is running this spray; one running another effect is
        // left alone.
        if (IsRunningEffect(spray, kSprayEffect))
            StopEmitter(spray);
        return;
    }
    EnsureEmitter(spray, kSprayEffect, d->m_pos + d->m_renderOffset, 0.0f);
    // Facing left gives 100 and facing right 80. Both values are written on each update, so a
    // running spray follows a turn or a change of scale.
    spray.m_vars.m_value = 90.0f + (d->m_facingLeft ? kJetSkiSprayTurn : -kJetSkiSprayTurn);
    spray.m_vars.m_scale = d->m_scale;
}

void JetSkiChariotRenderObject::SnapToWater(CL_Vec2<float>& point) const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!d || !map)
        return;
    const float depth = kJetSkiWaterDepth * m_scale.y;
    // The probe lies one depth below the point. If its tile is open at once, the point comes back
    // unchanged.
    CL_Vec2<float> probe{point.x, point.y + depth};
    for (int step = 0; step < kJetSkiWaterSteps; ++step) {
        const Tile* tile = map->GetTileAtPixel(probe);
        if (!tile || !IsChariotSolidTile(*tile)) {
            point = {probe.x, probe.y - depth};
            return;
        }
        // While falling, the probe moves to 17 above the solid tile's centre and is tested again.
        // At scale 1, a point at y 100 probes 117; a solid tile centred at 112 moves the probe to
        // 95, and if that is open the point becomes 78. When not falling, the probe stays put and
        // the remaining steps meet the same tile. If no step finds an open tile, the point is not
        // changed.
        if (d->m_velocity.y > 0.0f)
            probe.y = tile->GetCenterPos().y - kJetSkiWaterDepth;
    }
}

void JetSkiChariotRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t skin, uint32_t clothes,
                                           bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    const uint16_t pants = ChariotShown(*d, kSlotPants);
    // With no render offset, o.y ends at -8 with the raised chest, at -16 for an avatar without
    // m_pNetAvatar, and at -12 otherwise. The chest is tested first and wins when both apply.
    CL_Vec2<float> o{d->m_renderOffset.x, d->m_renderOffset.y - 12.0f};
    if (ChariotShown(*d, kSlotChest) == kJetSkiRaisedChest)
        o.y += 4.0f;
    else if (!d->m_pNetAvatar)
        o.y -= 4.0f;
    const CL_Vec2<float> at{x, y};
    const CL_Vec2<float> one{1.0f, 1.0f};
    CL_Vec2<float> ski = o + CL_Vec2<float>{1.0f, 0.0f};
    // These two pants replace the leg cells, so no legs are drawn with them and only the hull
    // shifts to fit.
    if (pants == kChariotHorsePants) {
        ski = o + CL_Vec2<float>{-2.0f, 6.0f};
    } else if (pants == kTallPants) {
        ski = o + CL_Vec2<float>{-2.0f, 0.0f};
    } else {
        for (const ItemCell& leg : kJetSkiLegCells)
            DrawFrame(m_pLegsSurface, at, leg, o, 1.0f, skin, 0.0f, one, 1, false, false);
    }
    for (const ItemCell& hull : kJetSkiHullCells)
        DrawFrame(m_pSurface, at, hull, ski, 1.0f, clothes, 0.0f, one, 1, false, false);

    // The spray at the bow, tilted with the hull; in the air the bow dips with the avatar's lean.
    const CL_Vec2<float> bow{o.x + 48.0f, o.y};
    float tilt = facingLeft ? -kJetSkiHullTilt : kJetSkiHullTilt;
    float dip = 0.0f;
    // With a dip of 6 over a reach of 48 the lean is about 7.1 degrees. Facing right, the tilt
    // becomes 10.1 for a downward dip and -4.1 for an upward one; facing left gives the same
    // values with the sign reversed. The tilt is applied to the wake drawn last.
    if (!(d->m_onGround && d->m_velocity.y == 0.0f)) {
        dip = d->m_verticalLean * 3.0f * m_scale.y;
        const float reach = bow.x * m_scale.x;
        float lean = std::atan2(std::abs(dip), std::abs(reach)) * 180.0f / 3.14159265f;
        lean = facingLeft ? lean : -lean;
        tilt += dip > 0.0f ? -lean : lean;
    }
    CL_Vec2<float> spray{x + (facingLeft ? -bow.x : bow.x) * m_scale.x, y + dip + bow.y * m_scale.y};
    if (pants == kChariotHorsePants)
        spray.y += 3.0f * m_scale.y;
    // The snap comes after the shift for the pants, so the tile test uses the final height. The
    // result is a finished position, hence the empty offset in the draw.
    SnapToWater(spray);
    DrawFrame(m_pSprayA, spray, kJetSkiSprayCell, {}, 1.0f, clothes, 0.0f, one, 1, false, false);

    // The wake trails from the stern; its offset scales with the pass alone, not with its stretch.
    const CL_Vec2<float> stretch{1.4f, 0.125f};
    CL_Vec2<float> wake{o.x + 12.0f, o.y + 2.0f};
    if (pants == kChariotHorsePants)
        wake.y += 3.0f;
    // Dividing by the stretch cancels it: 12 / 1.4 is about 8.57 and 2 / 0.125 is 16, which the
    // stretch turns back into 12 and 2.
    DrawFrame(m_pSprayB, at, kJetSkiWakeCell, {wake.x / stretch.x, wake.y / stretch.y}, 1.0f, clothes, tilt, stretch,
              facingLeft ? 8 : 6, false, false);
}

/*
 * Draws a blimp pet and a matching hand item whose lights fade in and out together. Update runs
 * one light timer per avatar, and LightValue turns it into an opacity that DrawBlimp and
 * RenderHandItem both use, which keeps the two in step. RenderPet draws the blimp once, or twice
 * with the twin hat.
 */
#include "itemrender/TurtleBlimpRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"

namespace {

// Pairs of seconds and opacity: the lights come up between 0.5 and 1.0, stay full until 2.0 and
// are out at 2.5, where the cycle ends.
constexpr KeyframeKey kBlimpLightKeys[] = {{0.5f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {2.5f, 0.0f}};
constexpr float kBlimpCycleSeconds = 2.5f;
// The order matters to RenderHandItem: the first cell is the item, the second its lights.
constexpr ItemCell kBlimpHandCells[] = {{17, 1}, {18, 1}};
constexpr ItemCell kBlimpBodyCell{0, 0};
constexpr ItemCell kBlimpLightsCell{1, 0};
constexpr ItemCell kBlimpFlashCell{23, 5};
constexpr uint32_t kBlimpShotPunch = 206;
// The shot flash shows only this long after a punch started.
constexpr uint32_t kBlimpFlashMs = 100;
constexpr uint16_t kBlimpTwinHat = 7390;

}  // namespace

// Init is not called here; it must run before the first draw, since it sets the light curve, the
// hand cells and the flash sheet.
TurtleBlimpRenderObject::TurtleBlimpRenderObject() : GenericAvatarRenderObject(kSlotHand, 10998) {}

std::shared_ptr<TurtleBlimpRenderObject::State> TurtleBlimpRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void TurtleBlimpRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_lightCurve = KeyframeCurve({std::begin(kBlimpLightKeys), std::end(kBlimpLightKeys)}, false);
    m_frames.assign(std::begin(kBlimpHandCells), std::end(kBlimpHandCells));
    m_pFxSurface9 = LoadItemSheet("game/particles9.hxtex");
}

void TurtleBlimpRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& s = *GetState(d);
    // The timer restarts at exactly 0 and drops the excess, so 2.51 becomes 0 and not 0.01.
    s.m_lightTimer += ItemClock::DeltaSeconds();
    if (s.m_lightTimer > kBlimpCycleSeconds)
        s.m_lightTimer = 0.0f;
}

// `d` must not be null.
float TurtleBlimpRenderObject::LightValue(AvatarRenderData* d) const
{
    return EvaluateKeyframeCurve(m_lightCurve, GetState(d)->m_lightTimer, false);
}

void TurtleBlimpRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || IsPlainForm(*d))
        return;
    const CL_Vec2<float> home = pet->m_pos;
    DrawBlimp(*d, *pet, home);
    if (d->GetClothes(false)[kSlotHat] != kBlimpTwinHat)
        return;
    const CL_Vec2<float> follow = d->SmoothFollowPoint(d->OffsetAlongFacing(home));
    // Done before the second blimp is drawn, because DrawBlimp takes the flash position from the
    // pet itself and not from `at`.
    d->SetPetDrawPosition(follow);
    DrawBlimp(*d, *pet, follow);
}

void TurtleBlimpRenderObject::DrawBlimp(AvatarRenderData& d, PetRenderData& pet, CL_Vec2<float> at)
{
    // A pet without an item has no sheet, and nothing is drawn, not even the flash.
    SurfaceAnim* sheet = pet.m_itemId != 0 ? pet.GetSurface() : nullptr;
    if (!sheet)
        return;
    const uint32_t c = pet.m_color;
    const bool mirror = pet.m_facingLeft != 0;
    const float rotation = pet.m_rotation;
    // The count must be above zero, so a small punch time alone does not show a flash before the
    // first punch.
    if (d.m_punchEffectId == kBlimpShotPunch && d.m_punchTime < kBlimpFlashMs && d.m_punchCount > 0) {
        CL_Vec2<float> a = pet.GetAnimatedPos();
        // Gives 14 pixels to the right of the pet, or 14 - 28 = -14 to the left when mirrored.
        a.x -= 28.0f * (mirror ? 1.0f : 0.0f) - 14.0f;
        DrawItemCell(*this, m_pFxSurface9, kBlimpFlashCell, a,
                     {.alignment = 1, .color = c, .rotation = rotation, .mirror = mirror});
    }
    const CL_Vec2<float> body{at.x, at.y + pet.m_yOffset};
    // Drawn after the flash, so the body covers the part of it that overlaps.
    DrawItemCell(*this, sheet, kBlimpBodyCell, body, {.color = c, .rotation = rotation, .mirror = mirror});
    // Same place and rotation as the body, with only the alpha scaled, so the lights fade on top
    // of it.
    DrawItemCell(*this, sheet, kBlimpLightsCell, body,
                 {.color = ItemColor::WithAlphaShare(c, LightValue(&d)), .rotation = rotation, .mirror = mirror});
}

void TurtleBlimpRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                             uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // m_frame is still 1 from the previous draw, so without this reset the base class would draw
    // the lights cell as the item.
    m_frame = 0;
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    m_frame = 1;
    // The base call handles an invisible avatar by itself; the light overlay is drawn here and
    // needs its own test.
    if (!d->IsInvisible())
        DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft,
                       ItemColor::WithAlphaShare(ItemColor::OrWhite(tint), LightValue(d)), 5);
}

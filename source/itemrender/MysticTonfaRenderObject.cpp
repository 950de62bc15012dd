/*
 * Switches a hand weapon between an item drawn in the avatar's hand and a full-body sprite that
 * replaces the avatar. Init looks up the row of constants by item id and builds the four parts
 * from it; an unknown id leaves them null. Update compares the avatar's flags with the per-avatar
 * State and records a transition there, which the render methods read to suppress drawing and
 * UpdateEffects reads to start the emitters. OnPunch starts the punch emitter and stores its
 * handle in the same State, from which HandlePunchEffect keeps moving it.
 */
#include "itemrender/MysticTonfaRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

// One character of the set: everything its four parts answer.
struct MysticTonfaCharacter {
    // Fixed holds one frame period; Splinter lets GetFramePeriodMS choose it from the animation
    // state and speed.
    enum class FrameRate { Fixed, Splinter };
    // Fixed uses itemOffset as it stands; Swing ignores that field and derives the offset from the
    // arm angle.
    enum class ItemOffset { Fixed, Swing };

    int32_t itemId;
    // Its rows of the sprite sheet: R (standing, walking, jumping) and R + 1 (punching).
    int32_t sheetRow;
    FrameRate frameRate;
    // Share of the transition, counted from its start, in which the avatar is hidden: 0.8 of 1000
    // ms is 800 ms, 0.1 is 100 ms.
    float hiddenFraction;
    ItemCell handCell;
    ItemCell backHandCell;
    ItemOffset itemOffsetKind;
    CL_Vec2<float> itemOffset;
    // In degrees; replaces the arm angle handed to RenderHandItem while render mode 5 is active.
    float displayAngle;
    float displayBackAngle;
    // The staff: bobbing, turned towards the punch, held in its own pose, under the arm, and its
    // punch leaving from its tip.
    bool staff;
    // Paired by index with respawnDelays, so both arrays must keep the same length and order.
    std::array<int32_t, 3> respawnTypes;
    std::array<float, 3> respawnDelays;
    int32_t punchEffectId;
    int32_t punchEffectType;
    // The sprite's fist, x towards the facing.
    CL_Vec2<float> transformedOffset;
    // When false, StartPunch and UpdatePunchEffect return at once and punchEffectType goes unused,
    // as in the row of item 10956 with its type 0.
    bool punchStarts;
    // Both arms strike.
    bool bothArms;
    bool drawWhenSuppressed;
};

namespace {

using Character = MysticTonfaCharacter;
using Rate = MysticTonfaCharacter::FrameRate;
using Offset = MysticTonfaCharacter::ItemOffset;

constexpr ItemCell kTonfaNoCell{-1, -1};
constexpr std::array<float, 3> kTonfaRespawnDelays{0.0f, 0.66f, 0.66f};

// The parts keep references to these rows instead of copies, so the table needs its static
// storage. sheetRow goes up in twos because the punch cells sit one row below the others.
constexpr MysticTonfaCharacter kMysticTonfaCharacters[] = {
    {10952, 0, Rate::Fixed, 0.8f, {11, 1}, kTonfaNoCell, Offset::Fixed, {1.0f, 1.5f}, -45.0f, 0.0f, false,
     {774, 775, 1002}, kTonfaRespawnDelays, 207, 1005, {29.0f, -5.0f}, true, false, false},
    {10954, 2, Rate::Fixed, 0.8f, {11, 2}, kTonfaNoCell, Offset::Swing, {}, -45.0f, 0.0f, false,
     {816, 817, 1008}, kTonfaRespawnDelays, 215, 1001, {18.0f, -2.0f}, true, false, false},
    {10956, 4, Rate::Fixed, 0.8f, {14, 2}, kTonfaNoCell, Offset::Fixed, {1.0f, 1.5f}, -45.0f, 0.0f, false,
     {803, 804, 800}, kTonfaRespawnDelays, 213, 0, {0.0f, 0.0f}, false, false, false},
    {10958, 6, Rate::Fixed, 0.8f, {14, 8}, kTonfaNoCell, Offset::Fixed, {8.0f, 0.0f}, 0.0f, 0.0f, true,
     {810, 811, 1010}, kTonfaRespawnDelays, 214, 806, {27.0f, 0.0f}, true, false, true},
    {10960, 8, Rate::Splinter, 0.1f, {13, 3}, {14, 3}, Offset::Fixed, {1.0f, -1.5f}, -45.0f, -45.0f, false,
     {822, 1003, 1009}, kTonfaRespawnDelays, 212, 1004, {28.0f, -8.0f}, true, true, false},
};

constexpr const char* kTonfaSpriteSheet = "game/nk_trut.hxtex";
constexpr uint32_t kTonfaTransformedBit = 0x40000;
constexpr int32_t kTonfaFigureRenderMode = 5;
constexpr uint32_t kTonfaReplacesAvatar = kWornFlagReplacesAvatar;
constexpr uint32_t kTonfaAnimateBits = kGenericAnimateFrames | 0x20000;
constexpr uint32_t kTonfaHiddenWornBits = kWornFlagNoShadow | kWornFlagNoHead;
constexpr uint32_t kTonfaInvisible = 0xFFFFFF00;
constexpr uint32_t kTonfaNoOverride = 0xFFFFFFFF;
constexpr uint32_t kTonfaSuppressedColor = 0x2DD96FFF;
constexpr int32_t kTonfaTransitionMs = 1000;
constexpr uint8_t kTonfaPunchState = 4;
constexpr uint8_t kTonfaDyingState = 6;

// Six passes over six columns, 36 cells in all. Column 6 stands in for 1 in the second and fifth
// pass, and 7 for 3 in the third and fifth, so the small variations recur less often than the
// basic loop.
constexpr int32_t kTonfaIdleColumns[] = {0, 1, 2, 3, 4, 5, 0, 6, 2, 3, 4, 5, 0, 1, 2, 7, 4, 5,
                                         0, 1, 2, 3, 4, 5, 0, 6, 2, 7, 4, 5, 0, 1, 2, 3, 4, 5};
constexpr int32_t kTonfaWalkColumns[] = {8, 9, 10, 11, 12, 13, 11};
constexpr int32_t kTonfaPunchColumns[] = {0, 1, 0, 2};
constexpr int32_t kTonfaJumpUpColumn = 14;
constexpr int32_t kTonfaJumpDownColumn = 15;
constexpr int32_t kTonfaFixedFrameMs = 100;

template <size_t N>
std::vector<ItemCell> TonfaRow(const int32_t (&columns)[N], int32_t row)
{
    std::vector<ItemCell> cells;
    for (const int32_t column : columns)
        cells.push_back({column, row});
    return cells;
}

bool TonfaSpecialsOff(const AvatarRenderData& d) { return IsPlainForm(d); }

float TonfaSide(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }

// The avatar's point the punch origins are measured from: the seat point while seated on a tile,
// else its position lowered by the body's offset and a few feet and pants items.
CL_Vec2<float> GetPunchBodyAnchor(AvatarRenderData& d)
{
    if (d.m_isSeated && d.m_pNetAvatar && GetTileUnderAvatar(*d.m_pNetAvatar) != nullptr)
        return DefaultAnchorPosition(d);
    CL_Vec2<float> anchor = d.m_pos;
    float drop = d.GetBodyYOffset(true);
    const uint16_t* clothes = d.GetClothes(true);
    if (clothes[kSlotFeet] == 7384 && clothes[kSlotPants] != 3464)
        drop -= 6.0f;
    else if (clothes[kSlotPants] == 6294 && !d.IsRidingFeetItem())
        drop -= 3.0f * d.m_scale.y;
    anchor.y += drop * d.m_scale.y;
    return anchor;
}

// The staff turned from the front arm, and 15 degrees more towards a steep punch target.
float GetStaffAngleOffset(const AvatarRenderData& d)
{
    // With the front arm at 10 degrees, the angle UpdateArms sets, the result is -10. In a punch,
    // a target angle of 40 makes it 5 and one of -40 makes it -25, while 5 or 170 is close enough
    // to horizontal, on either side, to leave -10.
    float a = -d.m_frontArmAngle;
    if (d.m_animState == kTonfaPunchState) {
        const float b = AngleBetweenPointsDeg(d.m_targetPos, d.GetHandPosition(true, 0.0f));
        if (std::fabs(b) > 15.0f && std::fabs(b) < 165.0f)
            a += b > 0.0f ? 15.0f : -15.0f;
    }
    return a;
}

}  // namespace

// --- Transformation ---

int32_t MysticTonfaRenderObject::TransformationImpl::GetDurationMS() const { return kTonfaTransitionMs; }

float MysticTonfaRenderObject::TransformationImpl::GetHiddenFraction() const { return m_character.hiddenFraction; }

std::vector<ItemCell> MysticTonfaRenderObject::TransformationImpl::GetIdleFrames() const
{
    return TonfaRow(kTonfaIdleColumns, m_character.sheetRow);
}

std::vector<ItemCell> MysticTonfaRenderObject::TransformationImpl::GetWalkFrames() const
{
    return TonfaRow(kTonfaWalkColumns, m_character.sheetRow);
}

// The punch row follows the character's main row: sheetRow 8 reads its punch cells from row 9.
std::vector<ItemCell> MysticTonfaRenderObject::TransformationImpl::GetPunchFrames() const
{
    return TonfaRow(kTonfaPunchColumns, m_character.sheetRow + 1);
}

std::vector<ItemCell> MysticTonfaRenderObject::TransformationImpl::GetJumpUpFrames() const
{
    return {{kTonfaJumpUpColumn, m_character.sheetRow}};
}

std::vector<ItemCell> MysticTonfaRenderObject::TransformationImpl::GetJumpDownFrames() const
{
    return {{kTonfaJumpDownColumn, m_character.sheetRow}};
}

int32_t MysticTonfaRenderObject::TransformationImpl::GetFramePeriodMS(const AvatarRenderData* d) const
{
    if (m_character.frameRate == Rate::Fixed || !d)
        return kTonfaFixedFrameMs;
    // Punching or horizontal movement gives the shortest period, and this test comes first so that
    // moving in state 0 yields 50 rather than 200.
    if (d->m_animState == kTonfaPunchState || d->m_velocity.x != 0.0f)
        return 50;
    return d->m_animState == 0 ? 200 : 100;
}

// --- Hand item ---

ItemCell MysticTonfaRenderObject::HandItemImpl::GetHandCell() const { return m_character.handCell; }

ItemCell MysticTonfaRenderObject::HandItemImpl::GetBackHandCell() const { return m_character.backHandCell; }

CL_Vec2<float> MysticTonfaRenderObject::HandItemImpl::GetItemOffset(float angle) const
{
    if (m_character.itemOffsetKind == Offset::Fixed)
        return m_character.itemOffset;
    // The offset runs on a circle of radius 2 around the hand: 0 degrees gives (0, 2) and 90
    // degrees gives (-2, 0). The caller mirrors x for an avatar facing left, so the angle is used
    // here without regard to facing.
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return {-2.0f * std::sin(radians), 2.0f * std::cos(radians)};
}

// The result shifts arm and weapon together, since RenderHandItem adds it to the position both are
// drawn from. Characters without the staff get no shift. With the staff y is -1 at rest, and a
// pulse value of 1 while walking on the ground makes it -2.5.
CL_Vec2<float> MysticTonfaRenderObject::HandItemImpl::GetArmOffset(const AvatarRenderData* d) const
{
    if (!m_character.staff || !d)
        return {};
    const bool specialsOn = !TonfaSpecialsOff(*d);
    const float x = d->m_animState == kTonfaPunchState && specialsOn
                        ? 2.0f * ItemClock::PulseGame(200) + TonfaSide(*d)
                        : 0.0f;
    const float y = d->m_onGround && d->m_velocity.x != 0.0f && specialsOn ? -1.0f - 1.5f * ItemClock::PulseGame(400)
                                                                           : -1.0f;
    return {x, y};
}

float MysticTonfaRenderObject::HandItemImpl::GetItemAngleOffset(const AvatarRenderData* d) const
{
    if (!m_character.staff || !d || TonfaSpecialsOff(*d))
        return 0.0f;
    return GetStaffAngleOffset(*d);
}

float MysticTonfaRenderObject::HandItemImpl::GetDisplayAngle() const { return m_character.displayAngle; }

float MysticTonfaRenderObject::HandItemImpl::GetDisplayBackAngle() const { return m_character.displayBackAngle; }

// Writes into the avatar record, so Update calls it after the base update, which would otherwise
// have the last word on the angles. The front arm angle set here is also what GetStaffAngleOffset
// later cancels out.
void MysticTonfaRenderObject::HandItemImpl::UpdateArms(AvatarRenderData* d) const
{
    if (!m_character.staff || !d || TonfaSpecialsOff(*d) || d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        return;
    d->m_frontArmAngle = 10.0f;
    if (d->m_animState != 5)
        d->m_backArmAngle = -30.0f;
}

bool MysticTonfaRenderObject::HandItemImpl::DrawItemUnderArm() const { return m_character.staff; }

// --- Respawn ---

std::vector<MysticTonfaRenderObject::RespawnEffect> MysticTonfaRenderObject::RespawnImpl::GetRespawnEffects() const
{
    std::vector<RespawnEffect> effects;
    // Makes new handles on each call, so a caller that replaces a stored list gives up its hold on
    // the emitters behind the old one.
    for (size_t i = 0; i < m_character.respawnTypes.size(); ++i)
        effects.push_back({MakeEmitterHandle(m_character.respawnTypes[i]), m_character.respawnDelays[i]});
    return effects;
}

// --- Punch ---

CL_Vec2<float> MysticTonfaRenderObject::PunchImpl::GetPunchOrigin(AvatarRenderData* d) const
{
    if (!d)
        return {};
    const float s = TonfaSide(*d);
    const CL_Vec2<float> scale = d->m_scale;
    const CL_Rect<float>& r = d->m_rect;
    if (m_character.staff) {
        CL_Vec2<float> anchor = GetPunchBodyAnchor(*d);
        anchor.y -= 5.0f * scale.y;
        // GetStaffAngleOffset starts from minus the front arm angle, so adding that angle back
        // leaves only 0, 15 or -15 degrees. Facing left flips the sign to match the mirrored
        // staff.
        const float angle = (GetStaffAngleOffset(*d) + d->m_frontArmAngle) * s;
        // Half the avatar's width plus 4, towards the facing: a rectangle 20 wide at scale 1 puts
        // the tip 14 away from the anchor before it is turned.
        const CL_Vec2<float> tip{anchor.x + ((r.left + r.right) / 2.0f - r.left + 4.0f) * s * scale.x, anchor.y};
        return tip.RotatedAround(anchor, Angle(angle, kAngleDegrees));
    }
    const CL_Vec2<float> anchor = GetPunchBodyAnchor(*d);
    // Reads the front arm angle as it was before this call, so it has to come ahead of the
    // assignment below. A low arm moves the shoulder down by 8.
    const bool armLow = (d->m_isSeated && d->m_facingLeft && d->m_frontArmAngle < -180.0f) ||
                        (!d->m_facingLeft && d->m_frontArmAngle < 180.0f);
    const float y0 = armLow ? anchor.y + 8.0f : anchor.y;
    // The shoulder lies 8 behind the body's centre line and half the scaled height above the
    // anchor: a rectangle 30 high at scale 1 gives 15 above y0.
    const CL_Vec2<float> shoulder{anchor.x - 8.0f * s * scale.x, ((r.top + r.bottom) / 2.0f - r.bottom) * scale.y + y0};
    // The front arm follows the punched tile on every call.
    d->m_frontArmAngle = WrapDegrees(AngleBetweenPointsDeg(d->m_targetPos, shoulder) - 90.0f) * s;
    const CL_Vec2<float> toward = d->m_targetPos - shoulder;
    const float length = toward.Length();
    // A target exactly on the shoulder has no direction; the zero vector avoids a division by zero
    // and leaves the origin at the shoulder.
    const CL_Vec2<float> direction = length > 0.0f ? toward / length : CL_Vec2<float>{};
    return shoulder + direction * 20.0f * scale.y;
}

CL_Vec2<float> MysticTonfaRenderObject::PunchImpl::GetTransformedOffset(int32_t facingSign) const
{
    return {m_character.transformedOffset.x * static_cast<float>(facingSign), m_character.transformedOffset.y};
}

// The vertical middle is measured up from the rectangle's bottom, so a scaled avatar grows from
// its feet. For item 10952 at scale 1, facing left, the offset (29, -5) puts the origin 29 left of
// the centre and 5 above the middle. Unlike GetPunchOrigin it leaves the arms alone.
CL_Vec2<float> MysticTonfaRenderObject::PunchImpl::GetTransformedPunchOrigin(const AvatarRenderData* d) const
{
    if (!d)
        return {};
    const CL_Vec2<float> o = GetTransformedOffset(d->m_facingLeft ? -1 : 1);
    const CL_Rect<float>& r = d->m_rect;
    return {(r.left + r.right) / 2.0f + o.x * d->m_scale.x,
            r.bottom - (r.bottom - r.top) / 2.0f * d->m_scale.y + o.y * d->m_scale.y};
}

int32_t MysticTonfaRenderObject::PunchImpl::GetEffectType() const { return m_character.punchEffectType; }

int32_t MysticTonfaRenderObject::PunchImpl::GetPunchEffectID() const { return m_character.punchEffectId; }

CL_Vec2<float> MysticTonfaRenderObject::PunchImpl::OriginNow(AvatarRenderData* d, bool transformed) const
{
    return transformed ? GetTransformedPunchOrigin(d) : GetPunchOrigin(d);
}

bool MysticTonfaRenderObject::PunchImpl::UpdatePunchEffect(AvatarRenderData* d, EmitterHandle& emitter,
                                                           bool transformed) const
{
    if (!d || !m_character.punchStarts)
        return false;
    // Must run before the back arm is copied below, because GetPunchOrigin turns the front arm to
    // the target as a side effect for the characters without the staff. It also runs when there is
    // no particle manager, so the arm follows the target either way.
    const CL_Vec2<float> origin = OriginNow(d, transformed);
    if (ParticleManager* particles = ItemParticles())
        particles->ApplyEmitterVars(emitter, [origin](ParticleEmitterVars& vars) { vars.m_pos = origin; });
    if (m_character.bothArms)
        d->m_backArmAngle = d->m_frontArmAngle;
    return true;
}

void MysticTonfaRenderObject::PunchImpl::StartPunch(AvatarRenderData* d, EmitterOwner owner, CL_Vec2<float> target,
                                                    bool* handled, EmitterHandle& emitter, bool transformed) const
{
    if (!d || !m_character.punchStarts)
        return;
    d->m_faceFrame = kTonfaPunchState;
    d->m_animTime -= d->m_frameDelta;
    d->PlayWornItemSound(kSlotHand);
    // Set ahead of the particle manager check, so the punch counts as handled even if no emitter
    // can be started.
    if (handled)
        *handled = true;
    const CL_Vec2<float> origin = OriginNow(d, transformed);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // The new handle overwrites the one in the caller's State, so later UpdatePunchEffect calls
    // move the latest punch only.
    emitter = MakeEmitterHandle(GetEffectType());
    particles->StartEmitterForHandle(emitter, owner);
    particles->ApplyEmitterVars(emitter, [origin, target](ParticleEmitterVars& vars) {
        vars.m_pos = origin;
        vars.m_targetPos = target;
    });
}

// --- The object ---

MysticTonfaRenderObject::MysticTonfaRenderObject(int32_t itemId)
    : DefaultReplacementSpriteRenderObject(kSlotHand, itemId)
{
    // A virtual call inside a constructor resolves to this class, so an override in a derived
    // class would not run here. The base constructor has to set the item id first, as the row
    // lookup depends on it.
    Init();
}

// Either all four parts exist or none does. Other methods rely on this when they test one part and
// then use another, as UpdateEffects tests m_pRespawn and reads m_pTransformation.
void MysticTonfaRenderObject::SelectCharacterParts()
{
    m_pPunch.reset();
    m_pHandItem.reset();
    m_pRespawn.reset();
    m_pTransformation.reset();
    const auto row = std::find_if(std::begin(kMysticTonfaCharacters), std::end(kMysticTonfaCharacters),
                                  [this](const Character& c) { return c.itemId == m_itemId; });
    if (row == std::end(kMysticTonfaCharacters))
        return;
    m_pTransformation = std::make_unique<TransformationImpl>(*row);
    m_pRespawn = std::make_unique<RespawnImpl>(*row);
    m_pHandItem = std::make_unique<HandItemImpl>(*row);
    m_pPunch = std::make_unique<PunchImpl>(*row);
    if (row->drawWhenSuppressed)
        m_handLayerAlways = 1;
}

void MysticTonfaRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    SelectCharacterParts();
    if (m_pTransformation) {
        m_idleFrames = m_pTransformation->GetIdleFrames();
        m_idleLoopLength = static_cast<int32_t>(m_idleFrames.size());
        m_walkFrames = m_pTransformation->GetWalkFrames();
        m_walkLoopLength = static_cast<int32_t>(m_walkFrames.size());
        m_punchFrames = m_pTransformation->GetPunchFrames();
        m_punchLoopLength = static_cast<int32_t>(m_punchFrames.size());
        m_jumpUpFrames = m_pTransformation->GetJumpUpFrames();
        m_jumpDownFrames = m_pTransformation->GetJumpDownFrames();
    }
    m_pItemSurface = GetAvatarItemSheet(m_pItemInfo);
    m_pTransformSurface = LoadItemSheet(kTonfaSpriteSheet);
    // Comes last because it copies m_pItemSurface into the active surface, which must be loaded by
    // then.
    SetTransformedMode(false);
}

// Dereferences d without a test, so callers check it first. The state is stored with the avatar
// under the item id, which keeps one avatar's transition apart from another's.
std::shared_ptr<MysticTonfaRenderObject::State> MysticTonfaRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

bool MysticTonfaRenderObject::IsTransformed(const AvatarRenderData* d) const
{
    return d && !GetAvatarHost().IsRenderModeActive(kTonfaFigureRenderMode) &&
           (d->m_stateFlags2 & kTonfaTransformedBit) != 0;
}

// Keeps surface, worn flag and animation flags in step, so both directions have to touch the same
// set. Switching on may be repeated: each Update does so, which refreshes the frame period as the
// avatar starts to walk or punch.
void MysticTonfaRenderObject::SetTransformedMode(bool on)
{
    if (on) {
        m_wornObjectFlags |= kTonfaReplacesAvatar;
        m_flags |= kTonfaAnimateBits;
        m_pSurface = m_pTransformSurface;
        if (m_pTransformation)
            m_framePeriod = static_cast<uint32_t>(m_pTransformation->GetFramePeriodMS(m_pAvatarRenderData));
        return;
    }
    m_pSurface = m_pItemSurface;
    m_wornObjectFlags &= ~kTonfaReplacesAvatar;
    m_flags &= ~kTonfaAnimateBits;
    // The held weapon uses a single cell, so the rest of the sprite's loop is dropped;
    // RenderHandItem fills in the cell itself.
    m_frames.resize(1);
}

void MysticTonfaRenderObject::State::TrackTransformation(const AvatarRenderData* d)
{
    // The exclusive or leaves just the bits that differ: 0x40001 before and 0x1 now gives 0x40000,
    // a change, while a difference in other bits is masked away. Both setting and clearing the bit
    // count.
    const bool changed = ((d->m_stateFlags2 ^ m_lastStateFlags2) & kTonfaTransformedBit) != 0;
    // Recomputed on each call, so the flag lasts only until the next one and UpdateEffects must
    // see it in between.
    m_transitionStarted = changed && !TonfaSpecialsOff(*d);
    if (m_transitionStarted)
        m_transitionStartMS = ItemClock::Now();
    // Stored even while the specials are off, so a change made then is used up and starts no
    // transition later.
    m_lastStateFlags2 = d->m_stateFlags2;
}

bool MysticTonfaRenderObject::State::IsTransitionActive(const TransformationImpl& transformation) const
{
    return ItemClock::Now() - m_transitionStartMS < static_cast<uint32_t>(transformation.GetDurationMS());
}

bool MysticTonfaRenderObject::State::IsTransitionHidden(const AvatarRenderData* d,
                                                        const TransformationImpl& transformation,
                                                        bool transformed) const
{
    // Unsigned subtraction stays right when the tick counter wraps: a start at 0xFFFFFF00 and a
    // tick of 0x100 give 512 ms.
    const uint32_t elapsed = ItemClock::Now() - m_transitionStartMS;
    const float share = static_cast<float>(elapsed) / static_cast<float>(transformation.GetDurationMS());
    // The dying state hides the sprite for as long as it lasts, whatever the elapsed time, but
    // only in the transformed form.
    return share < transformation.GetHiddenFraction() || (transformed && d->m_animState == kTonfaDyingState);
}

void MysticTonfaRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (GetAvatarHost().IsRenderModeActive(kTonfaFigureRenderMode) || !m_pTransformation) {
        SetTransformedMode(false);
        m_fixedColorIsTint = 0;
        m_fixedColor = kTonfaNoOverride;
        return;
    }
    // The returned pointer is a temporary, so this reference depends on the avatar record holding
    // the state for the rest of the method.
    State& state = *GetState(d);
    // Drawing under a render mode must not use up a change of the bit; it stays pending for the
    // next ordinary update.
    if (!m_pAvatarRenderer || !m_pAvatarRenderer->IsAnyRenderModeActive())
        state.TrackTransformation(d);
    const bool transformed = IsTransformed(d);
    // Done before the base update so that it runs with the right surface, flags and frame period
    // for this frame.
    SetTransformedMode(transformed);
    if (transformed) {
        DefaultReplacementSpriteRenderObject::Update();
    } else {
        GenericAvatarRenderObject::Update();
        m_pHandItem->UpdateArms(d);
    }
    const bool hidden = state.IsTransitionHidden(d, *m_pTransformation, transformed);
    m_fixedColorIsTint = hidden ? 1 : 0;
    m_fixedColor = hidden ? kTonfaInvisible : kTonfaNoOverride;
    // Set or cleared on each pass that gets this far, so shadow and head come back once the hidden
    // share is over.
    if (hidden)
        d->m_wornObjectFlags |= kTonfaHiddenWornBits;
    else
        d->m_wornObjectFlags &= ~kTonfaHiddenWornBits;
}

void MysticTonfaRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pTransformation || !IsTransformed(d))
        return;
    // Passes true because the early return has already ruled out the untransformed case, which
    // lets the dying state hide the sprite here as well.
    const bool hidden = GetState(d)->IsTransitionHidden(d, *m_pTransformation, true);
    DefaultReplacementSpriteRenderObject::RenderBehind(x, y, hidden ? kTonfaInvisible : tint);
}

void MysticTonfaRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                             uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The weapon stays away for the whole transition, longer than the avatar is hidden: with a
    // fraction of 0.8 the avatar is back after 800 ms, the weapon after 1000. The front arm is
    // drawn here too, so it is skipped along with it.
    if (!d || !m_pHandItem || IsTransformed(d) || GetState(d)->IsTransitionActive(*m_pTransformation))
        return;
    m_frames.assign(1, m_pHandItem->GetHandCell());
    m_frame = 0;
    const float angleOffset = m_pHandItem->GetItemAngleOffset(d);
    const CL_Vec2<float> arm = m_pHandItem->GetArmOffset(d);
    x += arm.x;
    y += arm.y;
    // Has to precede GetItemOffset below, which for the swinging offset works from the final
    // angle.
    if (GetAvatarHost().IsRenderModeActive(kTonfaFigureRenderMode))
        angle = m_pHandItem->GetDisplayAngle();
    CL_Vec2<float> offset;
    // In the plain form the weapon keeps a zero offset, and a tint of 0 is replaced for sleeve and
    // weapon alike; any other tint passes through unchanged.
    if (TonfaSpecialsOff(*d)) {
        if (tint == 0)
            clothes = tint = kTonfaSuppressedColor;
    } else {
        offset = m_pHandItem->GetItemOffset(angle);
        if (facingLeft)
            offset.x = -offset.x;
    }
    // The draw order decides what covers what: drawn first, the staff ends up beneath the arm,
    // while the other weapons lie over it.
    if (m_pHandItem->DrawItemUnderArm()) {
        DrawArmForItem(x + offset.x, y + offset.y, angle + angleOffset, item, facingLeft, tint, 5);
        DrawArm(x, y, angle, skin, clothes, facingLeft);
    } else {
        DrawArm(x, y, angle, skin, clothes, facingLeft);
        DrawArmForItem(x + offset.x, y + offset.y, angle + angleOffset, item, facingLeft, tint, 5);
    }
}

void MysticTonfaRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                 float angle, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pHandItem || IsTransformed(d) || GetState(d)->IsTransitionActive(*m_pTransformation))
        return;
    if (GetAvatarHost().IsRenderModeActive(kTonfaFigureRenderMode))
        angle = m_pHandItem->GetDisplayBackAngle();
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
    const ItemCell cell = m_pHandItem->GetBackHandCell();
    // Checked after the base call, so the back arm pass still happens for the characters with an
    // empty back hand.
    if (cell == kTonfaNoCell)
        return;
    // Used as a number to mirror the geometry: at scale 1 the weapon sits at x + 8 facing right
    // and x + 8 - 16 = x - 8 facing left, with the rotation negated.
    const float f = facingLeft ? 1.0f : 0.0f;
    DrawItemCell(*this, m_pItemSurface, cell,
                 {x + 8.0f * m_scale.x - 16.0f * m_scale.x * f, y - 14.0f * m_scale.y},
                 {.size = m_scale,
                  .alignment = 5,
                  .color = clothes,
                  .rotation = (1.0f - 2.0f * f) * angle,
                  .pivot = {0.0f, 1.0f},
                  .mirror = facingLeft});
}

void MysticTonfaRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || !m_pRespawn)
        return;
    State& state = *GetState(d);
    if (state.m_respawnEffects.empty())
        state.m_respawnEffects = m_pRespawn->GetRespawnEffects();
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const CL_Vec2<float> centre = d->m_rect.GetCenter();
    const float duration = static_cast<float>(m_pTransformation->GetDurationMS()) / 1000.0f;
    for (RespawnEffect& effect : state.m_respawnEffects) {
        // Emitters start only on the pass after a transition was recorded. The delay is in
        // seconds: 0.66 of the one-second transition holds the second and third effect back by
        // 0.66 s.
        if (state.m_transitionStarted) {
            particles->StartEmitterForHandle(effect.handle, EmitterOwnerFor(*d));
            const float delay = duration * effect.delayFactor;
            particles->ApplyEmitterVars(effect.handle, [delay](ParticleEmitterVars& vars) { vars.m_startDelay = delay; });
        }
        particles->ApplyEmitterVars(effect.handle, MakeAvatarEmitterBinding(*d, {0.0f, 0.0f}));
        // Applied after the avatar binding so that the rectangle's centre is the position that
        // stands.
        particles->ApplyEmitterVars(effect.handle, [centre](ParticleEmitterVars& vars) { vars.m_pos = centre; });
    }
}

bool MysticTonfaRenderObject::OnEquipNewItem(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d || !m_pRespawn)
        return false;
    State& state = *GetState(d);
    state.m_transitionStartMS = 0;
    // With the remembered flags at zero, an avatar that already carries the transformation bit
    // shows up as changed in the next TrackTransformation and goes through the transition.
    state.m_lastStateFlags2 = 0;
    state.m_respawnEffects = m_pRespawn->GetRespawnEffects();
    return false;
}

void MysticTonfaRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& state = *GetState(d);
    state.m_transitionStartMS = 0;
    state.m_lastStateFlags2 = 0;
    // Reuses the unequip path to switch off emitters still held in the state; the handles
    // themselves are kept.
    OnUnequip(d);
}

void MysticTonfaRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    for (RespawnEffect& effect : GetState(d)->m_respawnEffects)
        particles->SetEmitterActive(effect.handle, false, d->m_pos);
}

void MysticTonfaRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d || !IsTransformed(d))
        return;
    State& state = *GetState(d);
    // The bit has not changed on a respawn, so the transition is begun by hand. The next
    // TrackTransformation clears this flag again, so UpdateEffects has to run before it for the
    // particles to start; the start time keeps the hiding going regardless.
    state.m_transitionStarted = true;
    state.m_transitionStartMS = ItemClock::Now();
}

void MysticTonfaRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float> target, CL_Rect<float>,
                                      uint32_t punchEffect, bool& handled)
{
    // Punches with another effect id leave handled as it was, so they remain open to other
    // handling.
    if (!d || !m_pPunch || static_cast<int32_t>(punchEffect) != m_pPunch->GetPunchEffectID())
        return;
    m_pAvatarRenderData = d;
    State& state = *GetState(d);
    m_pPunch->StartPunch(d, EmitterOwnerFor(*d), target, &handled, state.m_punchEmitter, IsTransformed(d));
}

// Returns true only when the id matches and the character's punch starts an effect; the emitter it
// moves is the one OnPunch stored for this avatar.
bool MysticTonfaRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t)
{
    if (!d || !m_pPunch || punchEffect != m_pPunch->GetPunchEffectID())
        return false;
    m_pAvatarRenderData = d;
    State& state = *GetState(d);
    return m_pPunch->UpdatePunchEffect(d, state.m_punchEmitter, IsTransformed(d));
}

void MysticTonfaRenderObject::SetFrames(std::string_view text)
{
    // Without a served avatar yet the text is read as the weapon's plain cells.
    if (IsTransformed(m_pAvatarRenderData))
        DefaultReplacementSpriteRenderObject::SetFrames(text);
    else
        GenericAvatarRenderObject::SetFrames(text);
}

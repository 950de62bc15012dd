// The per-frame half of a punch: the effect this frame animates, the neck items' shot, one pose row
// per effect (face, back arm, front arm, extras, when the punch ends) and, for the plain punch, the
// worn objects' offer and the arm that stretches to the target and shrinks back.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchFrameMath.h"
#include "avatar/TSEDRenderObject.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Vec = CL_Vec2<float>;

// How one arm moves in a frame: stay as it is, approach a target at a limited speed, turn without
// a target, or jump straight to a value.
enum class ArmMove : uint8_t { Keep, Turn, Spin, Set };

// Angles are in degrees and rates in degrees per second, since ApplyArmStep multiplies them by the
// frame time. Spin ignores the target, Set ignores the rate and Keep ignores both.
struct ArmStep {
    ArmMove move = ArmMove::Keep;
    float target = 0;
    float rate = 0;
};

constexpr ArmStep Keep() { return {}; }
constexpr ArmStep Turn(float target, float rate) { return {ArmMove::Turn, target, rate}; }
constexpr ArmStep Spin(float rate) { return {ArmMove::Spin, 0, rate}; }
constexpr ArmStep Set(float value) { return {ArmMove::Set, value, 0}; }

// One pose row: the ids it animates, the face (-1 unchanged), the two arm moves (the front first
// where said) and the punch length; `pose` replaces the arm moves where the row computes them.
struct PunchPoseRow {
    std::vector<uint16_t> ids;
    int32_t face;
    ArmStep back;
    ArmStep front;
    bool frontFirst;
    float end;
    void (*pose)(AvatarRenderData& d, uint32_t effect) = nullptr;
    // The face where it depends on the effect or the hand item.
    int32_t (*faceOf)(const AvatarRenderData& d, uint32_t effect) = nullptr;
};

void ApplyArmStep(float& arm, const ArmStep& step, float dt)
{
    switch (step.move) {
    case ArmMove::Keep: break;
    // The step is limited by the frame: 450 per second at 0.02 s is 9 degrees. A punch of 0.25 s
    // covers about 112 degrees, so an arm that starts farther away does not reach its target
    // before the punch ends.
    case ArmMove::Turn: TurnAngleTowards(&arm, step.target, step.rate * dt); break;
    case ArmMove::Spin: SpinPunchArm(arm, step.rate, dt); break;
    case ArmMove::Set: arm = step.target; break;
    }
}

bool IsOneOfIds(uint16_t id, std::initializer_list<uint16_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// ---- Poses that compute their arm targets ----

void HeldItemPose(AvatarRenderData& d, uint32_t)
{
    const uint16_t hand = d.GetClothes(true)[kSlotHand];
    // With these hand items the back arm stays where it was; with others it sinks to 0.
    if (!IsOneOfIds(hand, {6058, 7406, 8432, 8434, 8436, 8438, 8910, 9450}))
        TurnAngleTowards(&d.m_backArmAngle, 0, 450 * d.m_frameDelta);
    // Comes after the turn and overrides it: with the front arm at 90 the back arm is put at 75.
    if (hand == 8950)
        d.m_backArmAngle = d.m_frontArmAngle - 15;
}

void SwungWeaponPose(AvatarRenderData& d, uint32_t)
{
    ApplyArmStep(d.m_frontArmAngle, Spin(1500), d.m_frameDelta);
    const uint16_t hand = d.GetClothes(true)[kSlotHand];
    // These two items swing both arms. At 0.02 s the back arm loses 30 degrees, so 10 becomes -20;
    // fmod keeps the sign, and WrapDegrees brings the angle into range.
    if (hand == 3162 || hand == 3588)
        d.m_backArmAngle = WrapDegrees(std::fmod(d.m_backArmAngle - 1500 * d.m_frameDelta, 360.0f));
    else
        TurnAngleTowards(&d.m_backArmAngle, 0, 450 * d.m_frameDelta);
}

void LoweringFrontPose(AvatarRenderData& d, uint32_t)
{
    // Lowers the arm by 180 degrees per second without a target. 2 degrees minus 3.6 gives -1.6,
    // which wraps to 358.4; one addition is enough because a frame takes off far less than a full
    // turn.
    d.m_frontArmAngle -= 180 * d.m_frameDelta;
    if (d.m_frontArmAngle < 0)
        d.m_frontArmAngle += 360;
    TurnAngleTowards(&d.m_backArmAngle, 0, 450 * d.m_frameDelta);
}

void SwingBackPose(AvatarRenderData& d, uint32_t)
{
    // HandlePunch sets the step to 0, so both arms first go toward 180 and swing on to 330 once
    // the step has changed.
    const float target = d.m_animStep ? 330.0f : 180.0f;
    TurnAngleTowards(&d.m_backArmAngle, target, 860 * d.m_frameDelta);
    TurnAngleTowards(&d.m_frontArmAngle, target, 860 * d.m_frameDelta);
}

void RaisedArmsPose(AvatarRenderData& d, uint32_t)
{
    float target = 200;
    // The front arm decides unless it stands at exactly 270, when the back arm does. With both at
    // 270 the target is 200; the next frame finds them below 270 and sends them back, so the arms
    // shake for as long as the punch lasts.
    const float decider = d.m_frontArmAngle != 270 ? d.m_frontArmAngle : d.m_backArmAngle;
    if (decider > 270)
        target = 180;
    else if (decider < 270)
        target = 270;
    TurnAngleTowards(&d.m_backArmAngle, target, 900 * d.m_frameDelta);
    TurnAngleTowards(&d.m_frontArmAngle, target, 900 * d.m_frameDelta);
    d.m_backLegTarget = d.m_frontLegTarget = 1;
}

void FaceOrFeetPose(AvatarRenderData& d, uint32_t effect)
{
    const uint16_t* clothes = d.GetClothes(true);
    // Effect 112 lifts the arms to fixed angles for a face item; 113, the other id in this row,
    // aims the front arm at the target.
    if (effect == 112) {
        if (clothes[kSlotFace] != 0)
            TurnAngleTowards(&d.m_backArmAngle, -60, 450 * d.m_frameDelta);
        TurnAngleTowards(&d.m_frontArmAngle, 60, 450 * d.m_frameDelta);
        return;
    }
    if (clothes[kSlotFeet] != 0)
        TurnAngleTowards(&d.m_backArmAngle, 0, 450 * d.m_frameDelta);
    // An arm angle is the aim less 90 degrees. An aim of 45 gives -45, which becomes 315; facing
    // left it is passed on as -315.
    float arm = PunchFrameAim(d, d.GetFrontArmPoint(d.m_scale, 6, 4)) - 90;
    if (arm < 0)
        arm += 360;
    TurnAngleTowards(&d.m_frontArmAngle, d.m_facingLeft ? -arm : arm, 900 * d.m_frameDelta);
}

void JitterAimPose(AvatarRenderData& d, uint32_t)
{
    const float dy = RandomRangeFloat(-6, 6);
    const float dx = RandomRangeFloat(-6, 6);
    // The shift is written into m_targetPos, so the frames add up to a random walk until the next
    // punch sets the target again. The front arm is aimed afterwards and follows the shaken point.
    d.m_targetPos += Vec(dx, dy);
    TurnAngleTowards(&d.m_backArmAngle, 0, 900 * d.m_frameDelta);
    d.m_frontArmAngle = PunchArmAim(d, PunchFrontShoulder(d));
}

void HandAimPose(AvatarRenderData& d, uint32_t effect)
{
    // Taken before either arm moves, so that the aim starts from the hand as it stood at the start
    // of the frame.
    const Vec hand = d.GetHandPosition(true, 0);
    switch (effect) {
    case 192:
        TurnAngleTowards(&d.m_backArmAngle, WrapDegrees(PunchFrameAim(d, hand) - 90) * d.GetFacingSign(),
                         1250 * d.m_frameDelta);
        break;
    case 194:
        TurnAngleTowards(&d.m_backArmAngle, 0, 450 * d.m_frameDelta);
        d.m_frontArmAngle = PunchArmAim(d, PunchFrontShoulder(d));
        break;
    // These ids, like 194 and 222, set the arm on the target at once; 192, 224 and 233 turn toward
    // it at a limited speed.
    case 220:
    case 230: d.m_backArmAngle = PunchArmAim(d, hand); break;
    case 222: {
        const float arm = WrapDegrees(PunchFrameAim(d, hand) - 90);
        d.m_frontArmAngle = d.m_facingLeft ? -arm : arm;
        break;
    }
    case 224: {
        float arm = PunchFrameAim(d, d.GetFrontArmPoint(d.m_scale, 6, 4)) - 90;
        if (arm < 0)
            arm += 360;
        TurnAngleTowards(&d.m_backArmAngle, d.m_facingLeft ? -arm : arm, 900 * d.m_frameDelta);
        break;
    }
    // The row in PunchPoseRows sends seven ids here and the other six have cases, so a new id
    // added to that row without a case would move like 233.
    default:  // 233
        TurnAngleTowards(&d.m_backArmAngle, WrapDegrees(PunchFrameAim(d, hand) - 90) * d.GetFacingSign(),
                         600 * d.m_frameDelta);
        TurnAngleTowards(&d.m_frontArmAngle, 0, 600 * d.m_frameDelta);
        break;
    }
}

// The arm toward the target seen from the feet, mirrored when the target lies left of the avatar.
float TargetSideArm(const AvatarRenderData& d)
{
    float arm = PunchFrameAim(d, d.m_pos) - 90;
    if (arm < 0)
        arm += 360;
    // The mirroring follows the target's side and not m_facingLeft. An aim of 180, straight to the
    // left, gives an arm of 90 and returns -90.
    return d.m_pos.x > d.m_targetPos.x ? -arm : arm;
}

void TargetSidePose(AvatarRenderData& d, uint32_t effect)
{
    // Effect 235 aims the back arm; the other ids of its row aim the front one.
    if (effect == 235) {
        TurnAngleTowards(&d.m_frontArmAngle, 0, 450 * d.m_frameDelta);
        TurnAngleTowards(&d.m_backArmAngle, TargetSideArm(d), 450 * d.m_frameDelta);
        return;
    }
    TurnAngleTowards(&d.m_backArmAngle, 0, 450 * d.m_frameDelta);
    TurnAngleTowards(&d.m_frontArmAngle, TargetSideArm(d), 450 * d.m_frameDelta);
}

void BackwardsSpinPose(AvatarRenderData& d, uint32_t)
{
    TurnAngleTowards(&d.m_frontArmAngle, -250, 1200 * d.m_frameDelta);
    // The target is set 250 degrees from wherever the arm is now, so it moves along with the arm,
    // which keeps turning through the whole punch instead of settling.
    TurnAngleTowards(&d.m_backArmAngle, d.m_backArmAngle + 250, 1200 * d.m_frameDelta);
}

// Used in place of the row's own face number, so a new id in that row gets 12 from the default
// here.
int32_t HeldItemPoseFace(const AvatarRenderData&, uint32_t effect)
{
    switch (effect) {
    case 62:
    case 63:
    case 117: return 15;
    case 89:
    case 97:
    case 109: return 8;
    case 108: return 22;
    case 123:
    case 132: return 17;
    case 83: return 28;
    default: return 12;
    }
}

int32_t SwungWeaponFace(const AvatarRenderData& d, uint32_t effect)
{
    const bool swinging = d.GetClothes(true)[kSlotHand] == 4278 || effect == 71 || effect == 103 || effect == 130 ||
                          effect == 146;
    return swinging ? 8 : 4;
}

// Built once, on the first call. FindPunchPoseRow keeps pointers into this vector, so it must not
// change afterwards. The first row reads: effects 2 and 66 show face 8, turn the back arm to 0 at
// 450 degrees per second, leave the front arm alone and end after 0.25 s.
const std::vector<PunchPoseRow>& PunchPoseRows()
{
    static const std::vector<PunchPoseRow> rows = {
        {{2, 66}, 8, Turn(0, 450), Keep(), false, 0.25f},
        {{3, 5, 9, 34, 45, 51, 72, 78, 83, 89, 97, 100, 106, 107, 108, 109, 115, 116, 62, 63, 117, 123, 132},
         12, Keep(), Keep(), false, 0.25f, HeldItemPose, HeldItemPoseFace},
        {{4, 27, 164}, 4, Turn(0, 450), Keep(), false, 0.25f},
        {{8, 17, 69, 114}, 4, Turn(0, 450), Keep(), false, 0.25f},
        {{15, 29, 30, 35, 37, 43, 46, 53, 60, 71, 76, 81, 86, 90, 94, 101, 103, 104, 105, 118, 130, 136, 137, 146, 153,
          163, 180, 191, 203, 216, 218, 226},
         4, Keep(), Keep(), false, 0.25f, SwungWeaponPose, SwungWeaponFace},
        {{44}, 4, Keep(), Keep(), false, 0.25f, LoweringFrontPose},
        {{54}, 4, Spin(1080), Turn(0, 450), false, 0.25f},
        {{55}, 4, Turn(260, 450), Turn(260, 450), false, 0.55f},
        {{82}, 4, Keep(), Keep(), false, 0.55f, SwingBackPose},
        {{112, 113}, 4, Keep(), Keep(), false, 0.25f, FaceOrFeetPose},
        {{120, 124, 157, 158, 168, 171, 185, 187, 189}, 4, Turn(240, 450), Turn(0, 450), false, 0.25f},
        {{122}, 4, Set(0), Set(0), false, 0.25f},
        {{129}, -1, Turn(-30, 800), Turn(5, 800), false, 0.25f},
        {{133}, 4, Turn(0, 450), Spin(1500), false, 0.25f},
        {{134}, 8, Keep(), Keep(), false, 0.25f},
        {{141}, -1, Keep(), Keep(), false, 0.25f, RaisedArmsPose},
        {{149, 202}, -1, Keep(), Keep(), false, 0.25f},
        {{152}, 4, Keep(), Turn(-244, 860), false, 0.2f},
        {{166, 175, 183, 186}, 4, Turn(270, 860), Turn(0, 450), false, 0.25f},
        {{167}, 4, Keep(), Spin(1500), false, 0.25f},
        {{169}, 4, Keep(), Keep(), false, 0.25f, JitterAimPose},
        {{170}, 4, Turn(240, 450), Turn(0, 450), false, 0.25f},
        {{173}, 4, Turn(270, 860), Turn(0, 450), false, 0.25f},
        {{174, 200}, 4, Keep(), Spin(1500), false, 0.25f},
        {{176, 210}, 4, Turn(0, 450), Turn(0, 450), false, 0.25f},
        {{177, 178, 181, 184, 198, 234, 205, 225, 227, 231, 232}, 4, Keep(), Keep(), false, 0.25f},
        {{188}, 4, Turn(200, 900), Turn(200, 900), false, 0.25f},
        {{190}, 4, Turn(0, 450), Turn(270, 860), true, 0.25f},
        {{192, 194, 220, 222, 224, 230, 233}, 4, Keep(), Keep(), false, 0.25f, HandAimPose},
        {{193, 197, 201, 204, 223, 235}, 4, Keep(), Keep(), false, 0.25f, TargetSidePose},
        {{195}, 17, Keep(), Keep(), false, 0.25f},
        {{209}, 4, Spin(1500), Keep(), false, 0.25f},
        {{211}, -1, Keep(), Keep(), false, 0.25f, BackwardsSpinPose},
        {{213, 217, 228}, 4, Keep(), Turn(-250, 1200), false, 0.25f},
        {{221}, 4, Keep(), Turn(-90, 860), false, 0.25f},
        {{151}, 4, Keep(), Keep(), false, 0.25f},
    };
    return rows;
}

// The pose row of each effect id; null takes the default (the worn objects' offer and the stretching
// punch).
const PunchPoseRow* FindPunchPoseRow(uint32_t effect)
{
    static const std::array<const PunchPoseRow*, kPunchFrameEffectIds> table = IndexPunchFrameRows(PunchPoseRows());
    // Ids beyond the table give null as well, so an unknown effect from the server plays the
    // default punch.
    return effect < table.size() ? table[effect] : nullptr;
}

// Steps the process-wide variant of the rotating emitter: 1, 2, 0, 1, ...
int32_t NextRotatingEmitterVariant()
{
    static int32_t variant = 0;
    variant = variant >= 2 ? 0 : variant + 1;
    return variant;
}

}  // namespace

// Works the effect out again each frame, so a change of clothes or state in mid-punch shows at
// once. Later tests win. The order and some results differ from ResolvePunchEffect, so one cannot
// stand in for the other.
uint32_t AvatarRenderData::ResolvePunchFrameEffect()
{
    // HandlePunch does this when the punch starts; here it also covers an avatar that sits down
    // while punching. The stored id is cleared, so the following frames see 0 too.
    if (m_isSeated && (m_punchEffectId == 167 || m_punchEffectId == 190 || m_punchEffectId == 205 ||
                       m_punchEffectId == 225 || m_punchEffectId == 232))
        m_punchEffectId = 0;
    uint32_t e = m_punchEffectId;
    const uint16_t hand = m_clothes[kSlotHand];
    if ((m_stateFlags2 & 0x40000) != 0) {
        switch (hand) {
        case 10952: e = 207; break;
        case 10954: e = 215; break;
        case 10956: e = 213; break;
        case 10958: e = 214; break;
        case 10960: e = 212; break;
        default: break;
        }
    }
    const uint16_t* shown = GetClothes(true);
    if (IsBodyHiddenByFeetItem(false) && shown[kSlotHand] == 10288 && m_punchEffectId == 17)
        e = shown[kSlotFeet] == 9136 ? 139 : 140;
    const bool hatFree = (m_stateFlags2 & 0x40) == 0 && (m_stateFlags & 0x80000) == 0 && (m_stateFlags2 & 0x1C00) == 0;
    if (hatFree && shown[kSlotHat] == 10232 && (shown[kSlotFeet] == 9136 || shown[kSlotFeet] == 9138))
        e = 41;
    if (m_launcherPunchActive)
        e = 98;
    // Tested after the launcher so that the transform wins. The face and hand tests below still
    // override both.
    if (m_transformCActive)
        e = 181;
    if (m_clothes[kSlotFace] == 4288)
        e = 27;
    else if (hand == 4840)
        e = 78;
    if ((m_ownerStateFlags & 0x10000) != 0 && e != 18 && e != 72)
        e = 0;
    // Comes after the bit 0x10000 test and clears even 18 and 72, which that one spares.
    if ((m_stateFlags2 & 0x80) != 0 || (e == 151 && hand == 6028))
        e = 0;
    return e;
}

// Advances the punch's clock as well as testing it, so call it once per frame. The test is strict:
// with frames of 0.1 s and a length of 0.25 the sums are 0.1, 0.2 and 0.3, and the third frame
// ends the punch.
void AvatarRenderData::EndPunchAfter(float length)
{
    m_animAuxTime += m_frameDelta;
    if (m_animAuxTime > length)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdatePunch(bool tick)
{
    const uint32_t effect = ResolvePunchFrameEffect();
    // Effect 18 gets no pose here, and its clock does not advance either.
    if (effect == 18)
        return;
    ParticleManager* particles = GetWorldParticleManager();
    const uint16_t neck = m_clothes[kSlotChest];
    // The neck item fires only on frames where `tick` is set; the poses further down run on every
    // call.
    if (tick && (neck == 4590 || neck == 6260) && (m_ownerStateFlags & 0x10000) == 0 && !m_disguiseActive &&
        m_clothes[kSlotFace] != 4288 && !IsBodyHiddenByFeetItem(false) && !m_launcherPunchActive &&
        !m_transformCActive && particles) {
        // The shot starts 4 units from the middle toward the facing side, 40 above the rectangle's
        // bottom for item 4590 and 12 above it for 6260.
        const Vec p(m_rect.left + (m_rect.right - m_rect.left) * 0.5f + 4 * GetFacingSign(),
                    m_rect.bottom - (neck == 4590 ? 40 : 12));
        particles->SpawnEffect(neck == 4590 ? 94 : 242, p.x, p.y, PunchFrameAim(*this, p), (m_targetPos - p).Length(),
                               0, 0);
    }

    // When RunPunchStep returns true, nothing below runs for this frame, neither the pose nor the
    // clock.
    if (RunPunchStep(effect))
        return;
    const PunchPoseRow* row = FindPunchPoseRow(effect);
    // RunPunchExtras fires the five-way shot only from protocol 100 on. Below that the pose
    // changes too: row 176 lowers both arms, where row 166 raises the back one to 270.
    if (effect == 166 && GetServerProtocolVersion() < 100)
        row = FindPunchPoseRow(176);
    if (effect == 80 && GetClothes(true)[kSlotHand] != 5480)
        row = nullptr;
    // These effects belong to a worn face, feet or hair item. Once it is gone, the row is dropped
    // and the punch goes on as the plain stretching one.
    if ((effect == 112 && GetClothes(true)[kSlotFace] == 0) || (effect == 113 && GetClothes(true)[kSlotFeet] == 0) ||
        (effect == 151 && !IsHairStreamItem()))
        row = nullptr;
    if (!row) {
        UpdateDefaultPunch(effect);
        return;
    }
    // faceOf goes before the fixed face; a row with neither, marked by -1, leaves the face as it
    // is.
    if (row->faceOf)
        m_faceFrame = static_cast<uint8_t>(row->faceOf(*this, effect));
    else if (row->face >= 0)
        m_faceFrame = static_cast<uint8_t>(row->face);
    if (row->pose) {
        row->pose(*this, effect);
    } else if (row->frontFirst) {
        ApplyArmStep(m_frontArmAngle, row->front, m_frameDelta);
        ApplyArmStep(m_backArmAngle, row->back, m_frameDelta);
    } else {
        ApplyArmStep(m_backArmAngle, row->back, m_frameDelta);
        ApplyArmStep(m_frontArmAngle, row->front, m_frameDelta);
    }
    // Replaces the face chosen above, 12 for this effect. Storing the id keeps the effect at 78
    // even when it came from hand item 4840 and that item is taken off before the punch ends.
    if (effect == 78) {
        m_faceFrame = 4;
        m_punchEffectId = 78;
    }
    // For these effects m_animTime is a countdown to the next shot. It has to run before
    // RunPunchFrameExtras, which fires effect 17 when it reaches 0.
    if (effect == 8 || effect == 17 || effect == 69 || effect == 114)
        m_animTime -= m_frameDelta;
    // Before the extras, so they see this frame's time and still run on the frame that ends the
    // punch.
    EndPunchAfter(row->end);
    RunPunchFrameExtras(effect, particles);
    // True only on the frame in which EndPunchAfter has just ended the punch, the moment to clear
    // what must not carry over into the next one.
    if (m_animState != kAnimPunch) {
        if (effect == 225 || effect == 232)
            m_punchAlternate = 0;
        if (effect == 151)
            m_hairEmitterAimed = 0;
    }
}

// The sparks of shirt 10048, fired by its own object while its animation shows.
void AvatarRenderData::FireTsedSparks()
{
    auto* shirt = dynamic_cast<TSEDRenderObject*>(GetAvatarHost().GetRenderObject(10048));
    if (!shirt)
        return;
    // The host hands the object out by item id and not by avatar, so it is pointed at this avatar
    // before being asked whether its animation shows.
    shirt->m_pAvatarRenderData = this;
    if (shirt->IsCustomAnimationVisible())
        shirt->SpawnTsedPunchSparks(-4, -16, 0.2f);
}

// Effect 151 keeps its own pose only with one of these two hair items; otherwise UpdatePunch falls
// back to the default punch.
bool AvatarRenderData::IsHairStreamItem() const
{
    return m_clothes[kSlotHair] == 9462 || m_clothes[kSlotHair] == 9464;
}

void AvatarRenderData::RunPunchFrameExtras(uint32_t effect, ParticleManager* particles)
{
    const float s = GetFacingSign();
    switch (effect) {
    case 167:
        FireTsedSparks();
        break;
    case 17:
        // Shots come only in the first 0.2 s of a punch that lasts 0.25, and at most one per
        // frame.
        if (m_animTime <= 0 && m_animAuxTime < 0.2f) {
            if (!m_disguiseActive && particles) {
                const Vec hand = GetHandPosition(true, 0);
                const float a = PunchFrameAim(*this, hand);
                const float reach = (m_targetPos - hand).Length();
                Vec p = hand + Vec(std::cos(a * kAvatarDegreesToRadians), std::sin(a * kAvatarDegreesToRadians)) * 8.0f;
                // Hand item 7504 starts its shot 12 units farther toward the target. The reach was
                // measured from the hand and is not shortened to match.
                if (m_clothes[kSlotHand] == 7504)
                    p += UnitVector(m_targetPos - p) * 12.0f;
                particles->SpawnEffect(71, p.x + s * m_bodyDrawOffset.x, p.y + m_bodyDrawOffset.y, a, reach, 0, 0);
            }
            // Added and not assigned, so a late frame is made up for: a timer at -0.005 becomes
            // 0.015. It also runs while disguised, which keeps the rhythm although nothing is
            // spawned.
            m_animTime += 0.02f;
        }
        break;
    case 133:
        m_animTime -= m_frameDelta;
        if (m_animTime <= 0 && m_animAuxTime < 0.2f) {
            const auto v = static_cast<float>(RandomRangeInt(0, 18));
            const auto w = static_cast<float>(RandomRangeInt(0, 8));
            // Each shot starts at a random point up to 18 units ahead of the avatar and between 32
            // and 40 above its position, before scaling.
            const Vec p(m_pos.x + s * v * m_bodyScale.x, m_pos.y - (w + 32) * m_bodyScale.y);
            const float qx = RandomRangeFloat(-12, 12);
            const float qy = RandomRangeFloat(-12, 12);
            // The scatter of up to 12 per axis goes into a local copy, so unlike JitterAimPose the
            // real target does not drift.
            const Vec q = m_targetPos + Vec(qx, qy);
            if (!m_disguiseActive && particles) {
                const float a = AngleBetweenPointsDeg(q, p);
                const int32_t owner = m_pNetAvatar ? m_pNetAvatar->m_netID : 0;
                particles->SpawnEffect(327, p.x + s * (m_bodyDrawOffset.x - 4), p.y + m_bodyDrawOffset.y, a,
                                       (p - q).Length(), 0, owner);
                particles->SpawnEffect(328, p.x + s * m_bodyDrawOffset.x, p.y + m_bodyDrawOffset.y, a, 1.0f, 0, owner);
            }
            m_animTime += 0.04f;
        }
        break;
    case 151: {
        ParticleEmitter& stream = m_clothingParticles[kSlotHair];
        // Moves a stream that is already running and does not start one: position, scale and
        // target are refreshed each frame to follow the avatar.
        if (stream.m_bActive) {
            const Vec was = stream.m_vars.m_pos;
            stream.m_vars.m_pos = {(m_patternOrigin.x - was.x) * m_scale.x + m_pos.x,
                                   (m_patternOrigin.y - was.y) * m_scale.y + m_pos.y};
            stream.m_vars.m_scale = m_scale;
            stream.m_vars.m_targetPos = m_targetPos;
        }
        break;
    }
    case 113:
        // Slot 9 stands for the worn object's own slot.
        UpdateWornItemEffects(7950, static_cast<int32_t>(kClothingSlots), false);
        break;
    case 170:
        if (InPunchShotWindow(*this)) {
            // The pet, if there is one, turns toward the target: facing 1 when it stands at or to
            // the right of it, otherwise 0.
            if (m_pNetAvatar && m_pNetAvatar->m_pet.m_itemId != 0) {
                PetRenderData& pet = m_pNetAvatar->m_pet;
                pet.SetFacing(pet.GetBasePos().x >= m_targetPos.x ? 1 : 0, 0.1f);
                pet.SetFollowSpeed(kPetPunchFollowSpeed);
            }
            m_animTime -= m_frameDelta;
        }
        break;
    case 173:
        // The emitter may have ended or the particle manager may be absent; then there is nothing
        // to move.
        if (ParticleEmitter* muzzle = particles ? particles->GetEmitter(m_muzzleEmitterSlot) : nullptr)
            muzzle->m_vars.m_pos = m_muzzlePos;
        break;
    case 190: {
        const Vec o(m_pos.x + m_renderOffset.x + s * 28 * m_scale.x, m_pos.y + m_renderOffset.y - 10 * m_scale.y);
        if (m_animTime <= 0 && m_animAuxTime < 0.2f) {
            if (!m_disguiseActive && particles) {
                const int32_t variant = NextRotatingEmitterVariant();
                if (ParticleEmitter* emitter = particles->GetEmitter(particles->StartOwnedEmitter(
                        646, o, static_cast<float>(variant), false, GetOwnEmitterOwner())))
                    emitter->m_vars.m_targetPos = m_targetPos;
            }
            // Assigned and then reduced in the same frame, so lateness is not made up for. At 0.02
            // s per frame the timer goes 0.055, 0.035, 0.015, -0.005, and the next emitter starts
            // four frames after the last.
            m_animTime = 0.075f;
        }
        m_animTime -= m_frameDelta;
        break;
    }
    case 205: {
        AvatarRenderObject* object = GetAvatarHost().GetRenderObject(10990);
        ParticleEmitter* emitter = particles ? particles->GetEmitter(m_punchEmitterSlot) : nullptr;
        // Needs both the worn object, which knows where the punch starts, and a live emitter. The
        // value -180 or 0 follows the facing.
        if (object && emitter) {
            emitter->m_vars.m_pos = object->GetPunchOrigin(this);
            emitter->m_vars.m_value = m_facingLeft ? -180.0f : 0.0f;
        }
        break;
    }
    case 225:
        if (ParticleEmitter* emitter = particles ? particles->GetEmitter(m_punchEmitterSlot) : nullptr)
            emitter->m_vars.m_pos = m_cannonOrigin;
        break;
    case 227:
    case 231: {
        // The beam's glow stays at the hand, the umbrella's strike at its tip.
        const Vec at = effect == 227 ? ComputeBeamPoints(m_targetPos).second : GetLightningUmbrellaTip(this);
        if (particles)
            particles->ApplyEmitterVars(m_punchEmitterHandle, [at](ParticleEmitterVars& vars) { vars.m_pos = at; });
        break;
    }
    case 232:
        if (ParticleEmitter* emitter = particles ? particles->GetEmitter(m_punchEmitterSlot) : nullptr) {
            // The origin comes from whichever feet item is worn, so without an object for it the
            // emitter stays where it was.
            if (AvatarRenderObject* feet = GetAvatarHost().GetRenderObject(m_clothes[kSlotFeet]))
                emitter->m_vars.m_pos = feet->GetPunchOrigin(this);
        }
        break;
    default: break;
    }
}

void AvatarRenderData::UpdateDefaultPunch(uint32_t effect)
{
    const int32_t hat = GetClothes(true)[kSlotHat];
    for (AvatarRenderObject* object : m_renderObjects) {
        // The first object that accepts ends the search, unlike OfferPunchToWornObjects. Its punch
        // then gets the usual 0.25 s and the stretching arm below is skipped.
        if (object && object->HandlePunchEffect(this, static_cast<int32_t>(effect), hat)) {
            EndPunchAfter(0.25f);
            return;
        }
    }
    m_faceFrame = 4;
    const Vec shoulder = PunchBackShoulder(*this);
    float back = PunchFrameAim(*this, shoulder) - 90;
    // Brings the angle back above -180: an aim of -170 gives -260, which becomes 100.
    if (back < -180)
        back += 360;
    if (effect == 121 && m_facingLeft)
        back = -back;
    m_backArmAngle = back;
    m_backLegTarget = m_frontLegTarget = 0;
    MoveTowards(&m_backLegOffset, 0, 100 * m_frameDelta);
    MoveTowards(&m_frontLegOffset, m_frontLegTarget, 100 * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 20, 900 * m_frameDelta);
    // Effect 162 points the arm at the target but does not stretch it, so a fixed length ends it.
    if (effect == 162) {
        EndPunchAfter(0.25f);
        return;
    }
    // Counts the time itself and does not use EndPunchAfter, because the stretching punch ends by
    // the size of the arm and not after a set length.
    m_animAuxTime += m_frameDelta;
    if (m_animStep == 0) {
        const float reach = (m_targetPos - shoulder).Length();
        const float j = m_animAuxTime / 0.2f;
        // Grows in step with time toward reach / 48 in length and 1.5 in width. For a target 96
        // away, 0.1 s gives 1 and 0.75, and 0.2 s gives 2 and 1.5. The floor of 0.01 keeps both
        // scales above zero, since one is divided by the other below.
        m_armScale.y = std::max(0.01f, reach / 48 * j);
        m_armScale.x = std::max(0.01f, 1.5f * j);
        if (m_animAuxTime >= 0.2f)
            m_animStep = 1;
        return;
    }
    m_armScale.x = std::max(0.01f, m_armScale.x);
    m_armScale.y = std::max(0.01f, m_armScale.y);
    // The ratio makes the longer side shrink faster. From a length of 2 and a width of 1.5 it is
    // 1.33, so a frame of 0.01 s takes about 1.33 off the length and 0.75 off the width.
    const float j = m_armScale.y / m_armScale.x;
    MoveTowards(&m_armScale.x, 0.3f, 100 * m_frameDelta / j);
    MoveTowards(&m_armScale.y, 0.20833333f, 100 * m_frameDelta * j);
    TurnAngleTowards(&m_backArmAngle, 0, 100 * m_frameDelta);
    // The limits must stay equal to the targets given to MoveTowards above. With smaller ones the
    // arm would come to rest over the limit and the punch would not end.
    if (m_armScale.x <= 0.3f && m_armScale.y <= 0.20833333f)
        m_animState = kAnimStand;
}

// Dancing with an instrument in hand: the seven playing poses with their beats and notes, which hand
// item plays which pose in "/dance" and "/dance2", and the music sources the dances note for the
// players around.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The arm turns slowly while it lies in its playing band, quickly while it swings back into it.
constexpr float kInBandRate = 20;
// Degrees per unit of m_frameDelta: with a delta of 0.02 an arm turns 12 degrees a call outside
// its band, but only 0.4 inside.
constexpr float kOutOfBandRate = 600;
constexpr int32_t kNoteEffect = 22;

// Both the angle and the band's ends are taken in [0, 360), so a band may run across 0.
bool WithinBand(float angle, float from, float to)
{
    const float a = WrapIntoFullTurn(angle);
    const float lo = WrapIntoFullTurn(from);
    const float hi = WrapIntoFullTurn(to);
    // When lo is above hi the band crosses 0 and either test will do. The band -10 to 10 becomes
    // 350 to 10: 355 passes the first test, 5 the second, 180 neither. Swapped ends would describe
    // the rest of the circle.
    return lo <= hi ? a >= lo && a <= hi : a >= lo || a <= hi;
}

using Pose = void (AvatarRenderData::*)();

// Which pose a held instrument plays, whether "/dance" notes it as a music source and whether
// "/dance2" plays it at all (it dances the plain steps with the drum).
struct InstrumentRow {
    uint16_t hand;
    Pose pose;
    bool musicInDance;
    bool playedInDance2;
};

// The count must match the rows: a larger one would add zeroed rows, and a hand value of 0 would
// then find a null pose to call.
constexpr std::array<InstrumentRow, 12> kInstrumentRows{{
    {1570, &AvatarRenderData::PlayStrummedInstrument, false, true},
    {1710, &AvatarRenderData::PlayStrummedInstrument, false, true},
    {1712, &AvatarRenderData::PlayStrummedInstrument, false, true},
    {6044, &AvatarRenderData::PlayStrummedInstrument, false, true},
    {10526, &AvatarRenderData::PlayStrummedInstrument, false, true},
    {1714, &AvatarRenderData::PlayHeldInstrumentA, false, true},
    {4644, &AvatarRenderData::PlayRaisedInstrument, false, true},
    {9618, &AvatarRenderData::PlayKeyedInstrument, true, true},
    {10816, &AvatarRenderData::PlayDrum, true, false},
    {9620, &AvatarRenderData::PlayBowedInstrument, true, true},
    {7246, &AvatarRenderData::PlayHeldInstrumentB, false, true},
    {7996, &AvatarRenderData::PlayHeldInstrumentB, true, true},
}};

const InstrumentRow* FindInstrumentRow(uint16_t hand)
{
    for (const InstrumentRow& row : kInstrumentRows) {
        if (row.hand == hand)
            return &row;
    }
    return nullptr;
}

// The worn items that make the dances music, first match only, and whether they show the singing face.
struct DanceMusicItem {
    int32_t slot;
    uint16_t item;
    bool singingFace;
};

// The order is the priority: with 3300 in hand and 9660 on the face, only 3300 is noted and the
// singing face shows.
constexpr std::array<DanceMusicItem, 4> kDanceMusic{{
    {kSlotHand, 3300, true},
    {kSlotBack, 3512, false},
    {kSlotBack, 7670, true},
    {kSlotFace, 9660, false},
}};

// "/dab" and "/dance2" also count the music of feet 6780, which keeps the face it has.
constexpr std::array<DanceMusicItem, 5> kDabAndDance2Music{{
    {kSlotHand, 3300, true},
    {kSlotFeet, 6780, false},
    {kSlotBack, 3512, false},
    {kSlotBack, 7670, true},
    {kSlotFace, 9660, false},
}};

}  // namespace

// False comes back before anything has changed, either for an item that is no instrument or, as
// with 10816, for one left out of "/dance2".
bool AvatarRenderData::PlayHandInstrument(uint16_t hand, bool dance2)
{
    const InstrumentRow* row = FindInstrumentRow(hand);
    if (!row || (dance2 && !row->playedInDance2))
        return false;
    (this->*row->pose)();
    CheckDanceEnd();
    // Tested ahead of the table's flag, so 7996 is noted as a music source in "/dance2" as well,
    // unlike the other instruments.
    if (hand == 7996) {
        NoteMusicSource(7996);
        m_faceExpression = 21;
        // Rolled on every call and not on the beat, so these effects come on top of the notes the
        // pose itself spawns.
        if (RandomInt(6) == 0) {
            const int32_t effect = RandomInt(3) != 0 ? 23 : 22;
            const float x = m_pos.x - 20 + RandomRangeFloat(-4, 4);
            const float y = std::floor(m_pos.y) - 40 + RandomRangeFloat(-4, 4);
            SpawnEmoteEffect(effect, {x, y}, 0, 1.0f);
        }
    } else if (row->musicInDance && !dance2) {
        NoteMusicSource(hand);
    }
    return true;
}

bool AvatarRenderData::PlayDance2Instrument() { return PlayHandInstrument(GetClothes(true)[kSlotHand], true); }

void AvatarRenderData::NoteMusicSource(int32_t item)
{
    if (!m_isDisguised)
        GetAvatarHost().NoteInstrumentMusic(m_pos, item);
}

void AvatarRenderData::NoteDanceMusicSource(bool dabOrDance2)
{
    const uint16_t* clothes = GetClothes(true);
    // Generic because the two tables differ in length and so in type. Its return ends the search
    // at the first worn match.
    const auto note = [&](const auto& table) {
        for (const DanceMusicItem& music : table) {
            if (clothes[music.slot] != music.item)
                continue;
            if (music.singingFace)
                m_faceFrame = 17;
            NoteMusicSource(music.item);
            return;
        }
    };
    if (dabOrDance2)
        note(kDabAndDance2Music);
    else
        note(kDanceMusic);
}

void AvatarRenderData::BeginInstrumentBeat(bool countsBeats)
{
    m_animTime += m_frameDelta;
    // A strummed pose can leave step 2 or 3 behind. Reduced here, 3 becomes 1 before a two-step
    // pose reads it.
    if (!countsBeats)
        m_animStep = static_cast<uint8_t>(m_animStep % 2);
}

void AvatarRenderData::FinishInstrumentBeat(int32_t noteEffect, CL_Vec2<float> notePos, bool countsBeats)
{
    MoveLegsTowardTargets(10 * m_frameDelta);
    // The legs swing between 1 and -2, and a target left by something else leads to -2 first. The
    // front leg then copies the back one, so both move together.
    if (m_backLegOffset == m_backLegTarget)
        m_backLegTarget = m_backLegTarget == -2 ? 1.0f : -2.0f;
    m_frontLegOffset = m_backLegOffset;
    m_frontLegTarget = m_backLegTarget;
    if (m_animTime < 1)
        return;
    // Subtracting keeps the remainder: 1.25 leaves 0.25 towards the next beat, so the rhythm does
    // not drift with the frame time. One call plays at most one beat.
    m_animTime -= 1;
    m_animStep = static_cast<uint8_t>(countsBeats ? (m_animStep + 1) % 4 : (m_animStep + 1) % 2);
    if (noteEffect != 0)
        SpawnEmoteEffect(noteEffect, notePos, 0, static_cast<float>(m_facingLeft));
}

void AvatarRenderData::TurnArmInBand(float& arm, float side1, float side0)
{
    const float target = m_animSubStep ? side1 : side0;
    // The sides may come in either order and are sorted before WithinBand wraps them; sorting 350
    // and 10 after wrapping would pick the wrong arc. With sides 140 and 120 and the flag clear,
    // an arm at 130 creeps to 120, while one at 0 swings there quickly.
    const float rate = WithinBand(arm, std::min(side1, side0), std::max(side1, side0)) ? kInBandRate : kOutOfBandRate;
    TurnAngleTowards(&arm, WrapIntoFullTurn(target), rate * m_frameDelta);
}

// Both arms share the flag, so the front arm's arrival also turns the back arm round in
// PlayRaisedInstrument. `target` must be the side the flag selects at that moment, or the swing
// turns at the wrong end.
void AvatarRenderData::FlipSwingAtFrontTarget(float target)
{
    if (ArcDistanceDegrees(m_frontArmAngle, WrapIntoFullTurn(target)) <= 1)
        m_animSubStep = m_animSubStep ? 0 : 1;
}

void AvatarRenderData::PlayStrummedInstrument()
{
    BeginInstrumentBeat(true);
    m_faceFrame = static_cast<uint8_t>(26 + m_animStep % 2);
    TurnAngleTowards(&m_backArmAngle, 260, 600 * m_frameDelta);
    const float front = m_animSubStep ? 345.0f : 315.0f;
    TurnAngleTowards(&m_frontArmAngle, front, 200 * m_frameDelta);
    FlipSwingAtFrontTarget(front);
    const float s = GetFacingSign();
    FinishInstrumentBeat(kNoteEffect, {m_pos.x + 8 * s + s * m_bodyDrawOffset.x, m_pos.y - 23 + m_bodyDrawOffset.y},
                         true);
}

void AvatarRenderData::PlayHeldInstrumentA()
{
    BeginInstrumentBeat(false);
    m_faceFrame = 8;
    TurnAngleTowards(&m_backArmAngle, 330, 70 * m_frameDelta);
    // Step 1 swings between 45 and 70 degrees, step 0 between 135 and 160, so each beat sends the
    // arm over to the other range.
    const float front = m_animStep == 1 ? (m_animSubStep ? 70.0f : 45.0f) : (m_animSubStep ? 160.0f : 135.0f);
    TurnAngleTowards(&m_frontArmAngle, front, 300 * m_frameDelta);
    FlipSwingAtFrontTarget(front);
    FinishInstrumentBeat(0, {}, false);
}

void AvatarRenderData::PlayRaisedInstrument()
{
    BeginInstrumentBeat(false);
    m_faceFrame = 28;
    TurnArmInBand(m_backArmAngle, 140, 120);
    TurnArmInBand(m_frontArmAngle, 290, 300);
    FlipSwingAtFrontTarget(m_animSubStep ? 290.0f : 300.0f);
    // Inside the band the lift runs from -5 to 5, a bob of at most 0.5 by 1. The clamp matters
    // while the arm is still on its way: at 0 degrees the lift is -295 and would throw the head
    // far off.
    const float lift = m_frontArmAngle - 295;
    m_headBob = {std::clamp(lift / 10, -1.0f, 1.0f), std::clamp(lift / 5, -2.0f, 2.0f)};
    FinishInstrumentBeat(kNoteEffect, RaisedInstrumentNotePos(), false);
}

void AvatarRenderData::PlayHeldInstrumentB()
{
    BeginInstrumentBeat(false);
    m_faceFrame = static_cast<uint8_t>(26 + m_animStep % 2);
    TurnAngleTowards(&m_backArmAngle, 0, 600 * m_frameDelta);
    TurnArmInBand(m_frontArmAngle, 290, 300);
    FlipSwingAtFrontTarget(m_animSubStep ? 290.0f : 300.0f);
    FinishInstrumentBeat(kNoteEffect, RaisedInstrumentNotePos(), false);
}

CL_Vec2<float> AvatarRenderData::RaisedInstrumentNotePos() const
{
    const float s = GetFacingSign();
    return {m_pos.x + 16 * s + s * m_bodyDrawOffset.x, m_pos.y - 8 + m_bodyDrawOffset.y};
}

void AvatarRenderData::PlayKeyedInstrument()
{
    BeginInstrumentBeat(false);
    m_faceFrame = 0;
    TurnArmInBand(m_backArmAngle, -140, -130);
    TurnArmInBand(m_frontArmAngle, -10, 10);
    const float s = GetFacingSign();
    // Truncation rounds towards zero, which keeps the two facings mirrored: 2.5 gives 2 and -2,
    // where floor would give 2 and -3.
    const float x = m_pos.x + 16 * s + std::trunc(s * m_bodyDrawOffset.x + 5 * s * m_scale.x);
    FinishInstrumentBeat(371, {x, m_pos.y - 8}, false);
}

void AvatarRenderData::PlayBowedInstrument()
{
    BeginInstrumentBeat(false);
    m_faceFrame = 28;
    // The back arm's band follows the avatar's height: 200 to 210 degrees when taller than normal,
    // 240 to 250 when shorter, 220 to 230 otherwise.
    if (m_scale.y > 1)
        TurnArmInBand(m_backArmAngle, -160, -150);
    else if (m_scale.y < 1)
        TurnArmInBand(m_backArmAngle, -120, -110);
    else
        TurnArmInBand(m_backArmAngle, -140, -130);
    TurnArmInBand(m_frontArmAngle, -10, 10);
    FinishInstrumentBeat(370, BowedInstrumentNotePos(), false);
}

void AvatarRenderData::PlayDrum()
{
    // Outside the dance state the pose changes nothing, but PlayHandInstrument still goes on to
    // the end check and the music.
    if (m_animState != kAnimDance)
        return;
    BeginInstrumentBeat(false);
    m_faceFrame = 28;
    FinishInstrumentBeat(370, BowedInstrumentNotePos(), false);
}

// The last terms grow with the avatar: with no body offset the note starts 26 ahead and 18 up at
// scale 1, and 36 ahead and 28 up at scale 2.
CL_Vec2<float> AvatarRenderData::BowedInstrumentNotePos() const
{
    const float s = GetFacingSign();
    return {m_pos.x + 16 * s + s * m_bodyDrawOffset.x + 10 * s * m_scale.x,
            m_pos.y - 8 + m_bodyDrawOffset.y - 10 * m_scale.y};
}

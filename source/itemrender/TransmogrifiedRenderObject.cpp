/*
 * Replaces the avatar's sprite with a costume described by a constant table of sheet, timing and
 * frame lists. Each concrete costume passes its table to the constructor and then calls Init,
 * which copies the table into the animation fields of the replacement sprite base class. The two
 * bots share their cell lists and add a timed step sound in UpdateEffects, whose timer is kept in
 * the avatar record, not in the costume object.
 */
#include "itemrender/TransmogrifiedRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"

#include <span>
#include <utility>

// The spans only point at cell arrays and own nothing, so the arrays must outlive the look; the
// constants below do, as they last for the whole program.
struct TransmogrifiedLook {
    int32_t itemId;
    const char* sheet;
    uint32_t framePeriodMs;
    std::span<const ItemCell> idle;
    int32_t idleLoop;
    std::span<const std::pair<int32_t, int32_t>> idleBranches;
    std::span<const ItemCell> walk;
    int32_t walkLoop;
    std::span<const std::pair<int32_t, int32_t>> walkBranches;
    std::span<const ItemCell> punch;
    int32_t punchLoop;
    std::span<const std::pair<int32_t, int32_t>> punchBranches;
    std::span<const ItemCell> jumpUp;
    std::span<const ItemCell> jumpDown;
    std::span<const ItemCell> slowFall;
};

namespace {

// Animate by the frame lists, drawn as a replacement sprite.
constexpr uint32_t kTransmogRenderFlags = 0x20001;

constexpr ItemCell kBigIdle[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};
// The idle loop length is 6, so cells 6 and 7 lie beyond it. Each pair links an index inside the
// loop with one of those: 2 with 6 and 5 with 7. The walk and punch pairs are built the same way,
// so changing a list means checking its length and its pairs together.
constexpr std::pair<int32_t, int32_t> kBigIdleBranches[] = {{2, 6}, {5, 7}};
constexpr ItemCell kBigWalk[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 2}};
constexpr std::pair<int32_t, int32_t> kBigWalkBranches[] = {{3, 8}};
constexpr ItemCell kBigPunch[] = {{3, 2}, {4, 2}, {5, 2}, {2, 2}};
constexpr std::pair<int32_t, int32_t> kBigPunchBranches[] = {{0, 3}};
constexpr ItemCell kBigJumpUp[] = {{5, 3}};
constexpr ItemCell kBigJumpDown[] = {{4, 5}, {5, 5}, {6, 5}};
constexpr ItemCell kBigSlowFall[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4},
                                     {6, 4}, {7, 4}, {0, 5}, {1, 5}};

constexpr ItemCell kBotIdle[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr ItemCell kBotWalk[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
constexpr ItemCell kBotPunch[] = {{0, 3}, {1, 3}};
constexpr ItemCell kBotJumpUp[] = {{2, 3}};
constexpr ItemCell kBotFall[] = {{3, 3}};

constexpr TransmogrifiedLook kBigCostume{5481, "game/transmografication.hxtex", 150, kBigIdle, 6, kBigIdleBranches,
                                         kBigWalk, 8, kBigWalkBranches, kBigPunch, 3, kBigPunchBranches,
                                         kBigJumpUp, kBigJumpDown, kBigSlowFall};
// The bots have no branches, and each loop length equals the size of its list: 4, 8 and 2. The
// single fall cell serves both the normal and the slow fall.
constexpr TransmogrifiedLook kBotCostume{7480, "game/bt_mov.hxtex", 150, kBotIdle, 4, {}, kBotWalk, 8, {},
                                         kBotPunch, 2, {}, kBotJumpUp, kBotFall, kBotFall};
// Uses the same cells as the other bot, so its sheet must share that layout; only the item, the
// sheet and the slower 200 ms frames differ.
constexpr TransmogrifiedLook kWalkingBotCostume{9173, "game/wf_tbo.hxtex", 200, kBotIdle, 4, {}, kBotWalk, 8, {},
                                                kBotPunch, 2, {}, kBotJumpUp, kBotFall, kBotFall};

// The bots step audibly only in the stepping form of this feet item.
constexpr uint16_t kSteppingFeet = 7384;
constexpr uint32_t kSteppingFormBit = 0x80000;
constexpr uint32_t kStepSoundGapMs = 500;
constexpr const char* kStepSound = "audio/lb_sfx2.wav";

}  // namespace

// Init is left to the concrete classes, since it reads m_look, which is set only after the base
// class is built.
TransmogrifiedCostume::TransmogrifiedCostume(const TransmogrifiedLook& look)
    : DefaultReplacementSpriteRenderObject(kSlotFromItemRecord, look.itemId), m_look(look)
{
}

void TransmogrifiedCostume::Init()
{
    DefaultReplacementSpriteRenderObject::Init();
    // The bits are added to those already present after the base Init, not put in their place.
    m_flags |= kTransmogRenderFlags;
    m_pSurface = LoadItemSheet(m_look.sheet);
    // Assigning replaces the old contents, so running Init again does not make the lists grow.
    m_idleFrames.assign(m_look.idle.begin(), m_look.idle.end());
    m_walkFrames.assign(m_look.walk.begin(), m_look.walk.end());
    m_punchFrames.assign(m_look.punch.begin(), m_look.punch.end());
    m_jumpUpFrames.assign(m_look.jumpUp.begin(), m_look.jumpUp.end());
    m_jumpDownFrames.assign(m_look.jumpDown.begin(), m_look.jumpDown.end());
    m_slowFallFrames.assign(m_look.slowFall.begin(), m_look.slowFall.end());
    m_idleLoopLength = m_look.idleLoop;
    m_walkLoopLength = m_look.walkLoop;
    m_punchLoopLength = m_look.punchLoop;
    m_idleBranches.assign(m_look.idleBranches.begin(), m_look.idleBranches.end());
    m_walkBranches.assign(m_look.walkBranches.begin(), m_look.walkBranches.end());
    m_punchBranches.assign(m_look.punchBranches.begin(), m_look.punchBranches.end());
    m_framePeriod = m_look.framePeriodMs;
}

void SteppingTransmogrifiedCostume::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                  bool tick50)
{
    TransmogrifiedCostume::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    // An avatar standing still leaves here without touching the timer, so stopping and walking on
    // within the gap does not bring the next sound forward.
    if (!d || d->GetClothes(true)[kSlotFeet] != kSteppingFeet || !(d->m_stateFlags2 & kSteppingFormBit) ||
        d->m_velocity.x == 0.0f)
        return;
    const uint32_t now = ItemClock::Now();
    // The next step's tick, kept in the record's costume field.
    if (now <= static_cast<uint32_t>(d->m_transmogrifiedValue))
        return;
    PlaySoundAt(d->m_pos, kStepSound);
    // The tick is stored as a signed number and cast back when read, which keeps its bits
    // unchanged even above the signed range.
    d->m_transmogrifiedValue = static_cast<int32_t>(now + kStepSoundGapMs);
}

TransmogrifiedRenderObject::TransmogrifiedRenderObject() : TransmogrifiedCostume(kBigCostume) { Init(); }

TransmogrifiedRenderObjectBot::TransmogrifiedRenderObjectBot() : SteppingTransmogrifiedCostume(kBotCostume) { Init(); }

TransmogrifiedRenderObjectWBot::TransmogrifiedRenderObjectWBot() : SteppingTransmogrifiedCostume(kWalkingBotCostume)
{
    Init();
}

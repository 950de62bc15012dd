/*
 * Draws a chest item in two passes, a back part and a front part, choosing standing, rising or
 * falling cells from the avatar's vertical velocity. The base class does all the work; the two
 * scarves at the end just hand it an item number, sheet names, a cell table and a sparkle switch.
 * UpdateEffects adds the sparkles and runs a jump effect in the avatar's own chest emitter.
 */
#include "itemrender/SilkScarfRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "itemrender/ScorpionLordStaffRenderObject.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include <utility>

namespace {

constexpr int32_t kSilkScarf = 10632;
constexpr int32_t kGoldenSilkScarf = 10634;
constexpr uint32_t kSilkCellMs = 100;

struct SilkJumpEffect {
    int32_t item;
    int32_t effectType;
};
// A further scarf needs a row here, or its jump asks for effect 0.
constexpr SilkJumpEffect kSilkJumpEffects[] = {{kSilkScarf, 641}, {kGoldenSilkScarf, 642}};

constexpr ItemCell kSilkStandFront[] = {{17, 27}, {18, 27}, {19, 27}, {20, 27}, {21, 27}, {22, 27}, {23, 27}, {24, 27}};
constexpr ItemCell kSilkRiseFront[] = {{30, 22}};
constexpr ItemCell kSilkFallFront[] = {{25, 27}, {26, 27}};
constexpr ItemCell kSilkStandBack[] = {{1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}};
constexpr ItemCell kSilkRiseBack[] = {{3, 3}};
constexpr ItemCell kSilkFallBack[] = {{1, 3}, {2, 3}};

constexpr ItemCell kGoldenStandFront[] = {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};
constexpr ItemCell kGoldenRiseFront[] = {{3, 6}};
constexpr ItemCell kGoldenFallFront[] = {{4, 6}, {5, 6}};
constexpr ItemCell kGoldenStandBack[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr ItemCell kGoldenRiseBack[] = {{3, 1}};
constexpr ItemCell kGoldenFallBack[] = {{6, 0}, {7, 0}};

// The order is a contract with the constructor, which reads the lists by index: 0 to 2 are the
// front's stand, rise and fall, 3 to 5 the back's. A swapped pair would still compile and show the
// wrong cells.
constexpr SilkScarfCells kSilkCells{
    {kSilkStandFront, kSilkRiseFront, kSilkFallFront, kSilkStandBack, kSilkRiseBack, kSilkFallBack}};
constexpr SilkScarfCells kGoldenCells{
    {kGoldenStandFront, kGoldenRiseFront, kGoldenFallFront, kGoldenStandBack, kGoldenRiseBack, kGoldenFallBack}};

// The golden scarf's sparkles, facing right (x mirrored facing left), in pass-scale units.
constexpr CL_Vec2<float> kGoldenSparkleOffsets[] = {{-6.0f, -16.0f}, {-20.0f, 0.0f}, {10.0f, 0.0f}};

int32_t JumpEffectOf(int32_t item)
{
    for (const SilkJumpEffect& row : kSilkJumpEffects) {
        if (row.item == item)
            return row.effectType;
    }
    return 0;
}

// One sparkle rising from a random point of the avatar, moved by `offset`.

}  // namespace

// Copies the six lists into vectors, the standing ones going to m_frames and m_secondFrames.
SilkScarfBaseRenderObject::SilkScarfBaseRenderObject(int32_t itemId, std::string mainTexture, std::string backTexture,
                                                     std::string fallTexture, const SilkScarfCells& cells,
                                                     bool sparkles)
    : m_mainTextureName(std::move(mainTexture)),
      m_backTextureName(std::move(backTexture)),
      m_fallTextureName(std::move(fallTexture)),
      m_bSparkles(sparkles),
      m_riseFrontCells(cells.lists[1].begin(), cells.lists[1].end()),
      m_fallFrontCells(cells.lists[2].begin(), cells.lists[2].end()),
      m_riseBackCells(cells.lists[4].begin(), cells.lists[4].end()),
      m_fallBackCells(cells.lists[5].begin(), cells.lists[5].end())
{
    m_frames.assign(cells.lists[0].begin(), cells.lists[0].end());
    m_secondFrames.assign(cells.lists[3].begin(), cells.lists[3].end());
    m_clothingSlot = kSlotChest;
    m_itemId = itemId;
    // Must come after the texture names are set, as Init loads the sheets by them.
    SilkScarfBaseRenderObject::Init();
}

void SilkScarfBaseRenderObject::Init()
{
    m_pSurface = LoadItemSheet(m_mainTextureName);
    m_pBackSurface = LoadItemSheet(m_backTextureName);
    m_pFallSurface = LoadItemSheet(m_fallTextureName);
}

void SilkScarfBaseRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool, bool, bool firstPass)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const float vy = d->m_velocity.y;
    // The first pass draws the back part, the later one the front part.
    const bool back = firstPass;
    SurfaceAnim* sheet = back ? m_pBackSurface : m_pSurface;
    std::span<const ItemCell> cells;
    // Zero speed alone is not standing: at the top of a jump the avatar is off the ground with
    // speed 0, no branch matches and the cell list stays empty.
    if (vy == 0.0f && d->m_onGround) {
        cells = back ? m_secondFrames : m_frames;
    } else if (vy < 0.0f) {
        cells = back ? m_riseBackCells : m_riseFrontCells;
    } else if (vy > 0.0f) {
        cells = back ? m_fallBackCells : m_fallFrontCells;
        // The back part alone changes sheet for the fall, so the fall-back cells are coordinates
        // in the fall sheet and the other back cells in the back sheet.
        sheet = back ? m_pFallSurface : m_pSurface;
    }
    // Cells follow the shared clock, not the start of a jump, so a rise or fall can begin on any
    // cell of its list.
    const ItemCell* cell = CycledCell(cells, ItemClock::Now(), kSilkCellMs);
    if (!cell)
        return;
    const bool left = d->m_facingLeft != 0;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    // Each part has its own offset, mirrored by facing. From x 100, y 100 at scale 1, facing
    // right, the back lands at 96, 68 and the front at 81, 86; facing left, at 104, 68 and 119,
    // 86.
    const CL_Vec2<float> at = back ? CL_Vec2<float>{x + (left ? 4.0f : -4.0f) * sx, y - 32.0f * sy}
                                   : CL_Vec2<float>{x + (left ? 19.0f : -19.0f) * sx, y - 14.0f * sy};
    DrawItemCell(*this, sheet, *cell, at, {.size = m_scale, .alignment = 1, .color = clothes, .mirror = left});
}

void SilkScarfBaseRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || d->m_disguiseActive || IsPlainForm(*d))
        return;
    if (m_bSparkles && tick300) {
        // Offsets are mirrored first and then scaled: {-20, 0} facing right at scale 1.5 becomes
        // -30, 0. Each 300 ms tick starts one sparkle per table row.
        for (const CL_Vec2<float> offset : kGoldenSparkleOffsets)
            ScorpionLordStaffRenderObject::SpawnSparkle(*d, EmitterOwnerFor(*d), {d->MirrorX(offset.x) * m_scale.x, offset.y * m_scale.y});
    }
    // This emitter belongs to the avatar's render data, not to this object, so its state stays
    // with the avatar between calls.
    ParticleEmitter& emitter = d->m_clothingParticles[kSlotChest];
    const bool itemJump = d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    // Setting up just an inactive emitter keeps a jump flag that stays on from restarting the
    // effect at each update. Otherwise the effect is left running through the rise and stopped
    // once the avatar moves downwards.
    if (!emitter.m_bActive && itemJump)
        emitter.Setup(JumpEffectOf(m_itemId), d->m_pos, 0.0f, false);
    else if (d->m_velocity.y > 0.0f)
        StopEmitter(emitter);
}

// The back and fall names are the same sheet here, so both sets of back cells index one grid.
SilkScarfRenderObject::SilkScarfRenderObject()
    : SilkScarfBaseRenderObject(kSilkScarf, "game/player_cosmetics1.hxtex", "game/gld_lock.hxtex",
                                "game/gld_lock.hxtex", kSilkCells, false)
{
}

// Uses three different sheets, so cells from one list of kGoldenCells cannot be moved to another
// without checking which sheet that list reads.
GoldenSilkScarfRenderObject::GoldenSilkScarfRenderObject()
    : SilkScarfBaseRenderObject(kGoldenSilkScarf, "game/player_chestitem2.hxtex", "game/io_pgwn.hxtex",
                                "game/particles_large2.hxtex", kGoldenCells, true)
{
}

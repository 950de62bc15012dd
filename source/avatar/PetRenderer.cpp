// Pet drawing: the frame column each pet kind picks from its owner's motion, and the drawing styles
// of the kinds; see PetRenderer.h.
#include "avatar/PetRenderer.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/AvatarTreeFigure.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleWorld.h"
#include "world/TreeDrawing.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// With the alpha in the low byte, this is black at about half strength, 0x80 of 0xFF. Render puts
// it in place of the pet's tint during a shadow pass.
constexpr uint32_t kPetShadowColor = 0x00000080;
constexpr uint32_t kPetWhite = 0xFFFFFFFF;
constexpr uint32_t kLeashColor = 0xB4B4B4FF;
// The pet whose punch is a cell of its own sheet rather than a tether.
constexpr int32_t kPunchingPetItem = 6756;
constexpr float kPetDegToRad = 3.14159265f / 180.0f;
constexpr int32_t kCompositeFirstItem = 3952;
// Head offsets of the composite creatures by body variant.
constexpr std::array<CL_Vec2<float>, 4> kCompositeHeadOffsets{{{6, -14}, {12, -23}, {8, -22}, {7, -9}}};

// Turns a running time into a step number: with t = 0.37, period = 0.1 and count = 4 the quotient
// 3.7 truncates to step 3, and at 0.4 it wraps to 0. `t` must not be negative and `period` must
// not be zero: truncation and % keep the sign, and the walk cycles use the result as an array
// index.
int32_t Cycle(float t, float period, int32_t count)
{
    return static_cast<int32_t>(static_cast<int64_t>(t / period) % count);
}

// Walk cycles: A goes 0, 1, 0, 2 and B goes 0, 1, 2, 1, one step per `period` seconds.
int32_t WalkA(float t, float period)
{
    constexpr std::array<int32_t, 4> kSteps{0, 1, 0, 2};
    return kSteps[static_cast<size_t>(Cycle(t, period, 4))];
}

int32_t WalkB(float t, float period)
{
    constexpr std::array<int32_t, 4> kSteps{0, 1, 2, 1};
    return kSteps[static_cast<size_t>(Cycle(t, period, 4))];
}

// Asks about the player looking at the screen, not the pet's owner, so the same pet can look
// different, or be absent, on different screens. Without a local player the answer is false.
bool LocalPlayerSeesHidden()
{
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    if (!local)
        return false;
    const uint16_t face = local->m_renderData.GetClothes(true)[4];
    return face == 3710 || face == 4552;
}

// The first colour of the composite creatures and two-colour pets: that of the record after the item.
uint32_t PetFirstColor(int32_t item) { return LayerColor::FirstColor(FindAvatarItem(item)); }

// Body and head variants of a composite creature item; items below the first have none.
void CompositeVariants(int32_t item, int32_t& body, int32_t& head)
{
    // Items below the first are clamped to 0 and share variant 0 for body and head. The body
    // changes every two items and the head every eight, so 32 items cover all pairs before they
    // repeat. Item 3965 gives n = 13, body (13 / 2) % 4 = 2 and head (13 / 8) % 4 = 1.
    const int32_t n = std::max(0, item - kCompositeFirstItem);
    body = (n / 2) % 4;
    head = (n / 8) % 4;
}

// A straight blend from `from` (f = 0) to `to` (f = 1). `f` is not limited here, so a value above
// 1 overshoots the target; callers bring it into range first.
CL_Vec2<float> Lunge(CL_Vec2<float> from, CL_Vec2<float> to, float f) { return from + (to - from) * f; }

constexpr uint8_t kTreePetType = 21;

// Pets of these kinds are drawn at the size in percent that the record after their item gives, when
// it lies in 21..150; other values keep their own size.
float PetSizeFactor(const PetRenderData& pet)
{
    const uint8_t type = pet.m_petType;
    if (type != 11 && type != 31 && type != 32)
        return 1.0f;
    // Without a following record the percentage counts as 0, which lies outside the accepted range
    // and leaves the factor at 1. A value of 50 gives 0.5, while 20 still gives 1.
    const ItemInfo* next = FindAvatarItem(pet.m_itemId + 1);
    const int32_t percent = next ? next->sizePercentage : 0;
    return percent >= 21 && percent <= 150 ? static_cast<float>(percent) / 100.0f : 1.0f;
}

// A tree-like pet takes the look of a tree through the world's tree drawing, at half its size; with
// no world around it (menus, previews) it is not drawn.
void DrawTreePet(const PetRenderData& pet, AvatarRenderData& owner, const AvatarRenderer& renderer, CL_Vec2<float> at,
                 float s, uint32_t c)
{
    // Entry 0 is the oldest of the trail, so the frame reflects how the owner moved some entries
    // ago. Speeds between -80 and 80 are too small to count as rising or falling, and y grows
    // downwards, so a negative speed is a rise. The order of the tests matters: the action pose
    // and a rise win over a fall, and all three win over dancing.
    const PetTrailPoint& trail = pet.m_trail[0];
    const bool dancing = pet.m_mode == 0 && owner.IsDanceEmote(true, true);
    int32_t frame = 0;
    if (pet.m_actionTimer > 0 || trail.velocityY < -80)
        frame = 1;
    else if (trail.velocityY > 80)
        frame = 3;
    else if (dancing)
        frame = 2;
    const uint32_t flags = (pet.m_mode == 3 ? kTreeUpsideDown : 0) | (pet.m_facingLeft != 0 ? kTreeFacingLeft : 0);
    // Scripted action 3 turns the tree over, so its offset changes sign too: 16 pixels below the
    // point instead of 16 above.
    DrawAvatarTreeFigure(renderer, pet.m_itemId, {at.x, at.y + pet.m_yOffset + (pet.m_mode == 3 ? 16.0f : -16.0f)}, c,
                         flags, s / 2, frame, std::fabs(trail.velocityX) > 20 || dancing ? 1.5f : 0.5f);
}

}  // namespace

// DrawTwoPart takes kind 9 from these two shared sheets. The pet item's own sheet must load as
// well, because Render gives up without it before it reaches that kind.
PetRenderer::PetRenderer()
    : m_pBackSurface(LoadAvatarSheet("game/ld_back.hxtex", 128, 32, false)),
      m_pPartsSurface(LoadAvatarSheet("game/ld_parts.hxtex", 40, 32, false))
{
}

// Returns a running cell number, which most styles in Render split into column k % 8 and row k /
// 8. Besides the result it may shift `pos`, which is Render's working copy and not the pet's own
// position, and set `hidden` to skip the drawing. It also writes the pet's facing and, for kind
// 16, its rotation, so Render must call it before it reads either of them.
int32_t PetRenderer::ChooseColumn(PetRenderData* pet, AvatarRenderData* owner, CL_Vec2<float>& pos, bool& hidden)
{
    // The oldest trail entry drives the animation, so the pet jumps, walks and turns as the owner
    // did earlier and not as it does now.
    const PetTrailPoint& trail = pet->m_trail[0];
    const float t = pet->m_animTime;
    const bool air = trail.onGround == 0;
    const bool rising = trail.velocityY < 0;
    const bool moving = std::fabs(trail.velocityX) >= 0.1f;
    const bool acting = pet->m_actionTimer > 0;
    const bool ownerPunching = owner->m_animState == 4;
    const int32_t item = pet->m_itemId;
    // While the turn timer runs, a facing given through SetFacing is kept; afterwards the trail's
    // facing takes over again.
    auto turn = [&] {
        if (pet->m_turnTimer <= 0)
            pet->m_facingLeft = trail.facing;
    };
    // The usual walker: a walk on the ground, rising and falling frames in the air.
    auto walker = [&](int32_t groundMoving, int32_t riseFrame, int32_t fallFrame) {
        // Turning comes first and does not depend on the frame, so the pet faces the right way
        // even when the caller replaces the result with an action pose.
        turn();
        if (air)
            return rising ? riseFrame : fallFrame;
        return moving ? groundMoving : 0;
    };

    switch (pet->m_petType) {
    case 0:
    case 15:
    case 21: {
        int32_t k = walker(WalkA(t, 0.1f), 3, 4);
        if (acting)
            k = 5;
        if (pet->m_petType == 15 && ownerPunching)
            k = 5;
        if (item == 3736 && ownerPunching && owner->m_punchEffectId == 41) {
            k = 5;
            float f = std::min(std::max(0.0f, 5 * owner->m_animAuxTime), 1.25f);
            if (f > 1)
                f = 1 - (1.25f - f) * 4;
            pos = Lunge(pos, owner->m_targetPos, f);
        }
        return k;
    }
    case 1: {
        int32_t k;
        // The step time depends on the item: 4340 walks at half the usual pace and 4528 at ten
        // times it.
        if (!acting)
            k = WalkA(t, item == 4340 ? 0.2f : item == 4528 ? 0.01f : 0.1f);
        else
            k = item == 9254 ? Cycle(t, 0.2f, 2) + 3 : 3;
        // Adding 8 moves the pet one row down its sheet in the same column: frame 3 becomes 11,
        // which is column 3 of row 1. A viewer for whom LocalPlayerSeesHidden holds gets row 0.
        if (item == 7750 && !LocalPlayerSeesHidden())
            k += 8;
        return k;
    }
    case 3: return acting ? 4 : Cycle(t, 0.1f, 4);
    case 4:
    case 30: return acting ? 3 : WalkA(t, 0.1f);
    case 5:
    case 35:
        // A perched pet shares the owner's render offset so that it stays attached to the drawn
        // figure. This is done before the pose test, so the pose is shifted as well.
        if (pet->m_subState == 1 || pet->m_subState == 2)
            pos += owner->m_renderOffset;
        if (acting)
            return 6;
        if (pet->m_subState == 1)
            return 3;
        if (pet->m_subState == 2)
            return Cycle(t, 1, 2) + 4;
        return WalkA(t, 0.1f);
    case 6: return WalkA(t, 0.05f);
    case 7: {
        const int32_t k = walker(Cycle(t, 0.1f, 3), 3, 4);
        return acting ? 5 : k;
    }
    case 8:
    case 36: {
        turn();
        // Item 9192 switches between cell 0 and cell 8 every 0.2 seconds; other pets of these
        // kinds hold cell 8, the first one of the second row.
        if (acting)
            return item == 9192 && Cycle(t, 0.2f, 2) == 1 ? 0 : 8;
        if (air)
            return rising ? 6 : 7;
        if (moving)
            return Cycle(t, 0.15f, 3) + 3;
        return WalkB(t, item == 5480 ? 1.2f : 0.12f);
    }
    case 9: return acting ? 3 : WalkA(t, 0.2f);
    case 10:
        if (pet->m_subState > 0)
            pos += owner->m_renderOffset;
        if (acting)
            return 7;
        // While perched, the sub-state itself is the frame number, so a new sub-state needs a
        // matching cell in the sheet.
        return pet->m_subState > 0 ? pet->m_subState : WalkA(t, 0.1f);
    case 13: {
        const int32_t k = walker(1, 2, 3);
        return acting ? 4 : k;
    }
    case 16: {
        int32_t k = walker(Cycle(t, 0.1f, 4), 3, 2);
        if (acting)
            k = 4;
        // With punch effect 41 the pet is drawn on its way to the owner's target, reaching it once
        // the animation time is 0.25 (4 * 0.25 = 1); at 0.125 it is halfway. The angle is drawn
        // anew on every call. In all other cases the rotation is set back to 0, so a rotation set
        // elsewhere does not last for this kind.
        if (ownerPunching && owner->m_punchEffectId == 41) {
            k = 4;
            pos = Lunge(pos, owner->m_targetPos, std::min(std::max(0.0f, 4 * owner->m_animAuxTime), 1.0f));
            pet->m_rotation = RandomRangeFloat(0, 360);
        } else {
            pet->m_rotation = 0;
        }
        return k;
    }
    case 17: {
        if (owner->m_animState == 6) {
            hidden = true;
            return 0;
        }
        // While the effect timer runs, the pet keeps its facing and flips between frames 5 and 6,
        // even on the ground.
        if (pet->m_effectTimer <= 0)
            turn();
        if (acting)
            return 7;
        if (pet->m_effectTimer > 0 || (air && trail.velocityY != 0))
            return Cycle(t, 0.05f, 2) + 5;
        if (air)
            return 0;
        if (!moving)
            return Cycle(t, 0.1f, 3);
        // The cycle 0, 1, 0, 2 becomes 2, 3, 2, 4, and then each 2 is replaced by the standing
        // frame, which leaves 0, 3, 0, 4. The idle cycle above uses frames 0 to 2, so the walk
        // must skip 1 and 2.
        const int32_t k = WalkA(t, 0.05f) + 2;
        return k == 2 ? 0 : k;
    }
    case 18: {
        const uint16_t feet = owner->GetClothes(true)[3];
        return feet == 2880 ? 1 : feet == 6670 ? 8 : 0;
    }
    case 19: {
        const int32_t k = walker(WalkB(t, 0.1f), 3, 4);
        return acting ? 5 : k;
    }
    case 20: {
        turn();
        if (acting)
            return item == 4374 ? 3 + RandomInt(2) : 5;
        if (air)
            return Cycle(t, 0.05f, 2) + 3;
        return moving ? WalkA(t, 0.1f) : 0;
    }
    case 22: {
        turn();
        if (acting)
            return Cycle(t, 0.05f, 2) + 6;
        if (air)
            return Cycle(t, 0.1f, 2) + 4;
        if (!moving)
            return Cycle(t, 0.1f, 2);
        // Frame 1 belongs to the idle cycle, so the walk steps over it: 0, 1, 0, 2 turns into 0,
        // 2, 0, 3.
        const int32_t step = WalkA(t, 0.1f);
        return step != 0 ? step + 1 : 0;
    }
    case 23: return acting ? 2 : Cycle(t, 0.1f, 2);
    case 24:
    case 26: {
        const int32_t k = walker(WalkA(t, 0.1f), 1, 2);
        // Kind 26 is drawn by DrawComposite, which uses column k for the coloured body and k + 3
        // for its overlay. Its frame must therefore stay within 0 to 2, and its action pose falls
        // back to 0 where kind 24 can use 3.
        if (acting)
            return pet->m_petType == 24 ? 3 : 0;
        return k;
    }
    case 25: return WalkA(t, 0.1f);
    case 27:
        if (item == 9066 && ownerPunching)
            return Cycle(t, 0.2f, 2) + 3;
        return acting ? 2 : Cycle(t, 0.2f, 2);
    case 28:
        if (acting)
            return 3;
        // The timer counts down, so frame 1 comes first and frame 2 covers the last quarter second
        // before the pet returns to frame 0.
        if (pet->m_effectTimer > 0)
            return pet->m_effectTimer < 0.25f ? 2 : 1;
        return 0;
    case 29: return Cycle(t, 0.1f, 4);
    case 31: return owner->GetClothes(true)[5] == 7752 ? Cycle(t, 0.2f, 8) : WalkA(t, 0.2f);
    case 33: {
        turn();
        // In the hand, after more than five seconds of rest, frames 4 and 5 alternate by the
        // host's clock and not by the pet's own animation time, so all such pets switch together.
        if (pet->m_altPose && pet->m_idleTime > 5)
            return static_cast<int32_t>(GetAvatarHost().GetNowTick() / 1000 % 2) + 4;
        if (air)
            return rising ? 3 : 0;
        return moving ? WalkA(t, 0.1f) : 3;
    }
    case 34:
        if (acting || ownerPunching)
            return static_cast<int32_t>(GetAvatarHost().GetNowTick() / 100 % 2) + 4;
        return WalkA(t, 0.1f);
    default: return 0;
    }
}

// Chooses the frame and the tint, then hands over to one of the drawing styles by kind or item.
// The order of the branches decides where an item number and a kind both match. A pet without
// trail entries is skipped, because ChooseColumn reads entry 0.
void PetRenderer::Render(PetRenderData* pet, AvatarRenderData* owner, const CL_Vec2<float>* pos, bool shadow,
                         float scale)
{
    if (!pet || !owner || !pos || owner->m_trappedInTile || pet->m_itemId == 0 || pet->m_trailCount <= 0)
        return;
    pet->m_trailCount = std::min(pet->m_trailCount, PetRenderData::kTrailLength);
    AvatarRenderer* renderer = GetAvatarRenderer();
    if (!renderer)
        return;
    // The three factors multiply: a call at scale 1 for a pet grown to 0.5 whose item asks for 80
    // percent draws at 0.4.
    const float s = scale * pet->m_scale * PetSizeFactor(*pet);
    CL_Vec2<float> at = *pos;
    bool hidden = false;
    int32_t k = ChooseColumn(pet, owner, at, hidden);
    if (hidden)
        return;
    const uint8_t type = pet->m_petType;
    int32_t parts = type == 9 ? WalkA(pet->m_animTime, 0.2f) : 0;
    k += pet->m_frameOffset;
    uint32_t c = pet->m_color;
    if (pet->m_itemId == 7136)
        c = CombineColors(c, ComputeRainbowColor(400), 1.0f);
    // The shadow colour is set last so that it replaces both the tint and the rainbow colour.
    if (shadow)
        c = kPetShadowColor;
    // The tree-like pet needs no sheet of its own: the world's tree drawing draws it.
    SurfaceAnim* sheet = pet->GetSurface();
    if (!sheet && type != kTreePetType)
        return;

    // These two scripted actions freeze the sprite: the frame is reset after the frame offset was
    // added, so the offset has no effect during them.
    if (pet->m_mode == 3 || pet->m_mode == 9) {
        k = 0;
        parts = 0;
    }
    // Drawn before the pet, so the sprite covers the tether where they meet. The flag alone is not
    // enough; the action pose must still be running.
    if (pet->m_showsPunch && pet->m_actionTimer > 0 && pet->m_itemId != kPunchingPetItem)
        AvatarRenderer::DrawPetTether(pet, shadow, scale);
    // This branch must come before any use of `sheet`, which may be null for this kind.
    if (type == kTreePetType) {
        DrawTreePet(*pet, *owner, *renderer, at, s, c);
        return;
    }
    const bool left = pet->m_facingLeft != 0;
    const float r = pet->m_rotation;
    const CL_Vec2<float> drawAt{at.x, at.y + s * pet->m_yOffset};
    const CL_Vec2<float> size{s, s};
    const int32_t item = pet->m_itemId;

    if (type == 12 || type == 14) {
        DrawOwnerAsPet(pet, owner, at);
    } else if (type == 25 || type == 26) {
        DrawComposite(pet, sheet, drawAt, k, s, c, shadow);
    } else if (type == 9) {
        DrawTwoPart(pet, at, k, parts, s, c);
    } else if (type == 23) {
        // Kind 23 is drawn at half size, and just for viewers who pass this test; for others
        // nothing appears.
        if (LocalPlayerSeesHidden()) {
            const uint32_t color = pet->m_color == 0 || pet->m_color == kPetWhite ? kPetWhite : c;
            renderer->DrawFrame(sheet, k % 8, k / 8, drawAt, size * 0.5f, kAlignBottomCenter, color, r, {}, left);
        }
    } else if (type == 29 || (item >= 4508 && item <= 4514)) {
        // Two layers: the body in the item's first colour, mixed with the tint if there is one,
        // and an overlay that keeps its own colours when the pet is untinted. The shadow pass
        // leaves the overlay out. Kind 29 animates through cells 0 to 3 and has one fixed overlay
        // in cell 4; the listed items keep an overlay for each frame in row 1.
        const uint32_t first = PetFirstColor(item);
        const uint32_t body = c == kPetWhite ? first : shadow ? c : CombineColors(first, pet->m_color, 1.0f);
        renderer->DrawFrame(sheet, k % 8, k / 8, drawAt, size, kAlignBottomCenter, body, r, {}, left);
        if (!shadow) {
            const uint32_t overlay = c == kPetWhite ? kPetWhite : pet->m_color;
            renderer->DrawFrame(sheet, type == 29 ? 4 : k % 8, type == 29 ? 0 : 1, drawAt, size, kAlignBottomCenter,
                                overlay, r, {}, left);
        }
    } else if (type == 2 || type == 6 || type == 18 || type == 13) {
        // These kinds are placed by their centre, so a rotation spins them around their middle.
        // With no hop the centre lies 8 pixels above the point at s = 1, 4 + 8 = 12 above it at s
        // = 0.5, and almost 16 above it for a pet that has just begun to grow.
        const CL_Vec2<float> centre{at.x, at.y + (pet->m_yOffset - 8) * s - (1 - s) * 16};
        if (type == 13) {
            // Kind 13 has two parts: cell 0 turns with the rotation, while the animated cell on
            // top stays level and follows the facing. The animated cells start after cell 0, hence
            // k + 1.
            renderer->DrawFrame(sheet, 0, 0, centre, size, kAlignCenter, c, r, {}, false);
            renderer->DrawFrame(sheet, (k + 1) % 8, (k + 1) / 8, centre, size, kAlignCenter, c, 0, {}, left);
        } else {
            renderer->DrawFrame(sheet, k % 8, k / 8, centre, size, kAlignCenter, c, r, {}, false);
        }
    } else if (type == 30) {
        const CL_Vec2<float> raised{drawAt.x, drawAt.y - (1 - s) * 16};
        renderer->DrawFrame(sheet, k % 8, k / 8, raised, size, kAlignCenter, c, r, {}, left);
    } else if (type == 34) {
        // The sheet holds one row per item, so the row comes from the item and not from k / 8.
        const int32_t row = item == 7568 ? 1 : item == 7572 ? 2 : item == 7574 ? 3 : 0;
        renderer->DrawFrame(sheet, k % 8, row, drawAt, size, kAlignBottomCenter, c, r, {}, left);
    } else if (item == kPunchingPetItem && pet->m_showsPunch) {
        const int32_t column = (GetAvatarHost().GetSystemTick() / 160) % 2 == 0 ? 5 : 6;
        renderer->DrawFrame(sheet, column, 0, drawAt, size, kAlignBottomCenter, c, r, {}, left);
    } else {
        renderer->DrawFrame(sheet, k % 8, k / 8, drawAt, size, kAlignBottomCenter, c, r, {}, left);
    }

    if (type == 4 || type == 30)
        DrawLeash(pet, owner, at, s);
}

// Draws a creature from a body and a separate head, each as a coloured layer with an untinted
// overlay on top; a shadow uses the coloured layers alone. The renderer is not tested for null
// here, because Render has already done so.
void PetRenderer::DrawComposite(PetRenderData* pet, SurfaceAnim* sheet, CL_Vec2<float> pos, int32_t k, float s,
                                uint32_t c, bool shadow)
{
    AvatarRenderer* renderer = GetAvatarRenderer();
    int32_t body = 0;
    int32_t head = 0;
    CompositeVariants(pet->m_itemId, body, head);
    const uint32_t first = PetFirstColor(pet->m_itemId);
    const uint32_t color = c == kPetWhite ? first : shadow ? c : CombineColors(first, c, 1.0f);
    const bool left = pet->m_facingLeft != 0;
    const float r = pet->m_rotation;
    const CL_Vec2<float> size{s, s};
    renderer->DrawFrame(sheet, k, body, pos, size, kAlignBottomCenter, color, r, {}, left);
    if (!shadow)
        renderer->DrawFrame(sheet, k + 3, body, pos, size, kAlignBottomCenter, kPetWhite, r, {}, left);

    // The table holds offsets for a creature facing right, so x is mirrored for the other side.
    // The head then moves with the walk: one pixel down on frame 1, one up on frame 2.
    CL_Vec2<float> offset = kCompositeHeadOffsets[static_cast<size_t>(body)];
    if (left)
        offset.x = -offset.x;
    offset.y += k == 1 ? 1.0f : k == 2 ? -1.0f : 0.0f;
    // The offset is turned by the body's rotation, since otherwise the head would come off a
    // rotated body. At 90 degrees the offset {6, -14} becomes {14, 6}. Scaling follows, so the
    // head keeps its place at any size.
    const float a = r * kPetDegToRad;
    const CL_Vec2<float> turned{offset.x * std::cos(a) - offset.y * std::sin(a),
                                offset.x * std::sin(a) + offset.y * std::cos(a)};
    const CL_Vec2<float> headAt = pos + turned * s;
    renderer->DrawFrame(sheet, 6, head, headAt, size, kAlignCenter, color, r, {}, left);
    if (!shadow)
        renderer->DrawFrame(sheet, 7, head, headAt, size, kAlignCenter, kPetWhite, r, {}, left);
}

void PetRenderer::DrawTwoPart(PetRenderData* pet, CL_Vec2<float> pos, int32_t k, int32_t parts, float s, uint32_t c)
{
    AvatarRenderer* renderer = GetAvatarRenderer();
    const bool left = pet->m_facingLeft != 0;
    const bool turnedOver = pet->m_mode == 3;
    const float r = pet->m_rotation;
    const CL_Vec2<float> size{s, s};
    const float y = pos.y + s * pet->m_yOffset;
    // Cell 1 of the parts is held at its top edge, the others at their bottom edge, so the same
    // anchor points serve both.
    const uint32_t alignment = parts == 1 ? kAlignTopCenter : kAlignBottomCenter;
    const CL_Vec2<float> backPart{pos.x + (left ? -11.0f : 11.0f) * s, y + (turnedOver ? 17.0f : -17.0f) * s};
    // The order of the three draws is their depth: rear part, body, front part. Both parts are
    // mirrored with the facing, and scripted action 3 moves them below the point instead of above
    // it.
    renderer->DrawFrame(m_pPartsSurface, parts, 0, backPart, size, alignment, CombineColors(0xC8C8C8FF, c, 1.0f), r,
                        {}, left);
    renderer->DrawFrame(m_pBackSurface, k % 2, k / 2, {pos.x, y}, size, kAlignBottomCenter, c, r, {}, left);
    const CL_Vec2<float> frontPart{pos.x + (left ? -5.0f : 5.0f) * s, y + (turnedOver ? 16.0f : -16.0f) * s};
    renderer->DrawFrame(m_pPartsSurface, parts, 0, frontPart, size, alignment, c, r, {}, left);
}

void PetRenderer::DrawOwnerAsPet(PetRenderData* pet, AvatarRenderData* owner, CL_Vec2<float> pos)
{
    AvatarRenderer* renderer = GetAvatarRenderer();
    // The owner is drawn a second time by changing its own state for one call. Position and scale
    // must be put back before returning; an early exit between here and the end would leave the
    // avatar displaced, shrunk or marked as a pet.
    const CL_Vec2<float> savedPos = owner->m_pos;
    const CL_Vec2<float> savedScale = owner->m_scale;
    owner->m_pos = pos;
    owner->m_drawnAsPet = 1;
    if (pet->m_petType == 14)
        owner->m_scale = owner->m_scale * 0.4f;
    // Each added render mode needs its matching removal, or it would stay in force for whatever is
    // drawn next.
    renderer->AddRenderMode(3);
    const CL_Vec2<float> unit{1, 1};
    renderer->Render(owner, 0, 0, 0, &unit, false);
    renderer->RemoveRenderMode(3);
    owner->m_pos = savedPos;
    owner->m_scale = savedScale;
    owner->m_drawnAsPet = 0;
}

void PetRenderer::DrawLeash(PetRenderData* pet, AvatarRenderData* owner, CL_Vec2<float> pos, float s)
{
    float detail = 0;
    // The leash needs a detail setting above 0.9; if the setting cannot be read, there is no
    // leash.
    if (!GetAvatarHost().ReadAppSetting("graphic_detail", &detail) || detail <= 0.9f)
        return;
    float r = pet->m_rotation;
    const bool left = pet->m_facingLeft != 0;
    CL_Vec2<float> end;
    if (pet->m_petType == 4) {
        // The leash meets the pet behind its middle. Facing left, unrotated, at s = 1 and without
        // a hop, that is 4 pixels to the right and 16 up.
        const float along = 4 * s * std::cos(r * kPetDegToRad);
        end = {left ? pos.x + along : pos.x - along,
               pos.y - std::sin((r + 90) * kPetDegToRad) * (pet->m_yOffset + 16) * s};
    } else {
        // Outside scripted actions the angle swings with the system clock in place of the stored
        // rotation.
        if (pet->m_mode == 0)
            r = 20 * SinPulseSystem(4000);
        // The end lies on an ellipse around the pet, below it and on the side it faces away from.
        // With r = 0, s = 1 and the pet facing left, the angle is 45 degrees and the point about
        // 11.3 right and 10.6 down.
        const float a = (left ? r + 45 : r + 135) * kPetDegToRad;
        end = {pos.x + 16 * s * std::cos(a), pos.y + 15 * s * std::sin(a)};
    }
    // Both ends are world positions and must be converted, as the line is drawn in screen
    // coordinates.
    const IParticleWorld& world = GetGameParticleWorld();
    const CL_Vec2<float> from = world.WorldToScreen(end);
    const CL_Vec2<float> to = world.WorldToScreen(owner->GetHandPosition(true, 0));
    DrawLine(kLeashColor, from.x, from.y, to.x, to.y, 1.0f);
}

// Draws the pet once and, when the owner wears item 7390 and the state flag is clear, a second
// time at a smoothed point. That point starts out along the owner's facing; pets that are held,
// perched or resting get a target of their own.
void DrawPetWithAttachments(PetRenderer* renderer, PetRenderData* pet, AvatarRenderData* owner,
                            const CL_Vec2<float>* pos, bool shadow, float scale)
{
    if (!renderer || !pet || !owner || !pos)
        return;
    renderer->Render(pet, owner, pos, shadow, scale);
    if ((owner->m_stateFlags & 0x100000) != 0 || owner->GetClothes(false)[0] != 7390)
        return;
    CL_Vec2<float> target = owner->OffsetAlongFacing(*pos);
    const uint8_t type = pet->m_petType;
    if (type == 33 && pet->m_altPose) {
        const CL_Vec2<float> hand =
            ComputeRotatedArmOffsetEx(owner->m_pos, owner->m_renderOffset, owner->m_facingLeft, owner->m_frontArmAngle,
                                      owner->m_scale, true, 6, 4, false, -7, -14);
        target = {hand.x, owner->m_pos.y};
    } else if (type == 10 && pet->m_subState >= 1 && pet->m_subState <= 6) {
        // The height follows the sub-state up to 5: sub-state 1 puts the target 5 pixels above the
        // perch point, 5 and 6 both put it 1 above. Sideways it is 2 pixels left of the point, or
        // 2 right when the owner faces left.
        const float e = static_cast<float>(std::min(pet->m_subState, 5));
        const CL_Vec2<float> perch = PetRenderData::GetPerchPoint(owner);
        target = {perch.x - 2 + 4 * static_cast<float>(owner->m_facingLeft), perch.y + e - 6};
    } else if ((type == 5 || type == 35) && pet->m_idleTime >= 2 && pet->m_mode <= 1) {
        target = {pos->x - 5 + 10 * static_cast<float>(pet->m_facingLeft), pos->y};
    }
    const CL_Vec2<float> second = owner->SmoothFollowPoint(target);
    // The owner is given the smoothed point, the same one the second drawing uses, so the two
    // agree.
    owner->SetPetDrawPosition(second);
    renderer->Render(pet, owner, &second, shadow, scale);
}

// Draws the composite creature for an item without a pet: the layers match DrawComposite, but
// there is no facing, rotation or walk. A `color` of 0 means untinted; any other value colours all
// four layers.
void DrawPetleoItem(int32_t item, float scale, CL_Vec2<float>* pos, uint32_t color)
{
    SurfaceAnim* sheet = LoadAvatarSheet("game/petleo.hxtex", 32, 32, false);
    if (!pos)
        return;
    int32_t body = 0;
    int32_t head = 0;
    CompositeVariants(item, body, head);
    const uint32_t creature = color != 0 ? color : PetFirstColor(item);
    const uint32_t overlay = color != 0 ? color : kPetWhite;
    const float size = scale * 0.75f;
    // The shift is written to the caller's variable, 1.5 pixels to the left at scale 1, and it
    // happens even when the sheet is missing. Calling again with the same variable moves the
    // figure further.
    pos->x -= 2 * size;
    if (!sheet)
        return;
    const CL_Vec2<float> scaled{size, size};
    const int32_t column = body == 0 ? 1 : 0;
    sheet->BlitScaledAnim(pos->x, pos->y, column, body, scaled, kAlignBottomCenter, creature);
    sheet->BlitScaledAnim(pos->x, pos->y, column + 3, body, scaled, kAlignBottomCenter, overlay);
    const CL_Vec2<float> headAt = *pos + kCompositeHeadOffsets[static_cast<size_t>(body)] * size;
    sheet->BlitScaledAnim(headAt.x, headAt.y, 6, head, scaled, kAlignCenter, creature);
    sheet->BlitScaledAnim(headAt.x, headAt.y, 7, head, scaled, kAlignCenter, overlay);
}

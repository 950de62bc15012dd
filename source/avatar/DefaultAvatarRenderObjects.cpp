// The default objects' own behaviour; see DefaultAvatarRenderObjects.h.
#include "avatar/DefaultAvatarRenderObjects.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "session/ServerProtocolVersion.h"
#include "world/Tile.h"

#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "items/ItemPredicates.h"

#include <algorithm>
#include <cmath>

namespace {

// Servers above this protocol send the face and hair items their default objects draw.
constexpr int32_t kFaceHairObjectsProtocol = 32;

// True from protocol 33 up, since the comparison is strict. The face and hair objects ask it in
// Init, in Update and before drawing, so with an older server they stay untouched and draw
// nothing.
bool HasFaceHairObjects() { return GetServerProtocolVersion() > kFaceHairObjectsProtocol; }

// Overlay items drawn a whole head higher than other hat-raised overlays.
bool IsTallOverlay(int32_t item)
{
    return (item >= 5406 && item <= 5412) || IsOverlayListItemB(item) || IsOverlayListItemA(item);
}

// The colour of overlay item 5262 by the owner's state bits 28 to 31, the highest set bit winning.
uint32_t StateOverlayColor(uint32_t ownerStateFlags, uint32_t color)
{
    constexpr uint32_t kColors[] = {0xFF40FFFF, 0xFF407FFF, 0x7FFFFFFF, 0x7FFF40FF};
    // Later bits overwrite earlier ones, so the order of the table is the priority: with bits 28
    // and 30 both set the loop takes 0xFF40FFFF, then 0x7FFFFFFF, and returns the latter. With
    // none of the four set the caller's colour comes back unchanged.
    for (int bit = 0; bit < 4; ++bit) {
        if (ownerStateFlags & (1u << (28 + bit)))
            color = kColors[bit];
    }
    return color;
}

// The face and hair defaults draw their item's own cell in `slot`, for newer servers only.
void InitOwnCellObject(GenericAvatarRenderObject& object, int32_t slot)
{
    if (!HasFaceHairObjects())
        return;
    // A record found earlier is kept; the lookup runs again only while there is none.
    if (!object.m_pItemInfo)
        object.m_pItemInfo = FindAvatarItem(object.m_itemId);
    object.m_clothingSlot = slot;
    object.m_pSurface = GetAvatarItemSheet(object.m_pItemInfo);
}

// Their transform follows the served avatar; their cell does not animate.
void UpdateOwnCellTransform(GenericAvatarRenderObject& object)
{
    const AvatarRenderData* d = object.m_pAvatarRenderData;
    if (!HasFaceHairObjects() || !d)
        return;
    // The render offset grows with the object's scale but the avatar's position does not: position
    // (100, 50), offset (0, -4) and scale 2 give (100, 42).
    object.m_transform = BuildSpriteTransform(d->m_pos + object.m_scale * d->m_renderOffset, {1.0f, 1.0f}, 0.0f);
}

// Whether a face or hair default can draw now, loading its sheet again when it has none.
bool IsOwnCellObjectReady(GenericAvatarRenderObject& object)
{
    // Both pointers are tested here so that RenderFace and RenderHair can dereference them without
    // checks of their own.
    if (!HasFaceHairObjects() || !object.m_pAvatarRenderData || !object.m_pAvatarRenderer)
        return false;
    if (!object.m_pSurface)
        object.Init();
    // This test must follow the retry above: Init may still have found no record, and the callers
    // read textureX and textureY straight from it.
    return object.m_pItemInfo != nullptr;
}

CL_Vec2<float> HeadBobPoint(const AvatarRenderData& d, float x, float y, CL_Vec2<float> scale)
{
    // Half of the bob is added to a point 16 scaled pixels up: (100, 200) with scale 1 and a bob
    // of (2, 4) gives (101, 186).
    return {x + 0.5f * scale.x * d.m_headBob.x, y - 16.0f * scale.y + 0.5f * scale.y * d.m_headBob.y};
}

}  // namespace

void DefaultOverlayRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    // Both names come from the item database: only a plain name inside the program's folders loads.
    const std::string& overlayFile = m_pItemInfo->overlayTexture;
    // The record's own file wins over the one given to the constructor. Only the constructor's
    // name gets the "game/" prefix below; a record's name is passed on as written.
    const std::string& name = overlayFile.empty() ? m_textureFile : overlayFile;
    // An empty name and a refused one both end with a null surface, which RenderFront takes as
    // nothing to draw. Only the refused one is logged.
    if (name.empty() || !IsSafeRelativePath(name)) {
        // Init runs again on every update while the object has no surface: one line per item.
        static ServerLogLimiter limiter("Overlay texture name refused");
        // Going through uint32_t keeps a negative id from being sign-extended: -1 becomes the key
        // 4294967295. The empty test stands before Allow, so an item without a name does not use
        // up its turn in the limiter.
        if (!name.empty() && limiter.Allow(static_cast<uint64_t>(static_cast<uint32_t>(m_itemId)), GetAvatarHost().GetSystemTick()))
            LogMessage("Item %d: overlay texture name outside the game folder refused", m_itemId);
        m_pSurface = nullptr;
        return;
    }
    m_pSurface = LoadAvatarSheet(overlayFile.empty() ? "game/" + name : name, 32, 32, false);
}

void DefaultOverlayRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    // Done after the base Update, so that for this item the state colour has the last word on
    // m_color, which RenderFront draws with.
    if (m_itemId == 5262 && m_pAvatarRenderData)
        m_color = StateOverlayColor(m_pAvatarRenderData->m_ownerStateFlags, m_color);
}

// The tint decides only whether the overlay is drawn; the cell itself takes m_color. Tint 0 and an
// opaque tint draw the glow and then the cell over it, and any other tint draws neither.
void DefaultOverlayRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!m_pSurface || !cell || !m_pAvatarRenderData)
        return;
    const bool facingLeft = m_pAvatarRenderData->m_facingLeft != 0;
    // World y grows downward, so subtracting lifts the overlay: at scale 1.5 a tall item goes up
    // 48 pixels and another raised one 24.
    if (m_flags & kGenericFaceRaised)
        y -= (IsTallOverlay(m_itemId) ? 32.0f : 16.0f) * m_scale.y;
    if (tint == 0 || LayerColor::IsOpaque(tint))
        DrawGlow(*cell, {x, y}, GlowColor(), facingLeft, 1);
    // A translucent pass (a shadow or a fading copy) shows only the glow.
    if (tint != 0 && !LayerColor::IsOpaque(tint))
        return;
    DrawCell(*cell, {x, y}, m_color, facingLeft, 1);
}

void DefaultReplacementSpriteRenderObject::Init()
{
    // The constructors set this bit as well; setting it again changes nothing, so Init can run
    // repeatedly.
    m_wornObjectFlags |= kWornFlagReplacesAvatar;
    GenericAvatarRenderObject::Init();
}

// For example "idle_frames|0,0|1,0|walk_frames|2,0" puts two cells in m_idleFrames and one in
// m_walkFrames. Cells are appended, so a keyword that occurs twice extends its list.
void DefaultReplacementSpriteRenderObject::SetFrames(std::string_view text)
{
    const std::pair<std::string_view, std::vector<CL_Vec2<int32_t>>*> lists[] = {
        {"idle_frames", &m_idleFrames},           {"walk_frames", &m_walkFrames},
        {"jump_up_frames", &m_jumpUpFrames},      {"jump_down_frames", &m_jumpDownFrames},
        {"slow_fall_frames", &m_slowFallFrames},  {"punch_frames", &m_punchFrames},
    };
    std::vector<CL_Vec2<int32_t>>* current = nullptr;
    ForEachFramePiece(text, [&](std::string_view piece) {
        // A comma marks a cell, so this is settled before the keyword search; none of the keywords
        // contains one.
        if (piece.find(',') != std::string_view::npos) {
            if (current)
                AppendFrameCells(piece, *current);
            return;
        }
        for (const auto& [keyword, list] : lists) {
            if (piece == keyword)
                current = list;
        }
    });
}

// Copies the list that fits the avatar's motion into m_frames and lets the base Update animate it.
// On the ground punching beats walking and walking beats idling; in the air punching beats jumping
// and falling. Loop lengths and alternative frames apply on the ground alone.
void DefaultReplacementSpriteRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Zero plays the whole list. Clearing it first keeps the length of a ground loop from carrying
    // over into a jump.
    m_frameCount = 0;
    const bool punching = d->m_animState == 4;
    const std::vector<std::pair<int32_t, int32_t>>* branches = nullptr;
    if (d->m_onGround) {
        int32_t loopLength = 0;
        if (punching) {
            m_frames = m_punchFrames;
            loopLength = m_punchLoopLength;
            branches = &m_punchBranches;
        } else if (d->m_velocity.x != 0.0f) {
            m_frames = m_walkFrames;
            loopLength = m_walkLoopLength;
            branches = &m_walkBranches;
        } else {
            m_frames = m_idleFrames;
            loopLength = m_idleLoopLength;
            branches = &m_idleBranches;
        }
        // A negative length would turn into a huge unsigned count, so it is raised to 0.
        m_frameCount = static_cast<uint32_t>(std::max(0, loopLength));
    } else if (punching) {
        m_frames = m_punchFrames;
    } else if (d->m_velocity.y <= 0.0f) {
        // A vertical speed of exactly 0 in the air still counts as jumping up.
        m_frames = m_jumpUpFrames;
    } else {
        m_frames = d->m_itemGlideUsed ? m_slowFallFrames : m_jumpDownFrames;
    }
    GenericAvatarRenderObject::Update();
    // Comes after the base Update because the pairs are matched against m_frame. A null `branches`
    // means the avatar is in the air, where the lock is released so that RenderBehind shows
    // m_frame as it stands.
    if (branches)
        PickAlternativeFrame(*branches);
    else
        m_pAvatarRenderData->m_spriteFrameLocked = 0;
}

// With the pair (3, 7), reaching frame 3 locks on 7 when RandomInt(4) returns 0 and on 3
// otherwise. The choice is stored in the avatar's render data, where RenderBehind picks it up.
void DefaultReplacementSpriteRenderObject::PickAlternativeFrame(std::vector<std::pair<int32_t, int32_t>> pairs)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const auto pair = std::find_if(pairs.begin(), pairs.end(), [this](const auto& p) { return p.first == m_frame; });
    if (pair == pairs.end()) {
        d->m_spriteFrameLocked = 0;
        return;
    }
    // One roll per lock: rolling again on each update would make the sprite flicker between the
    // two frames.
    if (d->m_spriteFrameLocked)
        return;
    d->m_spriteFrameLocked = 1;
    d->m_spriteFrame = RandomInt(4) == 0 ? pair->second : pair->first;
}

void DefaultReplacementSpriteRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    // Tint 0 stands for no tint and becomes opaque white.
    uint32_t color = tint != 0 ? tint : 0xFFFFFFFF;
    // The replacement colour is itself opaque, so only opaque passes take it; a translucent pass
    // would lose its alpha.
    if ((d->m_ownerStateFlags & 0x10000) && LayerColor::IsOpaque(color))
        color = 0x2DD96FFF;
    // Must come before CurrentCell below, so that the cell drawn is the locked choice and not the
    // frame the animation reached.
    if (d->m_spriteFrameLocked)
        m_frame = d->m_spriteFrame;
    if (!m_pSurface) {
        // Every avatar wearing the item is drawn each frame: one line per item.
        static ServerLogLimiter limiter("DefaultReplacementSpriteRenderObject::RenderBehind() nullptr==m_pSurface");
        if (limiter.Allow(static_cast<uint64_t>(static_cast<uint32_t>(m_itemId)), GetAvatarHost().GetSystemTick()))
            LogError("DefaultReplacementSpriteRenderObject::RenderBehind() nullptr==m_pSurface");
        return;
    }
    if (const CL_Vec2<int32_t>* cell = CurrentCell())
        DrawCell(*cell, {x, y - 8.0f * m_scale.y}, color, d->m_facingLeft != 0, 1);
}

void FrontBackCapeRenderObject::Init()
{
    // The lists below come from the item's record, so a base Init runs before they are read; the
    // second one at the end runs with frames, flags and period in place.
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    // Emptied first, so that a repeated Init leaves just the record's cells instead of adding to
    // those already there.
    m_frames.clear();
    m_secondFrames.clear();
    SetFrames(m_pItemInfo->frameList);
    SetSecondaryFrames(m_pItemInfo->secondaryFrameList);
    m_flags = m_pItemInfo->renderFlags;
    m_framePeriod = static_cast<uint32_t>(GetItemSpeed(m_pItemInfo));
    GenericAvatarRenderObject::Init();
}

void FrontBackCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        GenericAvatarRenderObject::RenderBackBehind(x, y, item, clothes, facingLeft);
}

// The cape's front part, in front of the body with the back layer's colour rules.
void FrontBackCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    // A null second cell leaves out the front part alone; RenderBackBehind does not depend on it.
    const CL_Vec2<int32_t>* second = CurrentSecondCell();
    if (m_pAvatarRenderData && second)
        DrawFrame(x, y, item, clothes, facingLeft, *second);
}

// Face and hair bypass the base Init and Update. The shared helpers set the record, slot, sheet
// and transform, and the cell is read from the record at drawing time.
void DefaultFaceRenderObject::Init() { InitOwnCellObject(*this, 4); }

void DefaultFaceRenderObject::Update() { UpdateOwnCellTransform(*this); }

void DefaultFaceRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!IsOwnCellObjectReady(*this))
        return;
    const uint32_t color = LayerColor::Override(*m_pAvatarRenderData, clothes);
    DrawCell({m_pItemInfo->textureX, m_pItemInfo->textureY}, {x, y}, color, facingLeft);
}

void DefaultHairRenderObject::Init() { InitOwnCellObject(*this, 7); }

void DefaultHairRenderObject::Update() { UpdateOwnCellTransform(*this); }

// Unlike the face, the hair follows the head bob and has a colour of its own, where 0 means none.
// The steps run in the order hair colour, body form, override, so the override receives the colour
// already tinted.
void DefaultHairRenderObject::RenderHair(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!IsOwnCellObjectReady(*this))
        return;
    const AvatarRenderData& d = *m_pAvatarRenderData;
    uint32_t color = d.m_hairColor != 0 ? CombineColors(clothes, d.m_hairColor, 1.0f) : clothes;
    color = LayerColor::Override(d, LayerColor::BodyForm(m_pAvatarRenderer->m_bodyForm, color));
    DrawCell({m_pItemInfo->textureX, m_pItemInfo->textureY}, HeadBobPoint(d, x, y, m_scale), color, facingLeft);
}

// Without render data the anchor is (0, 0), so callers need no null check of their own.
CL_Vec2<float> CustomAnimatedRenderObject::GetAvatarAnchor() const
{
    return m_pAvatarRenderData ? DefaultAnchorPosition(*m_pAvatarRenderData) : CL_Vec2<float>{};
}

// With the anchor at (100, 50) and scale 2, the point (5, -3) becomes (110, 44) facing right and
// (90, 44) facing left. Without render data x is not mirrored.
CL_Vec2<float> CustomAnimatedRenderObject::LocalToScreen(float x, float y) const
{
    const CL_Vec2<float> anchor = GetAvatarAnchor();
    const bool facingLeft = m_pAvatarRenderData && m_pAvatarRenderData->m_facingLeft;
    return {(facingLeft ? -x : x) * m_scale.x + anchor.x, y * m_scale.y + anchor.y};
}

// Vertical speed narrows the width and lengthens the height by the same amount: at speed 400, `v`
// is 0.2 and the factors, leaving out the pulses, are 1.1 and 1.5. From speed 1000 on `v` stays at
// 0.5. The two pulses have different periods, so width and height do not swell in step.
CL_Vec2<float> CustomAnimatedRenderObject::GetSquashStretchScale() const
{
    const float speed = m_pAvatarRenderData ? std::fabs(m_pAvatarRenderData->m_velocity.y) : 0.0f;
    const float v = std::min(speed / 2000.0f, 0.5f);
    const uint32_t tick = GetAvatarHost().GetSystemTick();
    return {m_scale.x * (0.05f * SinPulse(3000, tick) + 1.3f - v), m_scale.y * (0.05f * SinPulse(2500, tick) + 1.3f + v)};
}

CL_Vec2<float> CustomAnimatedRenderObject::GetAvatarRenderOffset() const
{
    return m_pAvatarRenderData ? m_pAvatarRenderData->m_renderOffset : CL_Vec2<float>{};
}

// The other drawing helpers of this class all end here, so a change to the colour, blend or flip
// rules reaches every one of them. Without render data, renderer or surface nothing is drawn.
void CustomAnimatedRenderObject::DrawFrame(SurfaceAnim* surface, CL_Vec2<float> position, const CL_Vec2<int32_t>& cell,
                                           CL_Vec2<float> offset, float alphaFactor, uint32_t color, float rotation,
                                           CL_Vec2<float> scaleFactor, uint32_t alignment, bool keepColors,
                                           bool petFacing)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || !surface)
        return;
    const NetAvatar* owner = d->m_pNetAvatar;
    // Without an owner there is no pet to ask, so `petFacing` falls back to the avatar's own
    // facing.
    const bool facingLeft = petFacing && owner ? owner->m_pet.m_facingLeft != 0 : d->m_facingLeft != 0;
    // Factors from 0 to 1 keep the product within a byte: 255 at 0.5 gives 127. The colour
    // channels stay as they are.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(color & 0xFF) * alphaFactor) & 0xFF;
    color = (color & 0xFFFFFF00) | alpha;
    // Colours are (alpha, red, green, blue) from the low byte up.
    constexpr uint32_t kRedAndBlue = 0xFF00FF00;
    // Green and alpha survive the mask: white 0xFFFFFFFF becomes 0x00FF00FF, an opaque green.
    if ((d->m_ownerStateFlags & 0x10000) && !keepColors)
        color &= ~kRedAndBlue;
    // The signed factor is used here, so a negative scaleFactor.x mirrors the offset too: facing
    // right at scale 1, an offset of 10 with factor -1 lands 10 pixels to the left.
    const CL_Vec2<float> at{position.x + (facingLeft ? -offset.x : offset.x) * m_scale.x * scaleFactor.x,
                            position.y + offset.y * m_scale.y * scaleFactor.y};
    // Behind seat 1604 the avatar is a black silhouette.
    const Tile* seat = d->m_isSeated && owner ? GetTileUnderAvatar(*owner) : nullptr;
    // Both branches set the blending mode because it stays on the surface, which would otherwise
    // keep the mode of an earlier draw. The silhouette retains the alpha, so a faded sprite stays
    // faded.
    if (seat && !keepColors && seat->GetVisibleForeground() == 1604) {
        surface->SetBlendingMode(0);
        color &= 0xFF;
    } else {
        surface->SetBlendingMode(m_blendMode);
    }
    const CL_Vec2<float> base = m_squashStretch ? GetSquashStretchScale() : m_scale;
    // The size is passed as a positive value and mirroring goes through `flip` instead; facing
    // left with a negative x factor cancels out to an unflipped cell. Squash and stretch changes
    // the size only, since the offset above used m_scale.
    const CL_Vec2<float> scale{base.x * std::fabs(scaleFactor.x), base.y * std::fabs(scaleFactor.y)};
    const bool flip = facingLeft ? scaleFactor.x > 0.0f : scaleFactor.x < 0.0f;
    m_pAvatarRenderer->DrawFrame(surface, cell.x, cell.y, at, scale, alignment, color, rotation, {}, flip);
}

void CustomAnimatedRenderObject::DrawFrameAtAvatar(SurfaceAnim* surface, const CL_Vec2<int32_t>& cell,
                                                   CL_Vec2<float> offset, float alphaFactor, uint32_t color,
                                                   float rotation, CL_Vec2<float> scaleFactor, uint32_t alignment,
                                                   bool keepColors, bool petFacing)
{
    DrawFrame(surface, GetAvatarAnchor(), cell, offset, alphaFactor, color, rotation, scaleFactor, alignment,
              keepColors, petFacing);
}

void CustomAnimatedRenderObject::DrawAnimatedFrames(SurfaceAnim* surface, CL_Vec2<float> position,
                                                    std::vector<CL_Vec2<int32_t>> frames, CL_Vec2<float> offset,
                                                    uint32_t period, float alphaFactor, uint32_t color, float rotation,
                                                    CL_Vec2<float> scaleFactor, uint32_t alignment, bool keepColors,
                                                    bool petFacing)
{
    if (frames.empty())
        return;
    // At tick 1350 with period 100 and four frames the index is 13 % 4 = 1. NonZeroPeriod guards
    // the division and the empty check above guards the modulus.
    const uint32_t index = (GetAvatarHost().GetNowTick() / NonZeroPeriod(period)) % frames.size();
    DrawFrame(surface, position, frames[index], offset, alphaFactor, color, rotation, scaleFactor, alignment,
              keepColors, petFacing);
}

// Only the offset is mirrored, not the cell, so both copies face the same way. With an x offset of
// 0 both land on the same spot.
void CustomAnimatedRenderObject::DrawFrameMirrored(SurfaceAnim* surface, CL_Vec2<float> position,
                                                   const CL_Vec2<int32_t>& cell, CL_Vec2<float> offset,
                                                   float alphaFactor, uint32_t color, float rotation,
                                                   CL_Vec2<float> scaleFactor, uint32_t alignment, bool keepColors,
                                                   bool petFacing)
{
    for (const float side : {1.0f, -1.0f})
        DrawFrame(surface, position, cell, {side * offset.x, offset.y}, alphaFactor, color, rotation, scaleFactor,
                  alignment, keepColors, petFacing);
}

void CustomAnimatedRenderObject::DrawFrameAtAvatarMirrored(SurfaceAnim* surface, const CL_Vec2<int32_t>& cell,
                                                           CL_Vec2<float> offset, float alphaFactor, uint32_t color,
                                                           float rotation, CL_Vec2<float> scaleFactor,
                                                           uint32_t alignment, bool keepColors, bool petFacing)
{
    DrawFrameMirrored(surface, GetAvatarAnchor(), cell, offset, alphaFactor, color, rotation, scaleFactor, alignment,
                      keepColors, petFacing);
}

void CustomAnimatedRenderObject::DrawAnimatedFramesMirrored(SurfaceAnim* surface, CL_Vec2<float> position,
                                                            std::vector<CL_Vec2<int32_t>> frames,
                                                            CL_Vec2<float> offset, uint32_t period, float alphaFactor,
                                                            uint32_t color, float rotation, CL_Vec2<float> scaleFactor,
                                                            uint32_t alignment, bool keepColors, bool petFacing)
{
    for (const float side : {1.0f, -1.0f})
        DrawAnimatedFrames(surface, position, frames, {side * offset.x, offset.y}, period, alphaFactor, color,
                           rotation, scaleFactor, alignment, keepColors, petFacing);
}

void CustomAnimatedRenderObject::DrawFrameSimple(SurfaceAnim* surface, CL_Vec2<float> position,
                                                 const CL_Vec2<int32_t>& cell, CL_Vec2<float> offset)
{
    // With `keepColors` true neither the loss of red and blue nor the seat silhouette applies. The
    // sprite takes the pet's facing when the avatar has an owner.
    DrawFrame(surface, position, cell, offset, 1.0f, 0xFFFFFFFF, 0.0f, {1.0f, 1.0f}, 2, true, true);
}

bool CustomAnimatedRenderObject::IsVisible() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // All four conditions must hold to hide the sprite; without render data, owner or a tile under
    // the avatar it counts as visible.
    return !(d && d->IsSleepingOnListedItem() && d->m_pNetAvatar && GetTileUnderAvatar(*d->m_pNetAvatar));
}

// Both options are members and stay in force for every later DrawFrame, so a class that sets them
// for one sprite has to reset them before drawing another without them.
void CustomAnimatedRenderObject::ResetDrawOptions()
{
    m_squashStretch = false;
    m_blendMode = 0;
}

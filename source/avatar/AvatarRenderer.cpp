// The avatar renderer's object: its body textures, render modes, pass colours and the one place
// its sprites go out; see AvatarRenderer.h.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/DeathRespawnRenderRegistry.h"
#include "items/ItemInfo.h"
#include "world/ColorConversion.h"

#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "items/ItemPredicates.h"

#include <memory>

namespace {

// Holds the sole owning pointer. It stays null until GetAvatarRenderer first runs, so
// FindAvatarRenderer returns null before that.
std::unique_ptr<AvatarRenderer> g_avatarRenderer;

// A body texture: the member it fills, its file, and its frame grid as a cell size in pixels or
// as a number of frames across and down.
struct BodyTextureRow {
    // A pointer to member rather than an address, so the table can be constexpr and one loop fills
    // whichever renderer it is run on.
    SurfaceAnim* AvatarRenderer::*member;
    const char* file;
    // Decides how width and height are read: false with 32, 16 means cells of 32 by 16 pixels,
    // true with 8, 8 means a sheet of 8 by 8 frames.
    bool byFrameCount;
    int32_t width;
    int32_t height;
};

constexpr BodyTextureRow kBodyTextureRows[] = {
    {&AvatarRenderer::m_pPlayerHead, "game/player_head.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pPlayerSeveredHead, "game/player_severedhead.hxtex", false, 32, 16},
    {&AvatarRenderer::m_pPom, "game/pom.hxtex", false, 4, 8},
    {&AvatarRenderer::m_pPlayerArm, "game/player_arm.hxtex", false, 6, 10},
    {&AvatarRenderer::m_pPlayerArmThumbsUp, "game/player_arm_thumbsup.hxtex", false, 8, 10},
    {&AvatarRenderer::m_pPlayerArmPointerUp, "game/player_arm_pointerup.hxtex", false, 8, 16},
    {&AvatarRenderer::m_pPlayerPunchArm, "game/player_puncharm.hxtex", false, 20, 48},
    {&AvatarRenderer::m_pPlayerFace, "game/player_face.hxtex", true, 8, 8},
    {&AvatarRenderer::m_pPlayerEyes, "game/player_eyes.hxtex", true, 8, 8},
    {&AvatarRenderer::m_pPlayerEyes2, "game/player_eyes2.hxtex", true, 8, 8},
    {&AvatarRenderer::m_pPlayerIris1, "game/player_iris1.hxtex", true, 8, 8},
    {&AvatarRenderer::m_pPlayerFace2, "game/player_face2.hxtex", true, 8, 8},
    {&AvatarRenderer::m_pPlayerEyes3, "game/player_eyes3.hxtex", true, 8, 8},
    {&AvatarRenderer::m_pPlayerExtraLeg, "game/player_extraleg.hxtex", true, 2, 1},
    {&AvatarRenderer::m_pPlayerHorsePants, "game/player_horsepants.hxtex", false, 16, 16},
    {&AvatarRenderer::m_pPlayerSit, "game/player_sit.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pPlayerSit2, "game/player_sit2.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pLb9Back, "game/lb9_back.hxtex", true, 1, 1},
    {&AvatarRenderer::m_pLb9Parts, "game/lb9_parts.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pLdWn, "game/ld_wn.hxtex", false, 64, 64},
    {&AvatarRenderer::m_pLdWn2, "game/ld_wn2.hxtex", false, 64, 64},
    {&AvatarRenderer::m_pSpLefor, "game/sp_lefor.hxtex", false, 64, 64},
    {&AvatarRenderer::m_pPlayerSleeve, "game/player_sleeve.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pLkat, "game/lkat.hxtex", true, 1, 1},
    {&AvatarRenderer::m_pPbod, "game/pbod.hxtex", true, 1, 1},
    {&AvatarRenderer::m_pPbodRot, "game/pbodrot.hxtex", true, 1, 1},
    {&AvatarRenderer::m_pPrez, "game/prez.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pSpTran, "game/sp_tran.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pIoRcko, "game/io_rcko.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pPlayerHeadSno, "game/player_head_sno.hxtex", false, 32, 32},
    {&AvatarRenderer::m_pPlayerArmSno, "game/player_arm_sno.hxtex", false, 6, 10},
};

}  // namespace

AvatarRenderer::AvatarRenderer() { LoadBodyTextures(); }

// The registries go in the destructor body, while the members, the frame drawer and pet renderer
// among them, still exist.
AvatarRenderer::~AvatarRenderer()
{
    DestroyAvatarRenderObjectRegistry();
    DestroyDeathRespawnRenderRegistry();
    m_renderModes.clear();
}

void AvatarRenderer::LoadBodyTextures()
{
    for (const BodyTextureRow& row : kBodyTextureRows) {
        this->*row.member = LoadAvatarSheet(row.file, row.width, row.height, row.byFrameCount);
    }
    // A reload also drops the bound avatar's body form, which stays 0 until the next
    // SetRenderData.
    m_bodyForm = 0;
}

void AvatarRenderer::SetFrameDrawer(ISurfaceFrameDrawer* drawer)
{
    // Keeps m_pFrameDrawer non-null, which DrawFrame relies on. The drawer is borrowed, so it must
    // outlive its use here or be replaced by passing null first.
    m_pFrameDrawer = drawer ? drawer : &m_cameraDrawer;
}

void AvatarRenderer::SetView(CL_Vec2<float> worldTopLeft, float zoom, CL_Vec2<float> screenOffset)
{
    // Moves only the renderer's own camera drawer; a drawer installed through SetFrameDrawer does
    // not see this view.
    m_cameraDrawer.SetView(worldTopLeft, zoom, screenOffset);
}

void AvatarRenderer::SetRenderData(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // The two bits add up to a form of 0 to 3: bit 21 alone gives 2, both give 3. Unbinding with
    // null gives 0.
    m_bodyForm = 0;
    if (d && (d->m_ownerStateFlags & (1u << 21)))
        m_bodyForm += 2;
    if (d && (d->m_ownerStateFlags & (1u << 22)))
        m_bodyForm += 1;
}

bool AvatarRenderer::IsAnyRenderModeActive() const
{
    return IsRenderModeActive(1) || IsRenderModeActive(2) || IsRenderModeActive(4);
}

// Colours are settled in rising priority, each step overwriting the ones before, so the order of
// the steps is the rule. It also writes to the avatar, clearing an expired timed skin colour.
void AvatarRenderer::ComputeLayerColors(uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = GetAvatarHost().GetNowTick();
    const bool suppressed = (d->m_ownerStateFlags & 0x10000) != 0;
    m_skinColor = d->m_skinColor;
    // Colours hold blue in the top byte, then green, red and alpha, as ComputeRainbowColor packs
    // them. This value is therefore an opaque yellow, not a transparent white.
    if (m_bodyForm >= 2)
        m_skinColor = 0x00FFFFFF;
    if (d->m_animState == 23)
        m_skinColor = 0x6464FFFF;
    m_clothesColor = m_tintColor = 0xFFFFFFFF;
    // Stores the caller's tint before the steps below may replace the local one, so m_passColor
    // still tells a normal pass (0) from a tinted one.
    m_passColor = tint;
    m_bodyColor = d->m_bodyColor;
    if (!suppressed) {
        // 0xFFFFFFFF means the object sets no colour. Among several objects the last one decides
        // skin and clothes, but the first non-zero tint stays, because later ones need tint to be
        // 0.
        for (const AvatarRenderObject* object : d->m_renderObjects) {
            if (object->m_fixedColor != 0xFFFFFFFF)
                m_skinColor = m_clothesColor = object->m_fixedColor;
            if (object->m_fixedColorIsTint && tint == 0)
                tint = object->m_fixedColor;
        }
    }
    // Taken before the grey and green tints below, so those two leave m_tintColor white.
    if (tint != 0)
        m_tintColor = tint;
    if ((d->m_stateFlags & 0x2000000) && d->m_timedSkinColor != 0) {
        // The colour is applied before its end is checked, so the pass that finds it expired still
        // shows it and the next one does not.
        m_skinColor = d->m_timedSkinColor;
        if (now > d->m_timedSkinColorEndTick)
            d->m_timedSkinColor = 0;
    }
    if (d->m_colorOverrideActive)
        m_skinColor = d->m_colorOverride;
    // Grey is tested before the green of the suppressed state, so an avatar that meets both
    // conditions turns grey.
    if (((d->m_ownerStateFlags & 0x1000) || d->GetClothes(true)[7] == 1216) && tint == 0)
        tint = m_clothesColor = 0x808080FF;
    if (suppressed && tint == 0)
        tint = m_clothesColor = 0x2DD96FFF;
    // A tint from any source replaces skin and clothes outright and ends here; the flash and the
    // dying colours below apply to untinted passes only.
    if (tint != 0) {
        m_clothesColor = m_skinColor = tint;
        m_bodyColor = CombineColors(d->m_bodyColor, tint, 1.0f);
        return;
    }
    // The unsigned difference read as signed stays right when the tick counter wraps: an end of 5
    // with now at 0xFFFFFFFB leaves 10.
    const int32_t left = static_cast<int32_t>(d->m_flashEndTick - now);
    if (left > 0) {
        // Full strength until the last 200 ticks, then a linear fade: 50 ticks left give 0.25.
        const float f = left >= 200 ? 1.0f : static_cast<float>(left) / 200.0f;
        m_skinColor = m_clothesColor = LerpColor(m_skinColor, d->m_flashColor, f);
    }
    if (d->m_animState != 6)
        return;
    if (d->m_fading) {
        // Scales only the alpha byte: 255 at a fade of 0.5 becomes 127, with the other three
        // channels kept.
        auto fade = [d](uint32_t c) {
            const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(c & 0xFF) * d->m_fadeAlpha) & 0xFF;
            return (c & 0xFFFFFF00) | alpha;
        };
        m_skinColor = fade(m_skinColor);
        m_clothesColor = fade(m_clothesColor);
        return;
    }
    const int32_t hand = d->GetClothes(true)[5];
    // When one of these holds, the colours worked out so far stay; otherwise the dying avatar is
    // painted in one flat pale colour.
    const bool deathAnimationDraws = d->m_pullActive || (hand >= 6874 && hand <= 6878) || d->m_deathAnimId > 0;
    if (!deathAnimationDraws)
        m_skinColor = m_clothesColor = m_bodyColor = 0xDCF0C8FF;
}

// The progress lives in the avatar, not here, and every call during a punch adds the frame's time
// to it, so the number of calls sets the pace.
uint32_t AvatarRenderer::BlendColorDuringPunch(uint32_t from, uint32_t to, int32_t durationSeconds)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState != 4) {
        // Leaving the punch state rewinds the timer, so the next punch starts again from `from`.
        if (d)
            d->m_punchColorTimer = 0.0f;
        return from;
    }
    d->m_punchColorTimer += static_cast<float>(GetAvatarHost().GetDeltaTickMs()) / 1000.0f;
    // Also keeps a duration of 0 away from the division below: it returns `to` at once.
    if (d->m_punchColorTimer >= static_cast<float>(durationSeconds))
        return to;
    const float t = d->m_punchColorTimer / static_cast<float>(durationSeconds);
    uint32_t result = 0;
    // Blends the four bytes separately, alpha included: 255 towards 0 at t = 0.25 gives 191.
    for (int shift = 0; shift <= 24; shift += 8) {
        const float a = static_cast<float>((from >> shift) & 0xFF);
        const float b = static_cast<float>((to >> shift) & 0xFF);
        result |= (static_cast<uint32_t>(TruncateToInt(a * (1.0f - t) + b * t)) & 0xFF) << shift;
    }
    return result;
}

bool AvatarRenderer::IsItemDrawnInFront(int32_t item) const
{
    // The lookup comes first, so an id without an item answers false and its flag is not asked
    // for.
    return FindAvatarItem(item) && HasItemFlag0x2000(item);
}

bool AvatarRenderer::IsBackArmHandItem() const
{
    if (!m_pAvatarRenderData)
        return false;
    const int32_t hand = m_pAvatarRenderData->GetClothes(true)[5];
    return hand == 1570 || hand == 1710 || hand == 1712 || hand == 6044 || hand == 10526;
}

void AvatarRenderer::DrawFrame(SurfaceAnim* surface, int32_t cellX, int32_t cellY, CL_Vec2<float> pos,
                               CL_Vec2<float> scale, uint32_t alignment, uint32_t color, float rotation,
                               CL_Vec2<float> pivot, bool flipX, bool flipY)
{
    // A texture that did not load reaches the drawer too, which skips it.
    SurfaceFrame frame;
    frame.sheet = surface;
    frame.cellX = cellX;
    frame.cellY = cellY;
    frame.worldPos = pos;
    frame.scale = scale;
    frame.alignment = alignment;
    frame.color = color;
    frame.rotation = rotation;
    frame.pivot = pivot;
    frame.flipX = flipX;
    frame.flipY = flipY;
    // The null test must precede GetBlendingMode, since a null surface is allowed here.
    if (m_additiveBlendAllowed || !surface || surface->GetBlendingMode() != Surface::kBlendAdditive) {
        m_pFrameDrawer->DrawSurfaceFrame(frame);
        return;
    }
    // The sheet is shared by all avatars, so its mode is changed for this one call and put back; a
    // drawer that read the mode later would see additive again.
    surface->SetBlendingMode(Surface::kBlendPremultipliedAlpha);
    m_pFrameDrawer->DrawSurfaceFrame(frame);
    surface->SetBlendingMode(Surface::kBlendAdditive);
}

void AvatarRenderer::DrawItemCell(const ItemInfo* item, int32_t columnOffset, CL_Vec2<float> pos, uint32_t color,
                                  bool facingLeft)
{
    if (!item)
        return;
    // The offset counts cells, not pixels: textureX 5 with offset 2 draws column 7. Uses m_scale,
    // so the pass scale must be set beforehand.
    DrawFrame(GetAvatarItemSheet(item), item->textureX + columnOffset, item->textureY, pos, m_scale, 2, color, 0.0f,
              {}, facingLeft);
}

AvatarRenderer* GetAvatarRenderer()
{
    // The pointer is assigned only after the constructor returns, so code reached from
    // LoadBodyTextures must not call this function. Callers do not own the result, and it dangles
    // after DestroyAvatarRenderer.
    if (!g_avatarRenderer)
        g_avatarRenderer = std::make_unique<AvatarRenderer>();
    return g_avatarRenderer.get();
}

AvatarRenderer* FindAvatarRenderer() { return g_avatarRenderer.get(); }

void DestroyAvatarRenderer() { g_avatarRenderer.reset(); }

void ReleaseAvatarRenderer()
{
    DestroyAvatarRenderer();
    // With a renderer alive its destructor has just made this same call, so the function must
    // accept a registry that is already gone.
    DestroyAvatarRenderObjectRegistry();
}

// Outside a world the game clock stands in for the world renderer's animation clock.
uint32_t ComputeRainbowColor(int32_t speed)
{
    // Degrees: at speed 10 the hue moves 0.05 per tick, a full turn in 7200 ticks.
    float hue = static_cast<float>(GetAvatarHost().GetGameTick()) * 0.05f * (static_cast<float>(speed) * 0.1f);
    // A remainder, not repeated subtraction: after a day of ticks the hue is in the millions, where
    // subtracting 360 from a float no longer changes it, and a negative speed runs the hue backwards.
    hue = std::fmod(hue, 360.0f);
    // fmod keeps the sign of its input: -400 leaves -40, which becomes 320.
    if (hue < 0.0f)
        hue += 360.0f;
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    HSVToRGB(hue, 1.0f, 1.0f, &r, &g, &b);
    return static_cast<uint32_t>(b & 0xFF) << 24 | static_cast<uint32_t>(g & 0xFF) << 16 |
           static_cast<uint32_t>(r & 0xFF) << 8 | 0xFF;
}

// A null item counts as speed 0, which gives steady red.
uint32_t ComputeItemRainbowColor(const ItemInfo* item) { return ComputeRainbowColor(item ? item->animInterval : 0); }

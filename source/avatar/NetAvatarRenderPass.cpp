// A networked avatar drawn in the world: its coloured ghost copies and echo, the avatar itself, the
// pet's punch arm, the glows around it and finally its pet.
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "source/particles/AnimationCurve.h"
#include "world/Tile.h"

#include "engine/core/Alignment.h"
#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <array>
#include <cmath>

namespace {

// Draws one avatar as a stack of layers in a fixed order, where what is drawn later covers what
// came before. RenderNetAvatar runs the sequence and hands the shared render data to the helpers:
// tinted copies first, then the untinted body, then the pet's arm, the hand glow and the pet. The
// helpers change state that outlives them, namely render modes, the sheet's blending and the
// render data's scale and colour fields, so each change is undone or set to a known value before
// the next layer.
constexpr int32_t kNetPassGhostMode = 6;
// Tested in the render data's m_ownerStateFlags, like the invisible bit, while the glow state bit
// below is tested in the avatar's own m_stateFlags.
constexpr uint32_t kNetPassGhostGlowFlag = 0x80000;
constexpr uint32_t kNetPassGlowStateFlag = 0x2000000;
constexpr uint32_t kNetPassInvisibleFlag = 0x4;
constexpr uint16_t kNetPassGhostSeat = 9080;
constexpr uint16_t kNetPassGhostShirt = 8488;
constexpr uint16_t kNetPassEchoBack = 11050;
constexpr uint16_t kNetPassGlowHandItem = 2970;
constexpr uint16_t kNetPassNoPetArmFace = 4288;
constexpr uint16_t kNetPassPaleArmHand = 4332;
constexpr uint8_t kNetPassPunchState = 4;
constexpr uint32_t kNetPassPetPunchEffect = 7;
// The low byte of these colours is the alpha: 0x80 is 128 of 255, about half strength.
constexpr uint32_t kNetPassGreenGhostColor = 0xA0FF8080;
constexpr uint32_t kNetPassBlueGhostColor = 0x283CDC80;
constexpr uint32_t kNetPassGlowColor = 0xFFFFFF80;
constexpr uint32_t kNetPassHandGlowColor = 0xFFFFFF78;
constexpr int32_t kNetPassBlendAdditive = 1;
constexpr int32_t kNetPassBlendNormal = 2;
constexpr float kNetPassEchoPeriodMs = 1500.0f;
constexpr std::array<uint32_t, 3> kNetPassEchoColors = {0xFF00FFFF, 0x0000FFFF, 0xFFFF00FF};
// Launcher pets drawn by their own item's object while the launcher punch runs.
constexpr std::array<uint16_t, 2> kNetPassLauncherPets = {10288, 10778};

// A copy of the avatar shaken by up to 3 pixels in `color`, drawn as a ghost (not as a shadow).
void DrawGhostCopy(AvatarRenderer& renderer, AvatarRenderData* d, uint32_t color, const CL_Vec2<float>* scale)
{
    // The mode must come off again after the copy, or the body drawn later by RenderNetAvatar
    // would be drawn as a ghost too.
    renderer.AddRenderMode(kNetPassGhostMode);
    renderer.Render(d, RandomRangeFloat(-3.0f, 3.0f), RandomRangeFloat(-3.0f, 3.0f), color, scale, false);
    renderer.RemoveRenderMode(kNetPassGhostMode);
}

// Back item 11050: two swelling copies in colours that cycle every 1.5 s, their strength over the
// cycle following the echo's key list (which holds them at full strength throughout).
void DrawColorEcho(AvatarRenderer& renderer, AvatarRenderData* d, const CL_Vec2<float>* scale)
{
    const float t = static_cast<float>(d->m_ultravioletAuraValue);
    const float cycles = t / kNetPassEchoPeriodMs;
    // The fraction of the current cycle, from 0 up to but not including 1. At t = 2250, cycles is
    // 1.5 and u is 0.5.
    const float u = cycles - std::floor(cycles);
    static const AnimationCurve<float> kEchoStrength(nullptr, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    const float k = kEchoStrength.ValueAt(u);
    // The whole cycles pick the colour, so it changes just as u falls back to 0 and the swelling
    // starts over. With cycles = 1.5 the index is 1, giving 0x0000FFFF; the fourth cycle returns
    // to the first colour.
    const uint32_t cycled = kNetPassEchoColors[static_cast<size_t>(TruncateToInt(cycles)) % kNetPassEchoColors.size()];
    const uint32_t color = (cycled & 0xFFFFFF00) | static_cast<uint32_t>(static_cast<float>(cycled & 0xFF) * k);
    // Only the scale is saved. The colour fields are set to fixed values at the end, whatever they
    // held before.
    const CL_Vec2<float> saved = d->m_scale;
    renderer.AddRenderMode(kNetPassGhostMode);
    d->m_colorScale = CL_Vec3(1.0f, 1.0f, 1.0f);
    d->m_colorSaturation = 10.0f;
    d->m_colorOffset = 1.0f;
    // The first copy grows by up to a tenth: at u = 0.5 a scale of 1 becomes 1.05, and the y
    // offset below is 0.05 * 16 = 0.8.
    d->m_scale = {saved.x * (1.0f + 0.1f * u), saved.y * (1.0f + 0.1f * u)};
    renderer.Render(d, 0.0f, (d->m_scale.y - saved.y) * 16.0f, color, scale, false);
    // The second copy swells half as much and is drawn over the first. It still uses the colour
    // offset of 1 set above.
    d->m_colorScale = CL_Vec3(10.0f, 10.0f, 10.0f);
    d->m_colorSaturation = 1.0f;
    d->m_scale = {saved.x * (1.0f + 0.05f * u), saved.y * (1.0f + 0.05f * u)};
    renderer.Render(d, 0.0f, (d->m_scale.y - saved.y) * 16.0f, 0xFFFFFF00 | static_cast<uint32_t>(255.0f * k), scale,
                    false);
    renderer.RemoveRenderMode(kNetPassGhostMode);
    d->m_colorScale = CL_Vec3(1.0f, 1.0f, 1.0f);
    d->m_colorSaturation = 1.0f;
    // The main pass and every later one keep this offset.
    d->m_colorOffset = 0.1f;
    d->m_scale = saved;
}

void DrawPetPunchArm(AvatarRenderer& renderer, const NetAvatar& n, AvatarRenderData* d)
{
    const uint16_t* clothes = n.GetClothing(true);
    // Slots 4 and 5 of the clothing are read here: a certain item in slot 4 hides the arm, one in
    // slot 5 changes its colour.
    if (d->m_animState != kNetPassPunchState || d->m_punchEffectId != kNetPassPetPunchEffect || d->m_suppressPet ||
        clothes[4] == kNetPassNoPetArmFace || d->m_isDisguised || (d->m_ownerStateFlags & kNetPassInvisibleFlag))
        return;
    const CL_Vec2<float> base = n.m_pet.GetBasePos();
    // As a number, facing mirrors the offset: x + 2 when facing right, x + 2 - 4 = x - 2 when
    // facing left. The last argument flips the frame to match.
    const float facing = n.m_pet.m_facingLeft ? 1.0f : 0.0f;
    const uint32_t color = clothes[5] == kNetPassPaleArmHand ? 0xD5BBBFFF : 0xC0D16AFF;
    renderer.DrawFrame(renderer.m_pPlayerPunchArm, 9, 0, {base.x + 2.0f - 4.0f * facing, base.y + 9.0f}, d->m_armScale,
                       kAlignTopCenter, color, d->m_petPunchAngle, {}, n.m_pet.m_facingLeft != 0);
}

void DrawPet(AvatarRenderer& renderer, NetAvatar& n, AvatarRenderData* d)
{
    // A pet battle ID of 0 or more also keeps the pet from being drawn here.
    if (d->m_suppressPet || d->m_isDisguised || n.m_petBattleID >= 0)
        return;
    const int32_t petItem = n.m_pet.m_itemId;
    // A worn item's own object comes first. Returning at the first match keeps the pet from being
    // drawn a second time by the general path below.
    for (AvatarRenderObject* object : d->m_renderObjects) {
        if (object->HasPet() && object->m_itemId == petItem) {
            // RenderPet takes no arguments, so the object must be given this avatar's data and
            // this renderer before the call.
            object->m_pAvatarRenderData = d;
            object->m_pAvatarRenderer = &renderer;
            object->RenderPet();
            return;
        }
    }
    if (d->m_launcherPunchActive &&
        (petItem == kNetPassLauncherPets[0] || petItem == kNetPassLauncherPets[1])) {
        if (AvatarRenderObject* object = GetAvatarHost().GetRenderObject(petItem)) {
            object->m_pAvatarRenderData = d;
            object->m_pAvatarRenderer = &renderer;
            object->RenderPet();
        }
        // Returns even if the host has no object for the item: a launcher pet is then not drawn at
        // all, rather than by the general path.
        return;
    }
    DrawPetWithAttachments(&renderer.m_petRenderer, &n.m_pet, d, &n.m_pet.m_pos, false, 1.0f);
}

}  // namespace

void AvatarRenderer::RenderNetAvatar(NetAvatar* n, const CL_Vec2<float>* scale)
{
    if (!n)
        return;
    AvatarRenderData* d = &n->m_renderData;
    // A null scale means normal size.
    const CL_Vec2<float> passScale = scale ? *scale : CL_Vec2<float>{1.0f, 1.0f};
    const CL_Vec2<float> centre = n->GetRect().GetCenter();
    SurfaceAnim* sheet = GetAvatarHost().GetParticleSheet();
    // One half of the orbit goes under the avatar; the call with false after the body draws the
    // other half over it.
    DrawOrbitHalf(*n, true);
    if ((n->m_stateFlags & kNetPassGlowStateFlag) && sheet) {
        // Width and height are drawn separately at random on each pass, so the glow flickers in
        // shape as well as size.
        const CL_Vec2<float> glowScale{RandomRangeFloat(1.4f, 1.6f), RandomRangeFloat(1.4f, 1.6f)};
        sheet->SetBlendingMode(kNetPassBlendAdditive);
        DrawFrame(sheet, 7, 7, {std::floor(centre.x), std::floor(centre.y - 9.0f * passScale.y)}, glowScale,
                  kAlignCenter, kNetPassGlowColor);
        // The sheet is shared with other drawing, the hand glow below included, so additive
        // blending must not stay on.
        sheet->SetBlendingMode(kNetPassBlendNormal);
    }
    // The tile is looked up only for a seated avatar; otherwise it is null and the seat test
    // cannot match.
    const Tile* under = d->m_isSeated ? GetTileUnderAvatar(*n) : nullptr;
    // Either cause is enough, and both together still give a single green copy.
    if ((d->m_ownerStateFlags & kNetPassGhostGlowFlag) || (under && under->m_foreground == kNetPassGhostSeat))
        DrawGhostCopy(*this, d, kNetPassGreenGhostColor, &passScale);
    const uint16_t* clothes = d->GetClothes(true);
    if (clothes[6] == kNetPassEchoBack)
        DrawColorEcho(*this, d, &passScale);
    if (n->GetClothing(true)[1] == kNetPassGhostShirt)
        DrawGhostCopy(*this, d, kNetPassBlueGhostColor, &passScale);
    // A tint of 0 draws the avatar in its own colours. It has to follow the copies, which would
    // otherwise cover it.
    Render(d, 0.0f, 0.0f, 0, &passScale, true);
    DrawPetPunchArm(*this, *n, d);
    DrawOrbitHalf(*n, false);
    if (clothes[5] == kNetPassGlowHandItem && sheet) {
        // The two periods differ, so width and height drift in and out of step instead of pulsing
        // together.
        const CL_Vec2<float> pulse{1.5f + 0.1f * SinPulseSystem(1000), 1.5f + 0.1f * SinPulseSystem(857)};
        DrawFrame(sheet, 2, 8, centre, pulse, kAlignCenter, kNetPassHandGlowColor);
    }
    DrawPet(*this, *n, d);
}

// How each legacy particle type is drawn: one case per row of the sprite tables (shared sheet,
// numbered sheets and item textures, fading and timed sprites, sprites chosen by variant, item or
// colour, avatar-bound beams and icons). Every row is one or two cells through the frame drawer; a
// row marked additive or normal switches the sheet's blend mode for its draw and puts it back.
// Random draws are taken in the order the row's columns are read: cell, scale, colour, rotation,
// then position and flips.
#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/particles/LegacyRules.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleAvatarDrawer.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"
#include "source/particles/SurfaceFrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Rows 176, 189 and 211 write their own factor with 3.141592 instead of using this one.
constexpr float kLegacyDrawDegToRad = 3.14159f / 180.0f;
// These go unchanged into the frame's alignment field. A row that names no anchor gets the centre,
// through the default in LegacySpriteExtras.
constexpr uint32_t kLegacyAnchorCentre = 1;
constexpr uint32_t kLegacyAnchorBottomCentre = 2;
constexpr uint32_t kLegacyAnchorTopCentre = 5;
constexpr uint32_t kLegacyAnchorLeftCentre = 6;
constexpr uint32_t kLegacyWhite = 0xFFFFFFFF;

// What a row does to the sheet's blend mode: nothing; additive for the draw; normal for the draw;
// normal and left so; premultiplied; additive for the draw, then normal.
enum class LegacyBlend : uint8_t { kRest, kAdd, kNormal, kNormalStays, kPremult, kAddThenNormal };

// Pairs a sheet with what its absence means. The pointer is borrowed: a row fetches it for its
// draw and doesn't release it.
struct LegacySheet {
    SurfaceAnim* sheet = nullptr;
    // A numbered sheet that could not be loaded skips the draw; the shared sheet and item textures
    // go to the frame drawer, which skips a missing surface itself.
    bool required = false;
};

// What a row sets beyond cell, scale, colour and rotation, written as a chain:
// LegacySprite().At(point).FlipX(true).
struct LegacySpriteExtras {
    // The setters return the object itself so that a row can build its extras inside the argument
    // list. Such a temporary lives until the Cell call has finished, so Cell may read it by
    // reference but must not keep it.
    LegacySpriteExtras& At(CL_Vec2<float> point)
    {
        pos = point;
        return *this;
    }
    LegacySpriteExtras& Anchor(uint32_t value)
    {
        anchor = value;
        return *this;
    }
    LegacySpriteExtras& FlipX(bool value)
    {
        flipX = value;
        return *this;
    }
    LegacySpriteExtras& FlipY(bool value)
    {
        flipY = value;
        return *this;
    }
    LegacySpriteExtras& Pivot(CL_Vec2<float> value)
    {
        pivot = value;
        return *this;
    }

    // Empty means the particle's own position. A plain point with a zero default couldn't be told
    // apart from a row that really asks for the world's origin.
    std::optional<CL_Vec2<float>> pos;
    uint32_t anchor = kLegacyAnchorCentre;
    bool flipX = false;
    bool flipY = false;
    CL_Vec2<float> pivot;
};

// LegacyW(e): white with alpha term trunc(255 e), added as an integer and not clamped.
uint32_t LegacyW(float e)
{
    // An e of 0.5 gives trunc(127.5) = 127 and the word 0xFFFFFF7F; 1 gives 0xFFFFFFFF. A term
    // above 255 would carry into the colour bytes, which is what the std::min(1.0f, ...) in many
    // rows prevents.
    return 0xFFFFFF00u + static_cast<uint32_t>(TruncateToInt(255.0f * e));
}

// LegacyC(hex, e): the colour word whose upper three bytes are `rgb`, with alpha term trunc(255 e).
uint32_t LegacyC(uint32_t rgb, float e)
{
    // The addition relies on the shifted colour having an empty low byte. LegacyC(0x5D850F, 0.5)
    // is 0x5D850F00 + 0x7F = 0x5D850F7F.
    return (rgb << 8) + static_cast<uint32_t>(TruncateToInt(255.0f * e));
}

CL_Vec2<float> LegacyUni(float s)
{
    return {s, s};
}

// Takes one value from the shared random sequence per call. Rows store the result in a local
// before calling Cell, because C++ leaves the order in which arguments are evaluated open, and two
// draws inside one call could swap.
bool LegacyCoin()
{
    return RandomInt(2) == 0;
}

// The default serves sheet 8, and also a number without a case of its own, such as 3. Add a case
// here before a row uses a new sheet number.
const char* LegacyNumberedSheetName(int32_t n)
{
    switch (n) {
    case 1: return "game/particles.hxtex";
    case 2: return "game/particles2.hxtex";
    case 4: return "game/particles4.hxtex";
    case 5: return "game/particles5.hxtex";
    case 6: return "game/particles6.hxtex";
    case 7: return "game/particles7.hxtex";
    default: return "game/particles8.hxtex";
    }
}

// Binds one particle to the manager and the shared sheet for the length of a single draw, so a row
// needs to state just what is special about it. It holds references and a borrowed pointer, which
// is why it is built on the stack in DrawLegacyParticle and not stored. The const methods still
// draw and change blend modes, since constness doesn't reach through those members.
class LegacyPainter {
public:
    LegacyPainter(ParticleManager& manager, Particle& p, SurfaceAnim* shared)
        : m_manager(manager), m_p(p), m_shared(shared)
    {
    }

    LegacySheet S() const { return {m_shared, false}; }
    // The sheet is looked up by name on each call. Rows that use it twice, or that must know
    // whether it is there before drawing random values, keep the result in a local.
    LegacySheet P(int32_t n) const { return {m_manager.GetWorld().GetNamedSheet(LegacyNumberedSheetName(n)), true}; }
    // Item surfaces aren't marked required, so a null one still reaches the frame drawer. `icon`
    // is passed on to the world's lookup, and rows 200, 203 and 241 set it.
    LegacySheet Item(int32_t itemId, bool icon = false) const
    {
        return {m_manager.GetWorld().GetItemSurface(itemId, icon), false};
    }

    // A point 16 world units per unit of radius away from the particle, along m_angle. At angle 90
    // and radius 2 it lies 32 units along y. Rows pair it with a horizontal scale of the same
    // size: for a cell 32 units wide, half the stretched width equals this distance, so the
    // sprite's near edge stays on the particle while it grows outwards.
    CL_Vec2<float> Orbit(float radiusScale) const
    {
        const float a = m_p.m_angle * kLegacyDrawDegToRad;
        return {m_p.m_x + std::cos(a) * radiusScale * 16.0f, m_p.m_y + std::sin(a) * radiusScale * 16.0f};
    }
    CL_Vec2<float> Orbit() const { return Orbit(m_p.m_scale); }

    // The single way from a row to the frame drawer. It checks the sheet, sets the blend mode,
    // fills the frame, draws and then sets the mode the sheet is left in. A missing required sheet
    // ends it before anything is touched. By then the caller's arguments have been evaluated, so
    // random values drawn for them are used up either way.
    void Cell(LegacySheet sheet, int32_t cellX, int32_t cellY, CL_Vec2<float> scale, uint32_t color, float rotation,
              LegacyBlend blend = LegacyBlend::kRest, const LegacySpriteExtras& extras = {}) const
    {
        if (sheet.required && !sheet.sheet)
            return;
        // Mode 1 is additive, 0 normal and 2 premultiplied; -1 makes SetMode do nothing. Both
        // normal variants start alike and differ only in what follows the draw.
        SetMode(sheet.sheet, blend == LegacyBlend::kAdd || blend == LegacyBlend::kAddThenNormal ? 1
                             : blend == LegacyBlend::kNormal || blend == LegacyBlend::kNormalStays ? 0
                             : blend == LegacyBlend::kPremult ? 2
                                                              : -1);
        SurfaceFrame frame;
        frame.sheet = sheet.sheet;
        frame.cellX = cellX;
        frame.cellY = cellY;
        // The position is read at draw time, so a particle that has moved since its last draw
        // needs nothing more.
        frame.worldPos = extras.pos.value_or(CL_Vec2<float>{m_p.m_x, m_p.m_y});
        frame.scale = scale;
        frame.alignment = extras.anchor;
        frame.color = color;
        frame.rotation = rotation;
        frame.pivot = extras.pivot;
        frame.flipX = extras.flipX;
        frame.flipY = extras.flipY;
        m_manager.GetFrameDrawer().DrawSurfaceFrame(frame);
        // The mode isn't read beforehand and restored: 2 is taken to be the sheet's resting mode.
        // kAddThenNormal leaves 0 instead, while kNormalStays, kPremult and kRest add nothing
        // here, so the mode in force during the draw carries on to the sheet's next user.
        switch (blend) {
        case LegacyBlend::kAdd:
        case LegacyBlend::kNormal: SetMode(sheet.sheet, 2); break;
        case LegacyBlend::kAddThenNormal: SetMode(sheet.sheet, 0); break;
        default: break;
        }
    }

    // Accepts a null sheet because surfaces that aren't required may be missing, and a negative
    // mode as the sign to leave the sheet alone.
    static void SetMode(SurfaceAnim* sheet, int32_t mode)
    {
        if (sheet && mode >= 0)
            sheet->SetBlendingMode(mode);
    }

    ParticleManager& m_manager;
    Particle& m_p;
    SurfaceAnim* m_shared;
};

// The fade of the swinging falls: white while a second is left, then LegacyW(life); nothing once it is gone.
std::optional<uint32_t> LegacySwingColour(const Particle& p, float full)
{
    // `full` is the life at which the fade starts, 1 for most callers and 0.5 for type 365. With
    // 0.5, a life of 0.25 gives LegacyW(0.5), an alpha of 127. A negative life yields no colour,
    // since its negative term would borrow from the colour bytes when added.
    if (p.m_life < 0.0f)
        return std::nullopt;
    return p.m_life >= full ? kLegacyWhite : LegacyW(p.m_life / full);
}

uint32_t LegacyPinkFlicker(const Particle& p)
{
    // Two ramps over a life counting down from 0.75: up from 0 to 0.25 until 0.65 is left, then
    // slowly down to 0. At 0.7 the factor is 2.5 * 0.05 = 0.125, an alpha of 31.
    const float f = p.m_life > 0.65f ? 2.5f * (0.75f - p.m_life) : 0.25f * p.m_life / 0.75f;
    // Drawn anew on each call, so the second-highest byte of the colour jumps between 191 and 255
    // from draw to draw. Callers that may lack a sheet return before this point and leave the
    // random sequence alone.
    const int32_t g = RandomRangeInt(191, 255);
    return 0xFF00FF00u + static_cast<uint32_t>(g) * 65536u + static_cast<uint32_t>(TruncateToInt(255.0f * f));
}

uint32_t LegacyHighlightColour(float variant, uint32_t whiteWord)
{
    // The comparisons are exact, so a variant between 0 and 1 takes the grey, as does 2 or more.
    if (variant == 0.0f)
        return 0xFF8000FF;
    return variant == 1.0f ? whiteWord : 0x808080FF;
}

int32_t LegacyItemColumn(int32_t itemId)
{
    // Item 8006 has no case and takes column 0. Rows 274 and 275 test for that id themselves to
    // pick a different blend.
    switch (itemId) {
    case 8008: return 2;
    case 8010: return 1;
    case 8012: return 3;
    default: return 0;
    }
}

uint32_t LegacyTickOf(ParticleManager& manager)
{
    // Not the clock of every row: 27, 50 and 228 read the system tick, 238 and 253 the game tick.
    // Swapping one for another changes when the animation runs.
    return manager.GetClock().GetActiveTick();
}

// Ids that draw nothing.
bool LegacyDrawsNothing(int32_t type)
{
    // A type listed here never reaches the row functions, so giving it a row means removing it
    // from this list. The default also turns away numbers outside 1 to 394, which keeps 0 and 395
    // from being looked up at all.
    switch (type) {
    case 29: case 34: case 36: case 38: case 39: case 40: case 44: case 46: case 48: case 66: case 67: case 90:
    case 97: case 119: case 125: case 136: case 149: case 150: case 151: case 162: case 168: case 182: case 196:
    case 204: case 214: case 215: case 221: case 232: case 270: case 281: case 285: case 289: case 292: case 294:
    case 296: case 308: case 326: case 341: case 343: case 349: case 350: case 351: case 355: case 356: case 357:
    case 358: case 359: case 372: return true;
    default: return type < 1 || type > 394;
    }
}

// Declared ahead because DrawLegacyParticle comes before the bodies. The unnamed namespace opened
// again below is the same one, so these declarations and the later definitions match.
bool LegacyDrawSharedSheetRow(const LegacyPainter& d, Particle& p);
bool LegacyDrawNumberedSheetRow(const LegacyPainter& d, Particle& p);
bool LegacyDrawTimedRow(const LegacyPainter& d, Particle& p);
bool LegacyDrawChosenRow(const LegacyPainter& d, Particle& p);
bool LegacyDrawAvatarBoundRow(const LegacyPainter& d, Particle& p);
bool LegacyDrawIconRow(const LegacyPainter& d, Particle& p);

}  // namespace

// Offers the particle to one group of rows after another until one claims its type. A group
// returns true for a type it owns even when that draw shows nothing, for instance because a sheet
// is missing or the particle is still waiting; returning false there would send the particle
// through the remaining groups. If a type had a case in two groups, the earlier one would win.
void DrawLegacyParticle(ParticleManager& manager, Particle& particle, SurfaceAnim* sheet)
{
    if (LegacyDrawsNothing(particle.m_type))
        return;
    const LegacyPainter d(manager, particle, sheet);
    if (LegacyDrawSharedSheetRow(d, particle) || LegacyDrawNumberedSheetRow(d, particle) ||
        LegacyDrawTimedRow(d, particle) ||
        LegacyDrawChosenRow(d, particle) || LegacyDrawAvatarBoundRow(d, particle)) {
        return;
    }
    // The last group, so its answer isn't needed: a type nobody claims simply stays undrawn.
    LegacyDrawIconRow(d, particle);
}

namespace {

using LegacySprite = LegacySpriteExtras;

// Rows on the sheet handed in by the caller. The particle's fields have no fixed meaning here, so
// read the row before changing what a type stores: type 6 takes its size from m_alpha and its
// opacity from m_scale, type 42 does the reverse, and type 4 uses m_scale for both.
bool LegacyDrawSharedSheetRow(const LegacyPainter& d, Particle& p)
{
    const auto S = d.S();
    switch (p.m_type) {
    case 1: d.Cell(S, p.m_frame, 0, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    // The alpha term is twice the remaining life: 0.25 gives 127 and 0.5 gives 255.
    case 2: d.Cell(S, 10, 0, LegacyUni(p.m_alpha), LegacyW(2.0f * p.m_life), p.m_angle, LegacyBlend::kAdd); return true;
    // m_alpha picks the cell here: 12 while above 0.25, then 11. The size is fixed, and m_scale
    // acts as the opacity.
    case 3: d.Cell(S, p.m_alpha > 0.25f ? 12 : 11, 0, LegacyUni(1.0f), LegacyW(p.m_scale), 0.0f); return true;
    case 4: d.Cell(S, 13, 0, LegacyUni(p.m_scale), LegacyW(p.m_scale), 0.0f); return true;
    case 5: d.Cell(S, 14, 0, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle); return true;
    case 6: d.Cell(S, 15, 0, LegacyUni(p.m_alpha), LegacyW(p.m_scale), p.m_angle); return true;
    case 9: d.Cell(S, 1, 1, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle); return true;
    case 10:
        // The pattern of the stretched rows: m_scale lengthens the sprite along one axis, and
        // Orbit moves its centre out to match. Changing one without the other would pull the
        // sprite off its starting point.
        d.Cell(S, 2, 1, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 11:
        // m_scale drives nothing but the opacity here, and the cap holds the sprite fully opaque
        // while it is above 1.
        d.Cell(S, 3, 1, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 12: d.Cell(S, 15, 0, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle - 90.0f); return true;
    case 15: d.Cell(S, 5, 1, LegacyUni(1.0f), kLegacyWhite, p.m_angle - 90.0f); return true;
    case 16: d.Cell(S, 6, 1, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle - 90.0f); return true;
    case 18:
    case 223: d.Cell(S, 1, 1, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 19: {
        // The step is the scale the server gave the effect.
        const int32_t step = LegacyFrameFromServer(p.m_alpha);
        // Both cell coordinates move with the step: 0 gives cell (7, 1) and 1 gives cell (6, 2).
        d.Cell(S, 7 - step, 1 + step, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(true));
        return true;
    }
    case 21: d.Cell(S, 9, 1, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 22: d.Cell(S, 10, 1, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle); return true;
    case 23: d.Cell(S, 11, 1, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle); return true;
    // m_frame is an offset from the row's first column, not a column by itself. The same holds
    // wherever a row adds it to a number, so a new frame value needs a cell that far to the right.
    case 24: d.Cell(S, 12 + p.m_frame, 1, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle); return true;
    case 25:
        d.Cell(S, 0, 2, LegacyUni(p.m_alpha), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(true));
        return true;
    case 26:
        d.Cell(S, 1, 2, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle, LegacyBlend::kRest, LegacySprite().FlipX(true));
        return true;
    case 28:
    case 31:
        // A fade-in over a life that counts down: at 2.5 or more the factor is 0, at 1.5 it is 0.5
        // and from 0.5 on it stays 1. Type 116 uses the same cell and ramp at twice the size.
        d.Cell(S, 4, 2, LegacyUni(0.5f * p.m_alpha), LegacyW(std::clamp((2.5f - p.m_life) * 0.5f, 0.0f, 1.0f)), 0.0f,
               LegacyBlend::kAdd,
               LegacySprite().FlipX(true));
        return true;
    case 35: d.Cell(S, 7, 2, LegacyUni(p.m_life), LegacyW(p.m_life), p.m_angle); return true;
    case 37:
    case 41:
        d.Cell(S, 8 + p.m_frame, 2, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 42:
    case 141: d.Cell(S, 12, 2, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 43:
    case 87:
    case 89: d.Cell(S, 13, 2, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd); return true;
    case 45: d.Cell(S, 14, 2, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 47:
        // Grows while it fades, both from the life alone. At 4 it has no size and full alpha; at 1
        // it is three times the cell's size with an alpha of 63.
        d.Cell(S, 15, 2, LegacyUni(4.0f - p.m_life), LegacyW(0.25f * p.m_life), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 52: {
        // Tossed at each draw, not once per particle, so the sprite flickers between its two
        // mirror images.
        const bool flip = LegacyCoin();
        d.Cell(S, 6, 3, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipX(flip));
        return true;
    }
    case 53:
        d.Cell(S, 7, 3, LegacyUni(p.m_alpha), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 55: d.Cell(S, 10, 3, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 56:
        d.Cell(S, 11 + p.m_frame, 3, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorBottomCentre));
        return true;
    case 57: d.Cell(S, 8, 1, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd); return true;
    case 58:
    case 93: d.Cell(S, 0, 4, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 59:
    case 120: d.Cell(S, 15, 3, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 60: d.Cell(S, 1, 4, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle - 90.0f); return true;
    case 61: {
        const bool flip = LegacyCoin();
        d.Cell(S, 4, 4, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(d.Orbit()).FlipX(flip));
        return true;
    }
    case 62:
        // The cell of type 53, but black and without additive blending: adding black would leave
        // the picture unchanged.
        d.Cell(S, 7, 3, LegacyUni(p.m_alpha), LegacyC(0x000000, std::min(1.0f, p.m_scale)), p.m_angle);
        return true;
    case 63:
        // m_alpha is both height and opacity, so the streak thins out as it fades.
        d.Cell(S, 6, 2, {p.m_scale, p.m_alpha}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(d.Orbit()));
        return true;
    case 64: d.Cell(S, 5, 4, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 68: d.Cell(S, 12 + p.m_frame, 1, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    // m_frame holds a whole colour word here, alpha included, and the cast keeps its bits. Types
    // 117, 166 and 213 do the same, while 96 and 183 carry theirs in m_param.
    case 70: d.Cell(S, 7, 4, LegacyUni(p.m_alpha), static_cast<uint32_t>(p.m_frame), 0.0f); return true;
    case 71: d.Cell(S, 7, 2, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 72:
        d.Cell(S, 8, 4, LegacyUni(p.m_scale), LegacyW(std::min(1.0f, 2.0f * p.m_life)), 0.0f, LegacyBlend::kAdd);
        return true;
    case 73: d.Cell(S, 8, 4, LegacyUni(p.m_scale), kLegacyWhite, 0.0f, LegacyBlend::kAdd); return true;
    case 74:
    case 388:
        // One of a family on the cells from column 10 of row 1 that differ in tint: black here,
        // green for 75, white for 76, 0x00FFFF for 224 and 263, and a word made from the variant
        // for 370 and 371. The alpha factor is half the life, so a life of 1 starts at 127.
        d.Cell(S, 10 + p.m_frame, 1, LegacyUni(p.m_scale), LegacyC(0x000000, 0.5f * p.m_life), p.m_angle);
        return true;
    case 75:
        d.Cell(S, 10 + p.m_frame, 1, LegacyUni(p.m_scale), LegacyC(0x00FF00, 0.5f * p.m_life), p.m_angle);
        return true;
    case 76: d.Cell(S, 10 + p.m_frame, 1, LegacyUni(p.m_scale), LegacyW(0.5f * p.m_life), p.m_angle); return true;
    case 77: d.Cell(S, 9, 4, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 78: d.Cell(S, 10, 4, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 80: d.Cell(S, 15, 2, LegacyUni(p.m_alpha), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kAdd); return true;
    case 81: d.Cell(S, 11, 4, LegacyUni(0.5f * p.m_life), kLegacyWhite, p.m_angle); return true;
    case 82:
    case 174:
        d.Cell(S, 12, 4, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorLeftCentre));
        return true;
    case 84: d.Cell(S, 15, 4, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 85: d.Cell(S, p.m_frame, 0, LegacyUni(p.m_scale), LegacyC(0x808080, p.m_alpha), p.m_angle); return true;
    case 86:
        // As type 72, but the fade takes up the last 0.25 of life instead of the last 0.5.
        d.Cell(S, 8, 4, LegacyUni(p.m_scale), LegacyW(std::min(1.0f, 4.0f * p.m_life)), 0.0f, LegacyBlend::kAdd);
        return true;
    case 88: d.Cell(S, 0, 5, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 94: d.Cell(S, 6, 5, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 95:
        d.Cell(S, 8, 1, LegacyUni(p.m_alpha), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(true));
        return true;
    case 96:
        d.Cell(S, 7 + p.m_frame, 5, LegacyUni(p.m_scale), static_cast<uint32_t>(p.m_param), p.m_angle);
        return true;
    case 99: d.Cell(S, 10, 5, LegacyUni(p.m_alpha), LegacyW(p.m_scale), 0.0f); return true;
    case 100:
        d.Cell(S, 12, 5, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(p.m_frame == 1));
        return true;
    case 101:
        // Width and height work against each other: an m_scale of 0.5 gives 1 by 0.5, and 1 gives
        // no width at full height.
        d.Cell(S, 13, 5, {2.0f - 2.0f * p.m_scale, p.m_scale}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 102: d.Cell(S, 7, 3, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 103:
        d.Cell(S, 13, 5, {p.m_scale, p.m_alpha}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(d.Orbit()));
        return true;
    case 104: d.Cell(S, 13, 2, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle - 90.0f); return true;
    case 105: d.Cell(S, 10, 0, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 106:
        d.Cell(S, 14, 5, LegacyUni(1.0f), LegacyW(p.m_scale), 0.0f, LegacyBlend::kRest,
               LegacySprite().FlipX(p.m_vx < 0.0f));
        return true;
    case 107: d.Cell(S, 15, 5, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 108:
    case 138: d.Cell(S, 8, 3, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 109:
    case 110:
        d.Cell(S, p.m_type == 109 ? 1 : 0, 6, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 112:
    case 113:
        d.Cell(S, p.m_type == 112 ? 2 : 3, 6, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd);
        return true;
    case 115: d.Cell(S, 5, 6, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 116:
        d.Cell(S, 4, 2, LegacyUni(p.m_alpha), LegacyW(std::clamp((2.5f - p.m_life) * 0.5f, 0.0f, 1.0f)), 0.0f,
               LegacyBlend::kAdd,
               LegacySprite().FlipX(true));
        return true;
    case 117: d.Cell(S, 6, 6, LegacyUni(p.m_scale), static_cast<uint32_t>(p.m_frame), p.m_angle); return true;
    case 118: d.Cell(S, 7, 6, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 121: d.Cell(S, 8, 6, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 122: d.Cell(S, 9, 6, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kAdd); return true;
    case 123: d.Cell(S, 10, 6, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 124: d.Cell(S, 11, 6, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 126: {
        // The opacity is random on each draw, from nothing to half of m_scale, which makes the
        // sprite flicker. Kept in a local so the draw is taken before the call.
        const uint32_t colour = LegacyW(RandomRangeFloat(0.0f, 0.5f * p.m_scale));
        d.Cell(S, 12 + p.m_frame, 6, LegacyUni(p.m_alpha), colour, p.m_angle, LegacyBlend::kAdd);
        return true;
    }
    case 128: d.Cell(S, 0, 7, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 129: {
        const bool flip = LegacyCoin();
        d.Cell(S, 1, 7, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(d.Orbit()).FlipX(flip));
        return true;
    }
    case 130:
        d.Cell(S, 2, 2, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle, LegacyBlend::kRest, LegacySprite().FlipX(true));
        return true;
    case 131:
        d.Cell(S, 2, 7, {p.m_scale, 2.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 132: d.Cell(S, 3, 7, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 133: {
        const bool flip = LegacyCoin();
        d.Cell(S, 6, 7, LegacyUni(1.0f), kLegacyWhite, p.m_angle, LegacyBlend::kAdd, LegacySprite().FlipY(flip));
        return true;
    }
    case 134:
        d.Cell(S, 5, 7, {p.m_scale, 0.5f * p.m_scale + 0.5f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 135: d.Cell(S, 9, 7, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 137: d.Cell(S, 9, 7, LegacyUni(0.25f), kLegacyWhite, p.m_angle - 90.0f); return true;
    case 142: d.Cell(S, 9, 7, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f); return true;
    case 144:
    case 145:
    case 146:
    case 147:
        // The column follows from the type: 144 gives 12 and 147 gives 15. Another type added to
        // this case would need its cell at the matching place.
        d.Cell(S, 12 + p.m_type - 144, 7, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_vx < 0.0f));
        return true;
    case 148:
        d.Cell(S, 1, 8, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd,
               LegacySprite().FlipX(p.m_frame == 1));
        return true;
    case 153:
        // The floor keeps a sliver of height when m_alpha reaches 0; the opacity isn't floored and
        // still goes all the way down.
        d.Cell(S, 5, 8, {p.m_scale, std::max(0.01f, p.m_alpha)}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 155:
    case 156:
    case 187:
    case 188:
    case 219: d.Cell(S, 11 + p.m_frame, 8, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 157: d.Cell(S, 13 + p.m_frame, 8, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 158: d.Cell(S, 5, 9, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    case 163: d.Cell(S, 7, 9, LegacyUni(p.m_alpha), LegacyW(p.m_scale), p.m_angle); return true;
    // Grows as life runs out, from nothing at 1 to 0.75 when 0.25 is left. The floor stops a life
    // above 1 from giving a negative size. The alpha stays at 128 throughout.
    case 164: d.Cell(S, 8, 9, LegacyUni(std::max(0.0f, 1.0f - p.m_life)), 0xFFFFFF80, p.m_angle); return true;
    case 165: d.Cell(S, 9, 9, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 167: {
        // m_alpha carries a colour as a number and not an opacity. Its low byte has to be empty,
        // because the alpha made from the life is merged in with a bitwise or, which would mix
        // with bits already there.
        const uint32_t colour = static_cast<uint32_t>(TruncateToInt(p.m_alpha)) |
                                static_cast<uint32_t>(TruncateToInt(255.0f * p.m_life));
        d.Cell(S, 10, 9, LegacyUni(p.m_life), colour, p.m_angle);
        return true;
    }
    case 169: d.Cell(S, 2, 6, LegacyUni(1.0f), LegacyW(p.m_scale), 0.0f, LegacyBlend::kAdd); return true;
    case 170: d.Cell(S, 11, 9, LegacyUni(1.0f), kLegacyWhite, p.m_angle - 90.0f); return true;
    case 175: d.Cell(S, 12, 9, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 176:
        // m_scale is an angle in degrees that swings the sprite sideways by up to 16 units; 60
        // puts it 8 units to the right. The particle's own position isn't changed.
        d.Cell(S, 1, 9, LegacyUni(1.0f), kLegacyWhite, 0.0f, LegacyBlend::kRest,
               LegacySprite().At(CL_Vec2<float>{p.m_x + std::cos(p.m_scale * 3.141592f / 180.0f) * 16.0f, p.m_y}));
        return true;
    case 177: d.Cell(S, 13 + p.m_frame, 9, LegacyUni(1.0f), LegacyW(p.m_alpha), 0.0f); return true;
    case 178:
        // The size comes from m_originX, so this type can't use that field for a starting
        // position. Type 218 likewise reads its sign as a mirror flag.
        d.Cell(S, p.m_frame, 10, LegacyUni(p.m_originX), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd);
        return true;
    case 180: d.Cell(S, 15, 9, LegacyUni(1.0f), LegacyW(p.m_alpha), 0.0f); return true;
    case 183:
        d.Cell(S, 2, 10, LegacyUni(p.m_scale), static_cast<uint32_t>(p.m_param), 0.0f, LegacyBlend::kAdd);
        return true;
    case 184: d.Cell(S, 3, 10, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 185: {
        // A new size between 1.4 and 1.6 at each draw makes the sprite tremble.
        const float scale = RandomRangeFloat(1.4f, 1.6f);
        d.Cell(S, 7 + p.m_frame, 7, LegacyUni(scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd);
        return true;
    }
    case 186:
        // m_scale is a distance taken off y, not a size. m_alpha gives the size.
        d.Cell(S, 4, 10, LegacyUni(p.m_alpha), kLegacyWhite, 0.0f, LegacyBlend::kRest,
               LegacySprite().At(CL_Vec2<float>{p.m_x, p.m_y - p.m_scale}));
        return true;
    case 189: {
        const float a = p.m_angle * 3.141592f / 180.0f;
        // The distance is a fixed 16 units, unlike Orbit, whose radius grows with m_scale.
        const CL_Vec2<float> out{p.m_x + std::cos(a) * 16.0f, p.m_y + std::sin(a) * 16.0f};
        d.Cell(S, 13, 2, LegacyUni(0.5f), kLegacyWhite, 0.0f, LegacyBlend::kAdd,
               LegacySprite().At(out).FlipX(p.m_frame == 0));
        return true;
    }
    case 193:
    case 239: d.Cell(S, 2 + p.m_frame, 6, LegacyUni(2.0f * p.m_life), LegacyW(p.m_alpha), 0.0f); return true;
    case 194:
    case 240: d.Cell(S, 7, 9, LegacyUni(p.m_alpha), LegacyW(p.m_scale), 270.0f); return true;
    case 195:
        d.Cell(S, 12, 2, LegacyUni(p.m_scale), LegacyC(0xFFFF28, p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 197:
        d.Cell(S, 9 + p.m_frame, 10, LegacyUni(p.m_scale), kLegacyWhite, 0.0f, LegacyBlend::kRest,
               LegacySprite().FlipX(p.m_vx < 0.0f));
        return true;
    case 198: d.Cell(S, 4, 7, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 199: d.Cell(S, 11, 10, LegacyUni(1.0f), LegacyW(p.m_scale), 0.0f); return true;
    case 201: d.Cell(S, 12, 10, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 202: d.Cell(S, 15, 10, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 206:
        d.Cell(S, 0, 11, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_frame != 0));
        return true;
    case 209:
    case 210:
        d.Cell(S, p.m_type == 209 ? 4 : 5, 11, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_vx < 0.0f));
        return true;
    case 211: {
        // The angle of the sprite is random per draw, while m_angle sets where around the particle
        // it sits.
        const float rotation = RandomRangeFloat(0.0f, 360.0f);
        const float a = p.m_angle * 3.141592f / 180.0f;
        d.Cell(S, 7, 3, LegacyUni(1.0f), kLegacyWhite, rotation, LegacyBlend::kAdd,
               LegacySprite().At(CL_Vec2<float>{p.m_x + std::cos(a) * 16.0f, p.m_y + std::sin(a) * 16.0f}));
        return true;
    }
    case 212: d.Cell(S, 0, 2, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle + 90.0f); return true;
    case 216: d.Cell(S, 2, 8, LegacyUni(p.m_scale), kLegacyWhite, 0.0f); return true;
    case 217:
        d.Cell(S, 7, 11, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_vx < 0.0f));
        return true;
    case 218:
        d.Cell(S, 8, 11, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(p.m_originX < 0.0f));
        return true;
    case 222:
        // Stretched by m_alpha, so Orbit must get m_alpha too; its default radius is m_scale.
        d.Cell(S, 9, 11, {p.m_alpha, 1.0f}, kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(d.Orbit(p.m_alpha)));
        return true;
    case 224:
    case 263:
        d.Cell(S, 10 + p.m_frame, 1, LegacyUni(p.m_scale), LegacyC(0x00FFFF, 0.5f * p.m_life), p.m_angle);
        return true;
    case 225: d.Cell(S, 12, 2, LegacyUni(p.m_scale), LegacyC(0x64FF64, p.m_alpha), p.m_angle); return true;
    case 235:
        // The alpha tops out at 200 for an m_alpha of 1, so the sprite stays slightly see-through.
        d.Cell(S, 12, 2, LegacyUni(p.m_scale), 0xFFFFFF00u + static_cast<uint32_t>(TruncateToInt(200.0f * p.m_alpha)),
               p.m_angle);
        return true;
    case 236: {
        // Three random values in a fixed order: cell, opacity, flip. Folding them into the call
        // would leave that order to the compiler.
        const int32_t cellX = RandomInt(2);
        const uint32_t colour = LegacyW(RandomRangeFloat(0.0f, p.m_scale));
        const bool flip = LegacyCoin();
        d.Cell(S, cellX, 12, {p.m_alpha, 1.0f}, colour, p.m_angle, LegacyBlend::kAdd, LegacySprite().FlipY(flip));
        return true;
    }
    case 237: d.Cell(S, 0, 4, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    case 280:
    case 293:
    case 295: {
        const uint32_t base = p.m_type == 280 ? 0x36488A00u : p.m_type == 293 ? 0x32E8E800u : 0x23B1ED00u;
        // The alpha runs from 255 at a life of 1 down to just 128 at 0. It is the size, equal to
        // the life, that makes the particle disappear.
        d.Cell(S, 15, 11, LegacyUni(p.m_life), base + static_cast<uint32_t>(TruncateToInt(127.0f * p.m_life + 128.0f)),
               p.m_angle);
        return true;
    }
    case 367:
        d.Cell(S, 8, 1, LegacyUni(0.5f * p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    default: return false;
    }
}

// Rows on sheets found by number, followed by rows on item textures. A numbered sheet that isn't
// loaded means nothing is drawn, yet the row still returns true and so keeps the particle from the
// later groups.
bool LegacyDrawNumberedSheetRow(const LegacyPainter& d, Particle& p)
{
    switch (p.m_type) {
    case 247:
        d.Cell(d.P(2), 9, 1, LegacyUni(1.0f), kLegacyWhite, p.m_angle, LegacyBlend::kNormal,
               LegacySprite().FlipY(p.m_frame != 0));
        return true;
    case 248:
        // The height shrinks from 1 to 0.2 as m_alpha falls from 1 to 0, so the streak fades out
        // before it gets too thin. Type 306 does the same on sheet 4.
        d.Cell(d.P(2), 11, 1, {p.m_scale, 0.8f * p.m_alpha + 0.2f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 249:
        d.Cell(d.P(2), 13, 1, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 250: d.Cell(d.P(2), 0, 2, LegacyUni(1.0f), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 254:
        // m_alpha is already an alpha in the 0 to 255 range, so it isn't multiplied by 255 as in
        // LegacyW. The bottom anchor goes with the vertical stretch by m_scale.
        d.Cell(d.P(2), 3, 2, {1.0f, p.m_scale}, 0xFFFFFF00u + static_cast<uint32_t>(TruncateToInt(p.m_alpha)), 0.0f,
               LegacyBlend::kAdd, LegacySprite().Anchor(kLegacyAnchorBottomCentre).Pivot(CL_Vec2<float>{0.5f, 0.0f}));
        return true;
    case 257: {
        // There is no check for a missing sheet before the draws below. They are taken either way,
        // and Cell does the skipping, so the random sequence doesn't depend on whether this sheet
        // is loaded.
        const LegacySheet sheet = d.P(2);
        const int32_t cellX = 8 + RandomInt(2);
        const uint32_t colour = LegacyW(RandomRangeFloat(0.0f, p.m_scale));
        const bool flip = LegacyCoin();
        d.Cell(sheet, cellX, 2, {p.m_alpha, 1.0f}, colour, p.m_angle, LegacyBlend::kAdd, LegacySprite().FlipY(flip));
        return true;
    }
    case 260: d.Cell(d.P(2), 7, 5, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 261: d.Cell(d.P(2), 8, 5, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 265: d.Cell(d.P(2), 11, 7, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle - 90.0f); return true;
    case 266: d.Cell(d.P(2), 8, 9, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 268: {
        const LegacySheet sheet = d.P(2);
        const int32_t cellX = RandomRangeInt(14, 16);
        d.Cell(sheet, cellX, 9, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorLeftCentre));
        return true;
    }
    case 269: {
        const LegacySheet sheet = d.P(2);
        // A random draw directly in the argument list is fine here because it is the sole one in
        // the call, so there is no order to lose.
        d.Cell(sheet, RandomRangeInt(2, 5), 12, LegacyUni(1.0f), kLegacyWhite, p.m_angle);
        return true;
    }
    case 273: d.Cell(d.P(2), 3 + p.m_frame, 13, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 276:
        d.Cell(d.P(2), 8, 14, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle + 90.0f, LegacyBlend::kNormal);
        return true;
    case 277: d.Cell(d.P(2), 9, 14, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 278: d.Cell(d.P(2), 11, 14, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 279:
    case 368: {
        const LegacySheet sheet = d.P(2);
        // Type 279 puts down the same cell twice, which strengthens its partly transparent pixels.
        // That second pass is the one difference from 368.
        if (p.m_type == 279)
            d.Cell(sheet, 10, 14, LegacyUni(1.0f), kLegacyWhite, p.m_angle);
        d.Cell(sheet, 10, 14, LegacyUni(1.0f), kLegacyWhite, p.m_angle);
        return true;
    }
    case 283:
        d.Cell(d.P(2), 6, 15, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 284:
        d.Cell(d.P(2), 7, 15, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 286: {
        const LegacySheet sheet = d.P(2);
        d.Cell(sheet, RandomRangeInt(8, 11), 15, LegacyUni(1.0f), kLegacyWhite, p.m_angle);
        return true;
    }
    case 287: d.Cell(d.P(2), p.m_frame, 15, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 288: d.Cell(d.P(2), 5, 15, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 290: d.Cell(d.P(2), 11, 15, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 291:
    case 300: d.Cell(d.P(2), 1, 15, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 297: d.Cell(d.P(2), 12, 15, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    // m_alpha selects the column after its fraction is cut off: 2.7 gives column 14.
    case 299: d.Cell(d.P(4), 12 + TruncateToInt(p.m_alpha), 1, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 301: d.Cell(d.P(4), 15, 0, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f); return true;
    case 303:
        d.Cell(d.P(4), 4, 2, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 304: d.Cell(d.P(4), 6, 2, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 305: d.Cell(d.P(4), 7, 2, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 306:
        d.Cell(d.P(4), 11, 2, {p.m_scale, 0.8f * p.m_alpha + 0.2f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 307:
        d.Cell(d.P(4), 12, 2, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 309: d.Cell(d.P(4), 15, 1, LegacyUni(p.m_alpha), LegacyW(p.m_scale), 0.0f); return true;
    case 323:
        d.Cell(d.P(4), 13, 3, LegacyUni(1.0f), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_frame == 1));
        return true;
    case 327:
    case 363: {
        const LegacySheet sheet = d.P(4);
        // Only the chosen side of a conditional is evaluated, so 327 takes a random draw here and
        // 363 takes none. Both then toss for the two flips.
        const int32_t cellX = p.m_type == 327 ? RandomRangeInt(2, 4) : 2;
        const int32_t cellY = p.m_type == 327 ? 4 : 14;
        const CL_Vec2<float> scale{p.m_scale, p.m_type == 327 ? 0.5f : 1.0f};
        const bool flipX = LegacyCoin();
        const bool flipY = LegacyCoin();
        d.Cell(sheet, cellX, cellY, scale, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipX(flipX).FlipY(flipY));
        return true;
    }
    case 328:
        // The capped m_scale is a size here, not an opacity: the sprite grows to half its cell's
        // size and stops.
        d.Cell(d.P(4), 11, 4, LegacyUni(0.5f * std::min(1.0f, p.m_scale)), kLegacyWhite, p.m_angle, LegacyBlend::kAdd);
        return true;
    case 330: {
        const LegacySheet sheet = d.P(4);
        const bool flipX = LegacyCoin();
        const bool flipY = LegacyCoin();
        d.Cell(sheet, 0, 4, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipX(flipX).FlipY(flipY));
        return true;
    }
    case 331:
        d.Cell(d.P(4), 1, 4, LegacyUni(0.5f * std::min(1.0f, p.m_scale)), kLegacyWhite, p.m_angle, LegacyBlend::kAdd);
        return true;
    case 332: {
        const LegacySheet sheet = d.P(4);
        d.Cell(sheet, 12, 4, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle);
        // Drawn in whatever mode the sheet was in, and then left premultiplied. SetMode copes with
        // a sheet that isn't there. Type 382 ends the same way.
        LegacyPainter::SetMode(sheet.sheet, 2);
        return true;
    }
    case 333:
        d.Cell(d.P(4), 0, 5, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 334: d.Cell(d.P(4), 9, 7, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd); return true;
    case 335: d.Cell(d.P(4), 4, 7, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd); return true;
    case 336: d.Cell(d.P(4), 4, 6, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd); return true;
    case 337: d.Cell(d.P(4), 9, 6, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd); return true;
    // The same choice between two cells as type 3, made on sheet 4.
    case 338: d.Cell(d.P(4), p.m_alpha > 0.25f ? 8 : 7, 5, LegacyUni(1.0f), LegacyW(p.m_scale), 0.0f); return true;
    case 339: {
        const LegacySheet sheet = d.P(4);
        d.Cell(sheet, RandomRangeInt(10, 11), 5, LegacyUni(std::max(0.0f, 1.0f - p.m_life)), kLegacyWhite, p.m_angle);
        return true;
    }
    case 344: d.Cell(d.P(4), 10, 7, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    case 345: d.Cell(d.P(4), 14, 8, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 346: d.Cell(d.P(4), 15, 8, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 347: d.Cell(d.P(4), 13 + p.m_frame, 10, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle); return true;
    case 348:
    case 352:
    case 354:
        d.Cell(d.P(4), 9 + p.m_frame, 9, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 360:
        d.Cell(d.P(4), 5, 10, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_frame == 1));
        return true;
    case 362: d.Cell(d.P(4), 14, 11, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    case 364:
        d.Cell(d.P(4), 3, 14, LegacyUni(0.5f * std::min(1.0f, p.m_scale)), kLegacyWhite, p.m_angle, LegacyBlend::kAdd);
        return true;
    case 369:
        d.Cell(d.P(4), 15, 14, LegacyUni(p.m_scale), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorLeftCentre));
        return true;
    case 373: d.Cell(d.P(4), 11, 14, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    // Leaves sheet 5 in normal mode. Rows that use kRest on that sheet, such as 384 and 385, draw
    // with whatever mode came last, so the order of draws matters to them.
    case 374: d.Cell(d.P(5), 1, 0, LegacyUni(p.m_scale), kLegacyWhite, 0.0f, LegacyBlend::kNormalStays); return true;
    case 376:
        d.Cell(d.P(5), 4, 0, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kNormalStays);
        return true;
    case 384:
        d.Cell(d.P(5), p.m_variant <= 0.5f ? 10 : 9, 4, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle);
        return true;
    case 385: d.Cell(d.P(5), 11, 4, LegacyUni(1.0f), kLegacyWhite, p.m_angle); return true;
    case 386:
        // Sets the premultiplied mode itself and so doesn't depend on what an earlier row left on
        // sheet 6.
        d.Cell(d.P(6), 6, 4, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kPremult);
        return true;
    case 387:
        d.Cell(d.P(6), 5, 4, {p.m_scale, 2.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kPremult,
               LegacySprite().At(d.Orbit()));
        return true;
    case 389: {
        const LegacySheet sheet = d.P(7);
        d.Cell(sheet, RandomRangeInt(6, 8), 8, LegacyUni(p.m_alpha), kLegacyWhite, 0.0f);
        return true;
    }
    case 391: d.Cell(d.P(8), 12, 0, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 392: d.Cell(d.P(8), 14, 0, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 393: d.Cell(d.P(8), 13, 0, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd); return true;
    case 242:
    case 243:
        // Both go through the named-sheet helper: additive, centred, no flip.
        d.Cell(d.P(2), p.m_type == 242 ? 4 : 5, 1, LegacyUni(p.m_scale), LegacyW(p.m_alpha),
               p.m_type == 242 ? 0.0f : p.m_angle,
               LegacyBlend::kAdd);
        return true;
    case 246: {
        const LegacySheet sheet = d.P(2);
        const bool flip = RandomRangeInt(0, 2) != 0;
        // The width is held at 0.5 or more, while Orbit still follows the plain m_scale.
        d.Cell(sheet, 8, 1, {std::max(p.m_scale, 0.5f), 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipY(flip));
        return true;
    }
    case 256: d.Cell(d.P(2), 7, 2, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd); return true;
    // From here on the cells are counted on an item's own texture, not on a particle sheet. The
    // number given to Item is the item id, so the cell coordinates only make sense together with
    // it.
    case 79: d.Cell(d.Item(262), 7, 3, LegacyUni(1.0f), LegacyW(p.m_scale), 0.0f); return true;
    case 92: d.Cell(d.Item(1826), 7, 5, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 143: d.Cell(d.Item(2), 12, 21, LegacyUni(0.3f), kLegacyWhite, p.m_angle); return true;
    case 179:
        d.Cell(d.Item(994), 4, 13, LegacyUni(1.0f), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorBottomCentre));
        return true;
    case 190:
        d.Cell(d.Item(242), 0, 12, LegacyUni(0.25f), LegacyC(0x00FF00, p.m_scale), p.m_angle + 90.0f);
        return true;
    case 200: d.Cell(d.Item(4126, true), 3, 1, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    case 203: d.Cell(d.Item(4170, true), 6, 1, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    case 227: d.Cell(d.Item(2734), 9, 2, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle); return true;
    case 230: d.Cell(d.Item(1238), 28, 6, LegacyUni(1.0f), LegacyW(p.m_alpha), 0.0f); return true;
    case 241: d.Cell(d.Item(6110, true), 3, 4, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle); return true;
    default: return false;
    }
}

// n of the burning-out cells: 7 steps over the 0.8 s life, halves away from zero.
int32_t LegacyBurningOutColumn(const Particle& p)
{
    // At a life of 0.8 the result is 0, at 0.2 it is round(5.25) = 5, and at 0 it is 7. A life
    // above 0.8 would give a negative column.
    return TruncateToInt(std::round(7.0f * (0.8f - p.m_life) / 0.8f));
}

void LegacyDrawSwing(const LegacyPainter& d, const Particle& p, LegacySheet sheet, int32_t cellX, int32_t cellY,
                     float scale,
               float full, bool flipX)
{
    // Without a colour the life is below zero and nothing is drawn. The caller still returns true,
    // so the particle counts as handled.
    const std::optional<uint32_t> colour = LegacySwingColour(p, full);
    if (!colour)
        return;
    d.Cell(sheet, cellX, cellY, LegacyUni(scale), *colour, p.m_angle, LegacyBlend::kRest,
           LegacySprite().Anchor(kLegacyAnchorTopCentre).FlipX(flipX));
}

// Rows whose look depends on thresholds in the remaining life or on one of the manager's clocks.
// Several of them draw nothing for a while, before a delay has run out or in certain frames, and
// return true all the same.
bool LegacyDrawTimedRow(const LegacyPainter& d, Particle& p)
{
    ParticleManager& manager = d.m_manager;
    const auto S = d.S();
    switch (p.m_type) {
    case 7:
        // White until one unit of life is left, then fading in proportion to it. The test keeps
        // the alpha term from passing 255.
        d.Cell(S, 15, 0, LegacyUni(p.m_alpha), p.m_life >= 1.0f ? kLegacyWhite : LegacyW(p.m_life), p.m_angle);
        return true;
    case 8:
    case 33:
    case 245:
        d.Cell(S, 0, 1, LegacyUni(p.m_scale), p.m_life >= 0.3f ? kLegacyWhite : LegacyW(0.33f * p.m_life), 0.0f);
        return true;
    case 13: {
        // Fades in over the first 0.1 of a life of 2 and out over the last 0.1. A life of 1.95 and
        // one of 0.05 both give a factor of 0.5, an alpha of 127.
        const uint32_t colour = p.m_life < 0.1f   ? LegacyW(10.0f * p.m_life)
                                : p.m_life > 1.9f ? LegacyW(10.0f * (2.0f - p.m_life))
                                                  : kLegacyWhite;
        d.Cell(S, 15, 0, LegacyUni(1.0f), colour, p.m_angle - 90.0f);
        return true;
    }
    case 14:
    case 17:
    case 220:
    case 271:
    case 390:
        // The sign of m_scale is the mirror flag and its size the scale, hence fabs: -0.5 draws at
        // half of m_alpha, mirrored. The opacity is the life, held at 0.7 or an alpha of 178.
        d.Cell(S, 4, 1, LegacyUni(std::fabs(p.m_scale) * p.m_alpha), LegacyW(std::min(p.m_life, 0.7f)), 0.0f,
               LegacyBlend::kRest,
               LegacySprite().FlipX(p.m_scale < 0.0f));
        return true;
    case 20:
        // Hidden while m_frame is above 0. True is returned in both cases, so a hidden particle
        // isn't offered to the other groups.
        if (p.m_frame <= 0)
            d.Cell(S, 8, 1, LegacyUni(p.m_alpha), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
                   LegacySprite().FlipX(true));
        return true;
    case 27: {
        // Makes the width alone swing with the clock, with m_scale as a phase so that particles
        // don't move in step. A pulse of 0.5 and an m_scale of 0.8 give 2.3, brought back to 1.3,
        // for a width of 0.65 times m_alpha.
        float u = SinPulse(300, manager.GetClock().GetSystemTick()) + p.m_scale + 1.0f;
        if (u > 2.0f)
            u -= 1.0f;
        d.Cell(S, 2, 2, {u * 0.5f * p.m_alpha, p.m_alpha}, kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(true));
        return true;
    }
    case 32:
    case 98: {
        // A quick rise and a slow fall: from 1 to 0.9 the factor climbs from 0 to 0.5, and after
        // that it is half the life. At 0.95 it is 5 * 0.05 = 0.25, an alpha of 63.
        const uint32_t colour = p.m_life > 0.9f ? LegacyW(5.0f * (1.0f - p.m_life)) : LegacyW(0.5f * p.m_life);
        d.Cell(S, p.m_type == 32 ? 5 : 11, p.m_type == 32 ? 2 : 5, LegacyUni(p.m_scale * p.m_alpha), colour, 0.0f,
               LegacyBlend::kAdd,
               LegacySprite().FlipX(p.m_angle > 0.5f));
        return true;
    }
    case 49:
    case 262: {
        // A negative m_scale hides the particle, for instance to hold it back; the size formula
        // below would otherwise turn it inside out.
        if (p.m_scale < 0.0f)
            return true;
        // The size rises and falls again as m_scale grows: 1 gives 3, 5 gives about 8.3, and 10
        // gives 0.1, because the first factor is held at 0.01.
        const CL_Vec2<float> scale = LegacyUni(std::max(0.01f, (10.0f - p.m_scale) / 3.0f) * p.m_scale);
        // Type 49 gets an empty sheet on purpose, which sends it to the shared one. Type 262
        // prefers sheet 2 and falls back to the shared sheet when that is missing, where other
        // rows would skip the draw.
        const LegacySheet second = p.m_type == 262 ? d.P(2) : LegacySheet{};
        if (second.sheet)
            d.Cell(second, 12, 5, scale, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        else
            d.Cell(S, 0, 3, scale, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd);
        return true;
    }
    case 50: {
        const uint32_t tick = manager.GetClock().GetSystemTick();
        const float q = SinPulse(600, tick);
        // Once grown, the size is 1 - 0.0049 q², so a pulse of 1 or -1 gives 0.9951: a barely
        // visible breath. Until then m_scale is used as it is.
        const float scale = p.m_scale < 1.0f ? p.m_scale : (1.0f + 0.07f * q) * (1.0f - 0.07f * q);
        // The fade-out is tested first, so a particle that dies while still growing fades by its
        // life and not by its size.
        const uint32_t colour = p.m_life < 1.0f    ? LegacyW(p.m_life)
                                : p.m_scale < 1.0f ? LegacyW(p.m_scale)
                                                   : kLegacyWhite;
        d.Cell(S, 2, 3, LegacyUni(scale), colour, 6.0f * SinPulse(1000, tick));
        return true;
    }
    case 54: {
        // The sign of m_alpha is a state, not an opacity. Below zero the sprite doubles in size
        // and fades over the last 4 units of life.
        const bool orbiting = p.m_alpha >= 0.0f;
        d.Cell(S, 8, 3, LegacyUni(orbiting ? p.m_scale : 2.0f * p.m_scale),
               orbiting ? kLegacyWhite : LegacyW(std::min(1.0f, 0.25f * p.m_life)), p.m_angle);
        return true;
    }
    case 65:
        d.Cell(S, 6, 4, LegacyUni(p.m_scale), p.m_life >= 0.5f ? kLegacyWhite : LegacyW(2.0f * p.m_life), p.m_angle);
        return true;
    case 91:
    case 152:
        // Eight frames from four cells: the remainder picks column 1 to 4, and frames above 3 are
        // mirrored. Frame 6 is column 3, mirrored. Type 152 takes its size from m_alpha, 91 from
        // m_scale.
        LegacyDrawSwing(d, p, S, 1 + p.m_frame % 4, 5, p.m_type == 91 ? p.m_scale : p.m_alpha, 1.0f, p.m_frame > 3);
        return true;
    case 324: LegacyDrawSwing(d, p, d.P(4), 13, 3, p.m_scale, 1.0f, false); return true;
    case 361: LegacyDrawSwing(d, p, d.P(4), p.m_frame, 10, p.m_scale, 1.0f, false); return true;
    case 366: LegacyDrawSwing(d, p, d.P(4), p.m_frame, 12, p.m_scale, 1.0f, p.m_frame > 3); return true;
    // The sole swinging row with a shorter fade: it starts at a life of 0.5 instead of 1.
    case 365: LegacyDrawSwing(d, p, d.P(4), 12, 13, p.m_scale, 0.5f, p.m_frame > 3); return true;
    case 154:
    case 255: {
        const float e = std::min(1.0f, p.m_alpha);
        // A negative m_alpha hides the particle. Passed on, it would lower the colour bytes
        // through LegacyW's addition.
        if (e < 0.0f)
            return true;
        d.Cell(S, p.m_type == 154 ? 14 : 15, p.m_type == 154 ? 5 : 12, LegacyUni(p.m_scale), LegacyW(e),
               p.m_type == 154 ? p.m_angle - 90.0f : p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipX(p.m_vx < 0.0f));
        return true;
    }
    case 159: {
        // A bob of two full waves per unit of life, as high as a twentieth of the sideways speed.
        // With an m_vx of 40 and a life of 0.125 the sprite is shifted by 2 units. It affects the
        // drawn point, not m_y.
        const float lift = std::sin(p.m_life * 3.14159f * 4.0f) * std::fabs(p.m_vx) / 20.0f;
        d.Cell(S, 15, 8, LegacyUni(1.0f), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(CL_Vec2<float>{p.m_x, p.m_y - lift}).FlipY(p.m_vx < 0.0f));
        return true;
    }
    case 166:
        // Turns one degree per tick, a full turn in 360, with m_angle as the starting angle. The
        // remainder is taken before the conversion because a large tick count would lose its last
        // digits as a float.
        d.Cell(S, 6, 4, LegacyUni(std::max(0.0f, 1.0f - p.m_life)), static_cast<uint32_t>(p.m_frame),
               static_cast<float>(LegacyTickOf(manager) % 360u) + p.m_angle);
        return true;
    case 191:
        // Frame 2 is an end state with its own cell, fading by m_scale. The other frames stay
        // white, and all but frame 0 are flipped.
        d.Cell(S, p.m_frame == 2 ? 6 : 5, 10, LegacyUni(1.0f), p.m_frame == 2 ? LegacyW(p.m_scale) : kLegacyWhite,
               p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_frame != 0));
        return true;
    case 208: {
        // Alternates between columns 1 and 2 every 50 ticks: tick 120 gives 1 and tick 170 gives
        // 2. Frame 2 stops the animation on column 3.
        const int32_t cellX = p.m_frame == 2 ? 3 : 1 + static_cast<int32_t>((LegacyTickOf(manager) / 50u) % 2u);
        d.Cell(S, cellX, 11, LegacyUni(1.0f), p.m_frame == 2 ? LegacyW(p.m_scale) : kLegacyWhite, p.m_angle,
               LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_frame != 0));
        return true;
    }
    case 213:
        // m_scale works as a wait: nothing is shown until it has come down to 0. The size is in
        // m_alpha and the colour word in m_frame, and the mirror image changes every 75 ticks.
        if (p.m_scale <= 0.0f) {
            d.Cell(S, 6, 11, LegacyUni(p.m_alpha), static_cast<uint32_t>(p.m_frame), p.m_angle, LegacyBlend::kRest,
                   LegacySprite().FlipX((LegacyTickOf(manager) / 75u) % 2u == 0));
        }
        return true;
    case 205:
    case 340:
    case 342:
        // Frame 0 is invisible. Frame 1 is the first one drawn, at column 8.
        if (p.m_frame > 0)
            d.Cell(S, 7 + p.m_frame, 2, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle, LegacyBlend::kAdd);
        return true;
    case 228: {
        const int32_t cellX = SinPulse(100, manager.GetClock().GetSystemTick()) > 0.0f ? 8 : 7;
        // Takes the manager's own surface, not the sheet passed in, so the additive mode is set
        // and ended on that surface.
        d.Cell({manager.GetSurface(), false}, cellX, 7, LegacyUni(p.m_scale), kLegacyWhite, p.m_angle,
               LegacyBlend::kAdd,
               LegacySprite().At(CL_Vec2<float>{p.m_x, p.m_y + 2.0f}));
        return true;
    }
    case 229: {
        // The lower limit also decides whether a random value is taken: at an m_alpha of 0.1 or
        // less the width is fixed and the sequence doesn't move on.
        const float scaleX = p.m_alpha <= 0.1f ? 0.1f : RandomRangeFloat(0.1f, 2.0f * p.m_alpha);
        const float zoomY = manager.GetWorld().GetCameraZoom().y;
        const float screenY = manager.GetWorld().WorldToScreen({p.m_x, p.m_y}).y;
        // Stretches the sprite from the particle up to the top edge of the screen, given a 32 unit
        // cell and the bottom anchor. With the particle at screen height 640 and a zoom of 2 the
        // scale is 10, and 10 * 32 * 2 is 640 again. A zoom of 0 gives no height instead of a
        // division by zero.
        const float scaleY = zoomY != 0.0f ? screenY / 32.0f / zoomY : 0.0f;
        const bool flip = LegacyCoin();
        d.Cell(S, 10, 11, {scaleX, scaleY}, LegacyW(p.m_alpha), 0.0f, LegacyBlend::kAdd,
               LegacySprite().Anchor(kLegacyAnchorBottomCentre).FlipX(flip));
        return true;
    }
    case 231:
    case 258: {
        const LegacySheet sheet = p.m_type == 231 ? S : d.P(2);
        // Checked before LegacyPinkFlicker is called, so a missing sheet costs no random draw.
        if (sheet.required && !sheet.sheet)
            return true;
        d.Cell(sheet, p.m_type == 231 ? 13 : 0, p.m_type == 231 ? 2 : 5, LegacyUni(p.m_scale * p.m_alpha),
               LegacyPinkFlicker(p),
               0.0f, LegacyBlend::kAdd, LegacySprite().FlipX(p.m_angle > 0.5f));
        return true;
    }
    case 272: {
        const LegacySheet sheet = d.P(2);
        // Leaves before the random cell is drawn. Moving this check below it, or relying on Cell's
        // own, would shift the random values of later particles when the sheet is missing.
        if (!sheet.sheet)
            return true;
        const int32_t cellX = 5 + RandomInt(2);
        const uint32_t colour =
            p.m_life > 0.65f ? LegacyW(5.0f * (0.75f - p.m_life)) : LegacyW(0.5f * p.m_life / 0.75f);
        d.Cell(sheet, cellX, 12, LegacyUni(0.5f), colour, p.m_angle, LegacyBlend::kAdd);
        return true;
    }
    case 325: {
        const uint32_t colour =
            p.m_life > 0.65f ? LegacyW(0.5f * (0.75f - p.m_life)) : LegacyW(0.5f * p.m_life / 0.75f);
        d.Cell(d.P(4), 6, 4, LegacyUni(0.5f), colour, p.m_angle, LegacyBlend::kAdd);
        return true;
    }
    case 238:
    case 253: {
        const LegacySheet sheet = p.m_type == 238 ? S : d.P(2);
        if (sheet.required && !sheet.sheet)
            return true;
        // A new period for each draw makes the jitter irregular even though the pulse itself is
        // smooth. The same j goes to width and height, so the beam swells in both at once.
        const int32_t period = RandomRangeInt(1, 100);
        const float j = 0.25f * SinPulse(static_cast<uint32_t>(period), manager.GetClock().GetGameTick());
        d.Cell(sheet, p.m_type == 238 ? 9 : 2, p.m_type == 238 ? 11 : 2, {p.m_alpha + j, 1.0f + j},
               0xFFFFFF00u + static_cast<uint32_t>(TruncateToInt(150.0f * p.m_scale)), p.m_angle, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorLeftCentre).FlipX(true));
        return true;
    }
    case 251:
        d.Cell(d.P(2), 14, 1, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 380:
        // Nothing is drawn until the delay has passed since m_startTick. With a start at 1000 and
        // a delay of 500, tick 1500 is the first to show it.
        if (LegacyTickOf(manager) - p.m_startTick >= p.m_startDelayMs)
            d.Cell(d.P(1), 2, 1, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
                   LegacySprite().At(d.Orbit()));
        return true;
    case 252:
        d.Cell(d.P(2), 15, 1, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 379:
        // Leaves sheet 5 in normal mode, as 374 and 375 do. Type 381 draws on the same sheet but
        // leaves it premultiplied.
        d.Cell(d.P(5), 8, 3, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle,
               LegacyBlend::kAddThenNormal);
        return true;
    case 381:
        if (LegacyTickOf(manager) - p.m_startTick >= p.m_startDelayMs)
            d.Cell(d.P(5), 9, 3, LegacyUni(1.0f), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle, LegacyBlend::kAdd);
        return true;
    case 375:
        // The burning-out cells run from column 8 to 15 here and for type 377, and from 0 to 7 for
        // 378. The frame comes from the life alone, so m_frame plays no part.
        d.Cell(d.P(5), 8 + LegacyBurningOutColumn(p), 1, LegacyUni(p.m_scale), kLegacyWhite, 0.0f,
               LegacyBlend::kNormalStays);
        return true;
    case 377:
        d.Cell(d.P(5), 8 + LegacyBurningOutColumn(p), 0, LegacyUni(p.m_scale), kLegacyWhite, 0.0f,
               LegacyBlend::kNormalStays);
        return true;
    case 378:
        d.Cell(d.P(5), LegacyBurningOutColumn(p), 2, LegacyUni(p.m_scale), kLegacyWhite, 0.0f,
               LegacyBlend::kNormalStays);
        return true;
    case 394:
        // m_param is a column offset. The sprite is white until a life of 1.5 and then fades
        // evenly: 0.75 gives an alpha of 127.
        d.Cell(d.P(8), 6 + p.m_param, 10, LegacyUni(p.m_scale),
               p.m_life >= 1.5f ? kLegacyWhite : LegacyW(p.m_life / 1.5f), 0.0f);
        return true;
    default: return false;
    }
}

// The colour word of ids 370 and 371 by their variant: red 255, green 255 q, blue 255 r.
uint32_t LegacyVariantColour(const Particle& p)
{
    const int64_t v = TruncateToInt(p.m_variant);
    const int64_t q = v / 2;
    const int64_t r = v % 2;
    // The factor 65280 is 0xFF00, which spreads the two bits over whole bytes: variant 0 gives
    // 0xFF000000, 1 gives 0xFF00FF00, 2 gives 0xFFFF0000 and 3 gives 0xFFFFFF00, before the alpha.
    // The sum is kept in 64 bits because these values don't fit a signed 32-bit integer.
    const int64_t word = ((256 + q) * 256 + r) * 65280 + TruncateToInt(255.0f * 0.5f * p.m_life);
    return static_cast<uint32_t>(static_cast<uint64_t>(word) & 0xFFFFFFFFu);
}

void LegacyDrawConfetti(const LegacyPainter& d, const Particle& p)
{
    // m_frame is either a fixed colour with an empty low byte or 0, which asks for a new random
    // colour and shape at every draw.
    uint32_t rgb = static_cast<uint32_t>(p.m_frame);
    CL_Vec2<float> scale = LegacyUni(p.m_scale);
    if (p.m_frame == 0) {
        const int32_t pattern = RandomInt(3);
        const int32_t first = RandomRangeInt(0, 255);
        const int32_t second = RandomRangeInt(0, 255);
        // Leaves the low byte empty so that the alpha can be added below. In the three patterns
        // one channel is fixed at 255, so the colour stays bright whatever the two random values
        // are.
        const auto word = [](int32_t red, int32_t green, int32_t blue) {
            return (static_cast<uint32_t>(red) << 8) | (static_cast<uint32_t>(green) << 16) |
                   (static_cast<uint32_t>(blue) << 24);
        };
        rgb = pattern == 0   ? word(first, second, 255)
              : pattern == 1 ? word(first, 255, second)
                             : word(255, first, second);
        // Width and height are drawn separately, between a quarter and twice m_scale, so the piece
        // looks as if it were tumbling. As two statements they keep x ahead of y.
        scale.x = RandomRangeFloat(0.25f * p.m_scale, 2.0f * p.m_scale);
        scale.y = RandomRangeFloat(0.25f * p.m_scale, 2.0f * p.m_scale);
    }
    const uint32_t colour = rgb + static_cast<uint32_t>(TruncateToInt(255.0f * p.m_alpha));
    // This one colour gets an extra copy at half size, drawn first and so beneath the full one.
    if (p.m_frame == 0x00FF0000)
        d.Cell(d.S(), 4, 6, scale * 0.5f, colour, 0.0f);
    d.Cell(d.S(), 4, 6, scale, colour, 0.0f);
}

// Rows that pick their cell, colour or sheet from a state in m_frame, a variant, an item or what
// an avatar holds. What m_param means depends on the type: an item id for 233, an avatar's net id
// for 139, 140 and 192.
bool LegacyDrawChosenRow(const LegacyPainter& d, Particle& p)
{
    const auto S = d.S();
    IParticleWorld& world = d.m_manager.GetWorld();
    switch (p.m_type) {
    case 30:
    case 264: {
        // m_frame is a flag: 0 while flying, otherwise landed. In flight the sprite has its full
        // size and is turned back by 90 degrees; after landing it uses another cell, m_angle as it
        // is and m_alpha as its size.
        const bool landed = p.m_frame != 0;
        const LegacySheet sheet = p.m_type == 30 ? S : d.P(2);
        const int32_t cellX = p.m_type == 30 ? (landed ? 1 : 3) : (landed ? 10 : 9);
        const int32_t cellY = p.m_type == 30 ? (landed ? 1 : 2) : 7;
        d.Cell(sheet, cellX, cellY, LegacyUni(landed ? p.m_alpha : 1.0f), kLegacyWhite,
               landed ? p.m_angle : p.m_angle - 90.0f);
        return true;
    }
    case 51: {
        // Gives 0, 1 or 2 for scales from 0 up: 0.5 gives 2, while 0.8 makes 3.2, which is out of
        // range and falls back to 1. The result is one of three neighbouring cells, from column 3
        // or, in flight, from column 6.
        const int32_t k = 4.0f * p.m_scale < 3.0f ? TruncateToInt(4.0f * p.m_scale) : 1;
        const bool flying = p.m_frame != 0;
        d.Cell(S, flying ? 6 + k : 3 + k, flying ? 8 : 3, LegacyUni(p.m_alpha), kLegacyWhite, p.m_angle);
        return true;
    }
    case 83: {
        const bool riding = p.m_frame > 0;
        // Frame 2 sits 10 units to the right and is mirrored, while other positive frames sit 10
        // to the left. Frame 0 is drawn at the particle itself with the other cell.
        const CL_Vec2<float> pos = riding ? CL_Vec2<float>{p.m_frame == 2 ? p.m_x + 10.0f : p.m_x - 10.0f, p.m_y - 4.0f}
                                          : CL_Vec2<float>{p.m_x, p.m_y};
        d.Cell(S, p.m_frame != 0 ? 13 : 14, 4, LegacyUni(p.m_scale), LegacyW(p.m_alpha), 0.0f, LegacyBlend::kRest,
               LegacySprite().At(pos).FlipX(p.m_frame == 2));
        return true;
    }
    case 160: d.Cell(S, 6, 9, LegacyUni(1.0f), 0x00FF00FF, p.m_angle); return true;
    case 161: d.Cell(S, 6, 9, LegacyUni(1.0f), 0x969696FF, p.m_angle); return true;
    case 310:
    case 311:
    case 312:
    case 313:
        // Row 3 of sheet 4 holds four colour sets of three cells each. The stretched sprites of
        // 310 to 313 are at columns 1, 4, 7 and 10, those of 314 to 317 at 0, 3, 6 and 9, and
        // those of 318 to 321 at 2, 5, 8 and 11. The step of 3 keeps a set together, so these
        // groups must change as one.
        d.Cell(d.P(4), 1 + 3 * (p.m_type - 310), 3, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()));
        return true;
    case 314:
    case 315:
    case 316:
    case 317:
        d.Cell(d.P(4), 3 * (p.m_type - 314), 3, LegacyUni(p.m_alpha), LegacyW(std::min(1.0f, p.m_scale)), p.m_angle,
               LegacyBlend::kAdd);
        return true;
    case 318:
    case 319:
    case 320:
    case 321:
        d.Cell(d.P(4), 2 + 3 * (p.m_type - 318), 3, LegacyUni(p.m_alpha),
               LegacyW(std::clamp(0.5f * (2.5f - p.m_life), 0.0f, 1.0f)), 0.0f, LegacyBlend::kAdd,
               LegacySprite().FlipX(true));
        return true;
    case 322: {
        const float a = std::clamp(0.5f * p.m_life, 0.0f, 1.0f);
        // m_scale is a palette index here, compared exactly; a value other than 0, 1, 2 or 3 gives
        // white. The size is fixed at 0.8.
        const uint32_t colour = p.m_scale == 0.0f   ? LegacyC(0x2B1E89, a)
                                : p.m_scale == 1.0f ? LegacyC(0x5D850F, a)
                                : p.m_scale == 2.0f ? LegacyC(0x8C1C44, a)
                                : p.m_scale == 3.0f ? LegacyC(0x0238B8, a)
                                                    : LegacyW(a);
        d.Cell(d.P(4), 12, 3, LegacyUni(0.8f), colour, 0.0f, LegacyBlend::kAdd, LegacySprite().FlipX(true));
        return true;
    }
    case 370:
    case 371: d.Cell(S, 10 + p.m_frame, 1, LegacyUni(p.m_scale), LegacyVariantColour(p), p.m_angle); return true;
    case 382: {
        const LegacySheet sheet = d.P(4);
        d.Cell(sheet, 13, 15, LegacyUni(p.m_scale), LegacyHighlightColour(p.m_variant, kLegacyWhite), p.m_angle);
        LegacyPainter::SetMode(sheet.sheet, 2);
        return true;
    }
    case 383: {
        const LegacySheet sheet = d.P(4);
        // Ends before the random cell is drawn, so a missing sheet leaves the sequence untouched.
        if (!sheet.sheet)
            return true;
        d.Cell(sheet, RandomRangeInt(13, 15), 15, LegacyUni(1.0f), LegacyHighlightColour(p.m_variant, kLegacyWhite),
               0.0f, LegacyBlend::kNormal,
               LegacySprite().FlipX(true));
        return true;
    }
    case 114: LegacyDrawConfetti(d, p); return true;
    case 233: {
        uint32_t first = 0;
        uint32_t second = 0;
        // The integer division turns an id into the odd number of its pair: 4 and 5 both ask for
        // the colours of 5. An m_param of 0 means no item and skips the lookup.
        const bool found = p.m_param != 0 && world.GetItemColors(p.m_param / 2 * 2 + 1, first, second);
        // The low byte of the item's colour is cleared first so that the alpha made from the life
        // replaces it instead of adding to it.
        const uint32_t colour = found ? (first & 0xFFFFFF00u) + static_cast<uint32_t>(TruncateToInt(255.0f * p.m_life))
                                      : LegacyW(p.m_life);
        d.Cell(S, 15, 11, LegacyUni(p.m_life), colour, p.m_angle);
        return true;
    }
    case 259:
        // Mixes a rainbow colour with white that carries m_alpha as its opacity, so the fade comes
        // in through the second colour.
        d.Cell(S, 13, 2, LegacyUni(p.m_scale), CombineColors(ComputeRainbowColor(400), LegacyW(p.m_alpha), 1.0f),
               p.m_angle, LegacyBlend::kAdd);
        return true;
    case 274:
    case 275: {
        const LegacySheet sheet = d.P(2);
        if (!sheet.sheet)
            return true;
        // Item 8006 is drawn in normal mode, the others additively. For type 275 it is also
        // limited to 0.7 of the opacity.
        const bool plain = p.m_frame == 8006;
        const int32_t cellX = LegacyItemColumn(p.m_frame);
        if (p.m_type == 274) {
            d.Cell(sheet, cellX, 14, LegacyUni(p.m_scale * p.m_alpha), LegacyPinkFlicker(p), 0.0f,
                   plain ? LegacyBlend::kNormal : LegacyBlend::kAdd,
                   LegacySprite().FlipX(p.m_angle > 0.5f));
        } else {
            d.Cell(sheet, cellX, 14, LegacyUni(p.m_scale), plain ? LegacyW(0.7f * p.m_alpha) : LegacyW(p.m_alpha),
                   p.m_angle,
                   plain ? LegacyBlend::kNormal : LegacyBlend::kAdd);
        }
        return true;
    }
    case 282: {
        // m_scale picks one of three looks and isn't a size: 0 is the growing cloud, 1 and other
        // values are two small fixed sprites from the shared sheet.
        const float scale = p.m_scale;
        if (scale == 0.0f) {
            const LegacySheet sheet = d.P(2);
            if (!sheet.sheet)
                return true;
            // Counts up from 0 while life runs down from 1.75. At a life of 0.75 the age is 1,
            // which gives a size of 1.1 and an alpha of trunc(34.28) = 34. The mask below keeps
            // the alpha in its own byte.
            const float age = 1.75f - p.m_life;
            const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(p.m_life * 80.0f / 1.75f)) & 0xFFu;
            const int32_t cellX = 12 + RandomInt(3);
            d.Cell(sheet, cellX, 14, LegacyUni(age * 0.6f + 0.5f), 0xFFFFFF00u + alpha, p.m_angle, LegacyBlend::kAdd);
        } else {
            d.Cell(S, scale == 1.0f ? 8 : 15, scale == 1.0f ? 13 : 3, LegacyUni(0.1f), 0xFFFFFF64, p.m_angle);
        }
        return true;
    }
    case 298: {
        const LegacySheet sheet = d.P(4);
        if (!sheet.sheet)
            return true;
        const bool flip = RandomInt(2) == 0;
        d.Cell(sheet, 1, 0, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipY(flip));
        return true;
    }
    case 139: {
        // The held item is read at each draw, so a beam already in the air changes its look when
        // the avatar switches items.
        const int32_t hand = world.GetHandItem(p.m_param);
        const bool special = hand == 5276 || hand == 8944;
        const bool flipX = LegacyCoin();
        const bool flipY = LegacyCoin();
        d.Cell(S, special ? 7 : 10, special ? 14 : 7, {p.m_scale, 1.0f}, LegacyW(p.m_alpha), p.m_angle,
               LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipX(flipX).FlipY(flipY));
        return true;
    }
    case 140: {
        // Reacts to 5276 alone; item 8944 changes the beam of type 139 but not this one.
        const bool special = world.GetHandItem(p.m_param) == 5276;
        d.Cell(S, special ? 8 : 11, special ? 14 : 7, LegacyUni(0.5f * std::min(1.0f, p.m_scale)), kLegacyWhite,
               p.m_angle,
               LegacyBlend::kAdd);
        return true;
    }
    case 192: {
        const bool tinted = world.GetHandItem(p.m_param) == 6086;
        // Two cells and two flips make eight different pictures: frames 2 to 5 use the second
        // cell, even frames are mirrored in x and frames below 4 in y. Altering one of the three
        // tests would make some frames look the same.
        const int32_t step = p.m_frame >= 2 && p.m_frame <= 5 ? 1 : 0;
        d.Cell(S, 7 + step, 10, {p.m_scale, 1.0f}, tinted ? LegacyC(0x40FFC8, p.m_alpha) : LegacyW(p.m_alpha),
               p.m_angle, LegacyBlend::kAdd,
               LegacySprite().At(d.Orbit()).FlipX(p.m_frame % 2 == 0).FlipY(p.m_frame < 4));
        return true;
    }
    case 353: {
        const LegacySheet sheet = d.P(4);
        // The sprite goes down first and the additive glow on top of it. Without sheet 4 the glow
        // is still drawn. The glow takes its size from m_alpha, which is the sprite's opacity.
        if (sheet.sheet)
            d.Cell(sheet, p.m_frame, 10, LegacyUni(p.m_scale), LegacyW(p.m_alpha), p.m_angle);
        d.Cell(S, 10, 0, LegacyUni(p.m_alpha), LegacyW(2.0f * p.m_life), p.m_angle, LegacyBlend::kAdd);
        return true;
    }
    default: return false;
    }
}

// The beams and avatar copies of the ids that draw for an avatar.
bool LegacyDrawAvatarBoundRow(const LegacyPainter& d, Particle& p)
{
    // In these rows m_param is an avatar's net id, and the avatar is looked up at each draw
    // because it may have left. The beams 226 and 329 carry on with default looks when it is gone,
    // while the hand line, the shadows, the copies and the pet draw nothing.
    ParticleManager& manager = d.m_manager;
    IParticleWorld& world = manager.GetWorld();
    switch (p.m_type) {
    case 226: {
        ParticleAvatarView avatar;
        const bool found = world.FindAvatar(p.m_param, avatar);
        LegacySheet sheet = d.S();
        int32_t firstCell = 11;
        int32_t row = 11;
        CL_Vec2<int32_t> cap{13, 11};
        LegacyBlend blend = LegacyBlend::kRest;
        // The held item comes before the avatar's state, and both need the avatar to be found. If
        // neither applies, the defaults above stay in use.
        if (found && world.GetHandItem(p.m_param) == 6026) {
            sheet = d.P(2);
            if (!sheet.sheet)
                return true;
            firstCell = 6;
            row = 0;
            cap = {6, 13};
            blend = LegacyBlend::kAdd;
        } else if (found && avatar.stateValue >= 5162 && avatar.stateValue <= 5178) {
            firstCell = 4;
            row = 13;
            cap = {6, 13};
        }
        // Shows the first cell for 7 draws and the second for 8. The counter moves on once per
        // draw, so the speed of the animation follows how often the particle is drawn.
        const int32_t k = p.m_frame % 15;
        d.Cell(sheet, k < 7 ? firstCell : firstCell + 1, row, {p.m_alpha, 1.0f}, kLegacyWhite, p.m_angle, blend,
               LegacySprite().Anchor(kLegacyAnchorLeftCentre));
        // Needed even though Cell restores the mode after an additive draw: with kRest it wouldn't
        // touch the sheet at all.
        LegacyPainter::SetMode(sheet.sheet, 2);
        ++p.m_frame;
        // In the last 0.05 of life a cap is drawn at the far end. The beam is m_alpha cells of 32
        // units long, so at angle 0 an m_alpha of 3 puts the cap 96 units to the right.
        if (p.m_life < 0.05f) {
            const float a = p.m_angle * kLegacyDrawDegToRad;
            const CL_Vec2<float> end{p.m_x + std::cos(a) * p.m_alpha * 32.0f, p.m_y + std::sin(a) * p.m_alpha * 32.0f};
            d.Cell({manager.GetSurface(), false}, cap.x, cap.y, LegacyUni(1.0f), kLegacyWhite, 0.0f, LegacyBlend::kRest,
                   LegacySprite().At(end));
        }
        return true;
    }
    case 329: {
        const LegacySheet sheet = d.P(4);
        if (!sheet.sheet)
            return true;
        ParticleAvatarView avatar;
        // Stays false when the avatar is gone, as the && doesn't read a view that wasn't filled.
        const bool flip = world.FindAvatar(p.m_param, avatar) && avatar.facing != 0;
        d.Cell(sheet, 4, 4, {p.m_alpha, 1.0f}, kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().Anchor(kLegacyAnchorLeftCentre));
        const float a = p.m_angle * kLegacyDrawDegToRad;
        // The beam's far end. The head has the same left anchor and rotation as the shaft, so it
        // carries on where the shaft stops.
        const CL_Vec2<float> head{p.m_x + std::cos(a) * p.m_alpha * 32.0f, p.m_y + std::sin(a) * p.m_alpha * 32.0f};
        d.Cell(sheet, 5, 4, LegacyUni(1.0f), kLegacyWhite, p.m_angle, LegacyBlend::kRest,
               LegacySprite().At(head).Anchor(kLegacyAnchorLeftCentre).FlipY(flip));
        ++p.m_frame;
        return true;
    }
    case 207: {
        ParticleAvatarView avatar;
        if (!world.FindAvatar(p.m_param, avatar))
            return true;
        // Without a drawer just the line is left out; the item sprite below is still drawn.
        if (IParticleAvatarDrawer* drawer = manager.GetAvatarDrawer())
            drawer->DrawHandLine(p.m_param, {p.m_x, p.m_y});
        // Switches between columns 1 and 2 every 100 ticks.
        const int32_t cellX = 1 + static_cast<int32_t>((LegacyTickOf(manager) / 100u) % 2u);
        d.Cell(d.Item(4278), cellX, 2, LegacyUni(1.0f), kLegacyWhite, 0.0f);
        return true;
    }
    case 302: {
        ParticleAvatarView avatar;
        if (p.m_scale <= 0.0f || !world.FindAvatar(p.m_param, avatar))
            return true;
        // Half the avatar's silhouette byte is the strength of the shadow. Below 1 it would be cut
        // to 0, so the row ends here, before it starts an emitter.
        const float s = static_cast<float>(avatar.silhouetteByte) * 0.5f;
        if (s < 1.0f)
            return true;
        // Drawing has a side effect here. Once life is below 0.9 the frame counter runs from 0 to
        // 19, and an emitter is started at frames 0 and 10, so twice per particle. The counter
        // must be raised after the test, or frame 0 would be missed.
        if (p.m_life < 0.9f && p.m_frame < 19) {
            if (p.m_frame % 10 == 0)
                manager.StartEmitter(255, {p.m_x, p.m_y - 16.0f}, 0.0f, false);
            ++p.m_frame;
        }
        // The override word has nothing but its low byte set, which makes the copy a black, partly
        // transparent shadow.
        if (IParticleAvatarDrawer* drawer = manager.GetAvatarDrawer()) {
            drawer->RenderAvatarAt(p.m_param, {p.m_x, p.m_y}, {-4.0f, 4.0f},
                                   static_cast<uint32_t>(TruncateToInt(std::min(128.0f, s))), {1.0f, 1.0f}, 0,
                                   false);
        }
        return true;
    }
    case 111:
    case 234:
    case 267:
    case 127: {
        ParticleAvatarView avatar;
        // Covers the four types in this case: an m_scale of 0 or less hides them, as does an
        // avatar that has left.
        if (p.m_scale <= 0.0f || !world.FindAvatar(p.m_param, avatar))
            return true;
        IParticleAvatarDrawer* drawer = manager.GetAvatarDrawer();
        if (!drawer)
            return true;
        const float b = static_cast<float>(avatar.silhouetteByte);
        if (p.m_type == 127) {
            drawer->DrawPetAt(p.m_param, {p.m_x, p.m_y}, p.m_scale);
        } else if (p.m_type == 267) {
            const uint32_t shadow = static_cast<uint32_t>(TruncateToInt(b / 255.0f * 128.0f));
            // The shadow is drawn before the avatar so that the avatar covers it. The second call
            // passes 0 as the colour, which leaves the avatar its own colours.
            drawer->RenderAvatarAt(p.m_param, {p.m_x + 16.0f, p.m_y + 32.0f}, {-4.0f, 4.0f}, shadow,
                                   LegacyUni(p.m_scale), 0, false);
            drawer->RenderAvatarAt(p.m_param, {p.m_x + 16.0f, p.m_y + 32.0f}, {0.0f, 0.0f}, 0, LegacyUni(p.m_scale), 0,
                                   false);
        } else if (p.m_type == 111) {
            const float s = b * 0.5f;
            // The test keeps the override from being cut to 0, which would draw the avatar in its
            // own colours instead of as a shadow. Unlike the other copies, this one asks for the
            // recorded hand positions to be kept.
            if (s >= 1.0f) {
                drawer->RenderAvatarAt(p.m_param, {p.m_x, p.m_y + 32.0f}, {-4.0f, 4.0f},
                                       static_cast<uint32_t>(TruncateToInt(std::min(128.0f, s))),
                                       LegacyUni(p.m_scale), 2, true);
            }
        } else {
            // m_alpha carries a colour as a number. Adding 255 makes it opaque, which needs its
            // low byte to be empty.
            drawer->RenderAvatarAt(p.m_param, {p.m_x, p.m_y}, {0.0f, 0.0f},
                                   static_cast<uint32_t>(TruncateToInt(p.m_alpha)) + 255u, {1.0f, 1.0f}, 4, false);
        }
        return true;
    }
    default: return false;
    }
}

// A number drawn as text in screen space, centred on the particle: a shadow pass, then the face.
// The random colour and jitter of id 173 are drawn even without a font, so the random sequence does
// not depend on whether text can be shown.
void LegacyDrawNumber(const LegacyPainter& d, const Particle& p)
{
    const bool tablet = IsTabletSize();
    const bool label = p.m_type == 181;
    const uint32_t fontIndex = p.m_type == 173 || label ? 1 : 0;
    char digits[16];
    // The fraction is cut off, so 12.9 shows as 12, or as +12 for type 172. Type 181 takes its
    // number from m_angle because m_scale is its opacity. The buffer has room for the sign, the
    // longest 32-bit number and the terminator.
    std::snprintf(digits, sizeof digits, "%s%d", p.m_type == 172 ? "+" : "",
                  TruncateToInt(label ? p.m_angle : p.m_scale));
    const std::string text = digits;
    float lines = tablet ? 46.0f : 24.0f;
    if (p.m_type == 173)
        lines /= 2.0f;
    if (label)
        lines = tablet ? 16.0f : 8.0f;
    // The text size is set by how many lines would fit the screen's height, not by the camera
    // zoom, so the number stays readable at any zoom.
    const float base = ClampFontScaleToLinesPerScreenHeight(fontIndex, 1.0f, lines);
    // Swells and shrinks again around a life of 1: the factor is 2 there and 1 at a life of 2 or
    // 0. Type 181 is sized by m_alpha instead.
    const float scale = label ? base * p.m_alpha : base * (2.0f - std::fabs(p.m_life - 1.0f));
    CL_Vec2<float> shadowOffset{2.0f, 2.0f};
    uint32_t shadowColour = 0x00000096;
    // m_frame is a colour with an empty low byte, and adding 255 makes it opaque.
    uint32_t faceColour = static_cast<uint32_t>(p.m_frame) + 255u;
    if (p.m_type == 173) {
        const uint32_t red = static_cast<uint32_t>(RandomInt(256));
        const uint32_t green = static_cast<uint32_t>(RandomInt(256));
        const uint32_t blue = static_cast<uint32_t>(RandomInt(256));
        shadowColour = (red << 24) + (green << 16) + (blue << 8) + 255u;
        // The y offset is drawn before x. Swapping the two lines would change which random value
        // goes where.
        shadowOffset.y = RandomRangeFloat(-2.0f, 2.0f);
        shadowOffset.x = RandomRangeFloat(-2.0f, 2.0f);
    } else if (label) {
        shadowColour = static_cast<uint32_t>(TruncateToInt(128.0f * p.m_scale));
        faceColour = LegacyC(0xFF00FF, p.m_scale);
    }
    BaseApp* app = GetBaseApp();
    HXFont* font = app ? app->GetFont(static_cast<int>(fontIndex)) : nullptr;
    if (!font || !font->IsLoaded())
        return;
    // The size is measured at the final scale, so the text stays centred on the particle while it
    // swells.
    const CL_Vec2<float> size = font->MeasureText(text, scale);
    const CL_Vec2<float> screen = d.m_manager.GetWorld().WorldToScreen({p.m_x, p.m_y});
    const CL_Vec2<float> at{screen.x - size.x / 2.0f, screen.y - size.y / 2.0f};
    font->DrawScaled(at.x + shadowOffset.x, at.y + shadowOffset.y, text, scale, shadowColour);
    font->DrawScaled(at.x, at.y, text, scale, faceColour);
}

// Rows that need an icon sheet of their own or text. Icon sheets are requested from the world at
// each draw.
bool LegacyDrawIconRow(const LegacyPainter& d, Particle& p)
{
    IParticleWorld& world = d.m_manager.GetWorld();
    switch (p.m_type) {
    case 69: {
        SurfaceAnim* icons = world.GetIconSheet("interface/flags/game_icons.hxtex", 16, 16, true);
        // Reports the missing sheet by name, unlike type 244 below, where the `required` flag
        // makes Cell skip the draw silently.
        if (!icons) {
            d.m_manager.ReportMissingSheet("interface/flags/game_icons.hxtex", "Error loading team icons");
            return true;
        }
        // m_scale is the icon's column, cut to a whole number, and m_alpha its size. The icon
        // fades over the last 0.5 of life.
        d.Cell({icons, true}, TruncateToInt(p.m_scale), 0, LegacyUni(p.m_alpha),
               LegacyW(std::min(1.0f, 2.0f * p.m_life)), 0.0f);
        return true;
    }
    case 244: {
        SurfaceAnim* icons = world.GetIconSheet("game/player_handitem5_icon.hxtex", 8, 8, false);
        d.Cell({icons, true}, 3, 6, LegacyUni(1.0f), LegacyW(p.m_scale), p.m_angle, LegacyBlend::kRest,
               LegacySprite().FlipY(p.m_vx < 0.0f));
        return true;
    }
    case 171:
    case 172:
    case 173:
    case 181: LegacyDrawNumber(d, p); return true;
    default: return false;
    }
}

}  // namespace

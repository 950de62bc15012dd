// The jointed tile figure; see JointedFigure.h.
#include "world/JointedFigure.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "world/WorldClock.h"
#include "world/WorldSheetFiles.h"

#include <algorithm>
#include <cmath>

namespace {

// Poses and draws a tree of sprite parts from the clock. DrawJointedFigure builds the template,
// scales its offsets by the switch progress, adds the sway to its angles and then draws from the
// root down, each parent's posed angle placing the anchors of its children. Both posing passes
// change the tree in place, so each runs once per built figure and before the drawing. The sway
// follows the game tick, while the cell shown follows the system tick.
constexpr uint32_t kFigureFrameMs = 200;

// The sway in degrees a part of `kind` adds.
float FigureSway(uint8_t kind, float phase, uint32_t gameTick)
{
    const auto tick = static_cast<float>(gameTick);
    const auto period = static_cast<int32_t>(Lerp(800.0f, 1000.0f, phase));
    // The phase shifts the clock as well as the period: at phase 0.5 the period is 900 ms, so tick
    // 2000 gives f = 2225, n = 2 and within = 425 / 900, about 0.47.
    const auto f = static_cast<int32_t>(tick + static_cast<float>(period) * 0.5f * phase);
    const int32_t n = f / period;
    const float within = static_cast<float>(f - n * period) / static_cast<float>(period);
    const float before = static_cast<float>(n - 1) + phase;
    const float now = static_cast<float>(n) + phase;
    // The `now` noise of one period is the `before` noise of the next, so the blend by `within`
    // does not jump when n steps up.
    const float m = PositionNoise({before, before});
    const float o = PositionNoise({now, now});
    const int32_t q = (kind == 3 || kind == 5) ? 1000 : 4 * period;
    const float v = SinPulse(static_cast<uint32_t>(q), static_cast<uint32_t>(static_cast<int32_t>(
                                                           tick + static_cast<float>(q) * 0.5f * phase)));
    // Kinds 4 and 6, the outer limb parts, add no sway of their own; they still move because their
    // anchors turn with the inner parts.
    switch (kind) {
    case 0: return 30.0f * v;
    case 1: return Lerp(Lerp(-80.0f, 80.0f, m), Lerp(-80.0f, 80.0f, o), within) * v;
    case 2: return Lerp(Lerp(-5.0f, 5.0f, m + 2.0f), Lerp(-5.0f, 5.0f, o + 2.0f), within) * v;
    case 3: case 5: return 20.0f * v;
    default: return 0.0f;
    }
}

FigurePart MakeFigurePart(uint8_t kind, std::vector<CL_Vec2<int32_t>> cells, CL_Vec2<float> offset, float angle,
                          std::vector<FigurePart> children)
{
    FigurePart part;
    part.kind = kind;
    part.cells = std::move(cells);
    part.offset = offset;
    part.angle = angle;
    part.children = std::move(children);
    return part;
}

}  // namespace

// Scales the offsets already there, so a second call would compound. With 250 of 1000 ms elapsed,
// the trunk's (0, -24) becomes (0, -6) while on and (0, -18) while off. Angles are left alone.
void FigurePart::BlendOffset(bool on, int32_t elapsed, int32_t duration)
{
    // A duration of 0 counts as finished, and the clamp holds the end pose once `elapsed` passes
    // `duration`.
    const float t = std::clamp(duration != 0 ? static_cast<float>(elapsed) / static_cast<float>(duration) : 1.0f,
                               0.0f, 1.0f);
    offset = offset * (on ? t : 1.0f - t);
    for (FigurePart& child : children)
        child.BlendOffset(on, elapsed, duration);
}

void FigurePart::AddSway(float phase, uint32_t gameTick)
{
    angle += FigureSway(kind, phase, gameTick);
    for (FigurePart& child : children)
        child.AddSway(phase, gameTick);
}

FigurePart BuildFigureTemplate()
{
    FigurePart leftLimb = MakeFigurePart(5, {{6, 7}}, {-6.0f, -20.0f}, -40.0f,
                                         {MakeFigurePart(6, {{7, 7}}, {0.0f, -12.0f}, -30.0f, {})});
    FigurePart rightLimb = MakeFigurePart(3, {{6, 7}}, {6.0f, -20.0f}, 40.0f,
                                          {MakeFigurePart(4, {{7, 7}}, {0.0f, -12.0f}, 30.0f, {})});
    FigurePart head = MakeFigurePart(2, {{5, 7}, {5, 8}}, {0.0f, -24.0f}, 0.0f, {});
    FigurePart trunk = MakeFigurePart(1, {{4, 7}}, {0.0f, -24.0f}, 0.0f, {head, leftLimb, rightLimb});
    return MakeFigurePart(0, {{3, 7}}, {0.0f, 0.0f}, 0.0f, {trunk});
}

CL_Vec2<float> RotatePartOffset(CL_Vec2<float> anchor, CL_Vec2<float> offset, CL_Vec2<float> zoom, float radians)
{
    const float x = offset.x * zoom.x;
    const float y = offset.y * zoom.y;
    return {anchor.x + x * std::cos(radians) - y * std::sin(radians),
            anchor.y + x * std::sin(radians) + y * std::cos(radians)};
}

void DrawFigurePart(CL_Vec2<float> anchor, uint32_t color, const FigurePart& part, CL_Vec2<float> zoom,
                    uint32_t systemTick)
{
    SurfaceAnim* sheet = LoadWorldSheet("game/particles7.hxtex");
    // Without a sheet or cells the part is left out but its children are still drawn. The check
    // also keeps `count` above 0 for the modulo.
    if (sheet && !part.cells.empty()) {
        const auto count = static_cast<uint32_t>(part.cells.size());
        const CL_Vec2<int32_t> cell = part.cells[(systemTick / kFigureFrameMs) % count];
        sheet->BlitScaledAnim(anchor.x, anchor.y, cell.x, cell.y, zoom, kAlignBottomCenter, color, part.angle, anchor,
                              false, false, &g_globalBatcher);
    }
    // Only this part's own angle turns the child anchors; angles do not add up down the tree. At
    // -40 degrees an inner limb puts its child's (0, -12) at about (-7.7, -9.2).
    const float radians = part.angle * 3.14159265f / 180.0f;
    for (const FigurePart& child : part.children)
        DrawFigurePart(RotatePartOffset(anchor, child.offset, zoom, radians), color, child, zoom, systemTick);
}

void DrawJointedFigure(CL_Vec2<float> anchor, uint32_t color, bool on, int32_t elapsed, int32_t duration, float phase,
                       CL_Vec2<float> zoom)
{
    FigurePart figure = BuildFigureTemplate();
    figure.BlendOffset(on, elapsed, duration);
    figure.AddSway(phase, GetWorldTick());
    DrawFigurePart(anchor, color, figure, zoom, GetWorldSystemTick());
}

// A moving item's course, its bounds and its drawing.
#include "world/TileBoundEffect.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemPredicates.h"
#include "source/items/ItemsAccess.h"
#include "world/Tile.h"
#include "world/TileOccupant.h"
#include "world/WorldCamera.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int32_t kEffectAreaBackground = 3004;
constexpr int32_t kSinkerVisualType = 32;
constexpr int32_t kTwoFrameVisualType = 4;

struct PerfectWeightRow {
    int32_t item;
    int32_t weight;
};

constexpr PerfectWeightRow kPerfectWeights[] = {
    {3000, 15},   {3026, 30},   {3030, 50},   {3032, 90},   {3034, 120}, {3036, 160}, {3038, 70},
    {3222, 120},  {3224, 150},  {3226, 180},  {3434, 150},  {3436, 150}, {3438, 150}, {3440, 150},
    {3450, 150},  {3452, 100},  {3456, 100},  {3458, 50},   {3544, 150}, {3550, 150}, {3620, 150},
    {3746, 150},  {3814, 160},  {3820, 150},  {5100, 150},  {5450, 50},  {5538, 160}, {5542, 60},
    {5548, 60},   {5552, 120},  {5574, 190},  {5580, 190},  {10264, 150},
};

// (250 - w) / 50: heavier items move slower, and one of 250 not at all. Worked out in floats, as
// the weight comes from the server and may lie anywhere in its range.
float SpeedFactor(int32_t weight) { return (250.0f - static_cast<float>(weight)) / 50.0f; }

// The occupant of a producer tile's extra, when the tile has one.
std::optional<TileOccupant> OccupantOf(const Tile& tile)
{
    return tile.m_extra ? GetTileOccupant(*tile.m_extra) : std::nullopt;
}

bool IsEffectAreaTile(const Tile* tile)
{
    return tile && (tile->m_background == kEffectAreaBackground || HasTileBoundEffect(tile->GetVisibleForeground()));
}

}  // namespace

int32_t GetPerfectWeight(int32_t itemId)
{
    for (const PerfectWeightRow& row : kPerfectWeights) {
        if (row.item == itemId)
            return row.weight;
    }
    return 200;
}

float GetTileBoundEffectScale(int32_t weight)
{
    const float w = static_cast<float>(weight);
    return weight < 50 ? w / 50.0f + 0.1f : (w - 50.0f) / 150.0f + 1.1f;
}

void TileBoundEffect::Reset(const WorldTileMap& map)
{
    if (!active)
        return;
    x = home.x;
    y = home.y;
    angle = 0.0f;
    // At least a weight of 0's size: the weight comes from the server, and a size below zero gives
    // a box that meets no tile, so nothing would hold the record in its area.
    scale = std::clamp(GetTileBoundEffectScale(weight), GetTileBoundEffectScale(0), 2.0f);
    vx = RandomRangeFloat(-30.0f, 30.0f) * SpeedFactor(weight);
    vy = sinker ? 0.0f : RandomRangeFloat(-10.0f, 10.0f) * SpeedFactor(weight);
    timer = RandomRangeFloat(0.0f, 4.0f) * static_cast<float>(weight) / 20.0f;
    // Each record starts somewhere along its own path.
    for (int i = 0; i < 100; ++i)
        Step(map, 0.1f);
}

bool TileBoundEffect::CanMoveBy(const WorldTileMap& map, float dx, float dy) const
{
    const float left = x + dx - 16.0f * scale;
    const float right = left + 32.0f * scale;
    const float top = sinker ? y + dy - 8.0f * scale : y + dy - 16.0f * scale;
    const float bottom = top + (sinker ? 24.0f * scale + 2.0f : 32.0f * scale);
    const int32_t firstColumn = static_cast<int32_t>(left / 32.0f);
    const int32_t lastColumn = static_cast<int32_t>(right / 32.0f);
    const int32_t firstRow = static_cast<int32_t>(top / 32.0f);
    const int32_t lastRow = static_cast<int32_t>(bottom / 32.0f);
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            if (!IsEffectAreaTile(map.GetTile(column, row)))
                return false;
        }
    }
    return true;
}

void TileBoundEffect::Step(const WorldTileMap& map, float dt)
{
    const Tile* tile = map.GetTile(tileX, tileY);
    if (!active || !tile)
        return;
    const float speed = SpeedFactor(weight);
    const float w = static_cast<float>(weight);
    timer -= dt;
    const std::optional<TileOccupant> occupant = OccupantOf(*tile);
    if (occupant && occupant->secondState != 0) {
        // It rises to the top of its area and stays there.
        sinker = false;
        const float target = RandomRangeFloat(-10.0f, 0.0f) * speed;
        // The climb is checked at the speed it is made with, or a faster one would pass the top.
        const float climb = vy - (vy - target) * 0.05f;
        if (CanMoveBy(map, 0.0f, dt * climb)) {
            vy = climb;
            y += vy * dt;
        } else {
            // The course a blocked record would turn to; drawn so the random sequence stays the same.
            RandomRangeFloat(0.0f, 10.0f);
        }
        return;
    }
    if (timer <= 0.0f) {
        timer += RandomRangeFloat(0.0f, 3.0f) * (w + 50.0f) / 50.0f;
        vx = RandomRangeFloat(-30.0f, 30.0f) * speed;
        if (sinker && RandomInt(100) < 50)
            vy = RandomRangeFloat(-10.0f, 0.0f) * w / 50.0f;
        else if (!sinker)
            vy = RandomRangeFloat(-10.0f, 10.0f) * speed;
    }
    if (CanMoveBy(map, dt * vx, 0.0f)) {
        x += dt * vx;
    } else {
        const float turned = RandomRangeFloat(0.0f, 30.0f) * speed;
        vx = vx > 0.0f ? -turned : turned;
    }
    if (sinker) {
        vy += 8.0f * dt;
        if (CanMoveBy(map, 0.0f, vy * dt))
            y += dt * vy;
        else if (vy > 0.0f)
            vy = 0.0f;
    } else if (CanMoveBy(map, 0.0f, dt * vy)) {
        y += dt * vy;
    } else {
        const float turned = RandomRangeFloat(0.0f, 10.0f) * speed;
        vy = vy > 0.0f ? -turned : turned;
    }
    const float heading = sinker ? 0.0f : (vy < 0.0f ? vy + 360.0f : vy);
    TurnAngleTowards(&angle, heading, std::sqrt(vx * vx + vy * vy) * dt);
}

void TileBoundEffect::Draw(WorldRenderer& renderer) const
{
    WorldTileMap* map = renderer.GetTileMap();
    SurfaceAnim* sheet = renderer.GetItemSurface(itemId);
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemId);
    Tile* tile = map ? map->GetTile(tileX, tileY) : nullptr;
    if (!active || !sheet || !item || !tile)
        return;
    const uint32_t periodX = static_cast<uint32_t>(std::max(0.0f, 30.0f - std::fabs(vx)) + 10.0f) * 100;
    const uint32_t periodY = static_cast<uint32_t>(std::max(0.0f, 30.0f - std::fabs(vy)) + 5.0f) * 100;
    const float pulseX = SinPulseSystem(periodX);
    const float pulseY = SinPulseSystem(periodY);
    const CL_Vec2<float> size{(pulseX * 0.03f + 1.0f) * scale, (pulseY * 0.03f + 1.0f) * scale};
    const bool twoFrames = item->visualEffect == kSinkerVisualType || item->visualEffect == kTwoFrameVisualType;
    int32_t toggle = 0;
    if (twoFrames) {
        const int32_t period = std::clamp(static_cast<int32_t>(160.0f - std::fabs(vx)) * 3, 20, 400);
        toggle = SinPulseSystem(static_cast<uint32_t>(period)) > 0.0f ? 1 : 0;
    }
    // A producer's occupant shows its state in the sheet's next cells: 1 something produced, 2 its
    // first flag, 3 full.
    int32_t state = 0;
    bool glow = false;
    if (tile->HasExtraOfType(kExtraProducer)) {
        // Called for its side effect: it brings the producer's timed states up to date.
        tile->m_extra->GetTreeAge();
        if (const std::optional<TileOccupant> occupant = GetTileOccupant(*tile->m_extra)) {
            state = occupant->secondState != 0 ? 3 : occupant->firstState != 0 ? 2 : occupant->stateValue != 0 ? 1 : 0;
            glow = occupant->glow != 0;
        }
    }
    const int32_t column = twoFrames ? 2 * state + toggle : state;
    const bool mirrored = vx < 0.0f;
    const float rotation = mirrored ? -angle : angle;
    WorldCamera& camera = *renderer.GetCamera();
    auto drawLayer = [&](CL_Vec2<float> layerScale, uint32_t color) {
        camera.DrawSurfaceFrame(sheet, item->textureX + column, item->textureY, {x, y}, layerScale, 1, color, rotation,
                                {0.0f, 0.0f}, mirrored, false, 0);
    };
    auto drawGlowLayer = [&](uint32_t color) {
        const int32_t ownBlend = sheet->GetBlendingMode();
        sheet->SetBlendingMode(Surface::kBlendAdditive);
        drawLayer(size * (1.0f + RandomRangeFloat(0.0f, 0.1f)), color);
        sheet->SetBlendingMode(ownBlend);
    };
    if (glow)
        drawGlowLayer(MakeColor(64, 255, 115, 128));
    if (weight >= GetPerfectWeight(itemId) && highlight)
        drawGlowLayer(MakeColor(255, 255, 0, 128));
    drawLayer(size, kColorWhite);
}

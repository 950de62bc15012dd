// The tile materials; see TileMaterials.h. Every texture repeats every 32 pixels both ways, so a
// wall of one material shows no seam where its tiles meet; only the rims mark the open sides.
#include "tools/gamedata/TileMaterials.h"

#include "source/world/BlobFrameTable.h"
#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PixelNoise.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr uint8_t kEdgeN = kNeighbourN;
constexpr uint8_t kEdgeE = kNeighbourE;
constexpr uint8_t kEdgeS = kNeighbourS;
constexpr uint8_t kEdgeW = kNeighbourW;
constexpr uint8_t kAllEdges = kEdgeN | kEdgeE | kEdgeS | kEdgeW;
constexpr uint8_t kCornerNE = kNeighbourNE;
constexpr uint8_t kCornerSE = kNeighbourSE;
constexpr uint8_t kCornerSW = kNeighbourSW;
constexpr uint8_t kCornerNW = kNeighbourNW;

// Sixteenths of a pixel across a tile.
constexpr int32_t kTileSub = kTileSide * 16;
// Outer corners (two open sides meeting) are rounded by this many sixteenths.
constexpr int32_t kCornerRadius = 64;
// The notch where the tile across a corner is missing: a quarter disc of this radius is cut away.
constexpr int32_t kNotchRadius = 24;
// Beyond this (sixteenths) from its corner no rim band reaches a pixel from a notch.
constexpr int32_t kNotchReach = kNotchRadius + 4 * 16;

Rgba ClampedColor(int32_t r, int32_t g, int32_t b, int32_t a = 255)
{
    const auto channel = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    return {channel(r), channel(g), channel(b), channel(a)};
}

// The colour brightened (positive) or darkened (negative) by `amount` on every channel.
Rgba Brighten(Rgba color, int32_t amount)
{
    return ClampedColor(color.r + amount, color.g + amount, color.b + amount, color.a);
}

int32_t Luma(Rgba color) { return (color.r * 299 + color.g * 587 + color.b * 114) / 1000; }

static_assert(static_cast<int32_t>(TileMaterial::BackWall) + 1 == kTileMaterialCount, "every material counted");

constexpr const char* kMaterialNames[kTileMaterialCount] = {
    "dirt", "rock", "sand", "brick", "wood planks", "ice", "metal", "glass", "lava", "cave wall", "back wall",
};

// The nearest of a jittered 3 x 3 grid of stone centres (repeating every tile) to a pixel's centre,
// and how far the second nearest is beyond it, in sixteenths.
struct StoneHit {
    uint32_t index;
    int32_t dx;
    int32_t dy;
    int32_t gap;
};

StoneHit NearestStone(uint32_t seed, int32_t x, int32_t y)
{
    constexpr int32_t kGrid = 3;
    constexpr int32_t kCell = kTileSub / kGrid;
    const int32_t px = x * 16 + 8;
    const int32_t py = y * 16 + 8;
    int64_t best = INT64_MAX;
    int64_t second = INT64_MAX;
    StoneHit hit{0, 0, 0, 0};
    for (int32_t gy = 0; gy < kGrid; ++gy) {
        for (int32_t gx = 0; gx < kGrid; ++gx) {
            const uint32_t index = static_cast<uint32_t>(gy * kGrid + gx);
            const uint32_t h = MixHash(seed, index, 77);
            const int32_t cx = gx * kCell + 28 + static_cast<int32_t>(h % 112);
            const int32_t cy = gy * kCell + 28 + static_cast<int32_t>((h >> 8) % 112);
            // The nearest copy of the centre in the tiles around (the pattern repeats every tile).
            const int64_t dx = WrapInto(px - cx + kTileSub / 2, kTileSub) - kTileSub / 2;
            const int64_t dy = WrapInto(py - cy + kTileSub / 2, kTileSub) - kTileSub / 2;
            // Stretched a little across, so stones lie flat.
            const int64_t d = dx * dx * 3 / 4 + dy * dy;
            if (d < best) {
                second = best;
                best = d;
                hit = {index, static_cast<int32_t>(dx), static_cast<int32_t>(dy), 0};
            } else if (d < second) {
                second = d;
            }
        }
    }
    hit.gap = static_cast<int32_t>(IntegerSqrt(second) - IntegerSqrt(best));
    return hit;
}

Rgba DirtTexel(uint32_t seed, int32_t x, int32_t y)
{
    // Earth in soft patches with a fine grain, dark specks, and a few small pebbles lit from above.
    const int32_t patch = (ValueNoise(seed, x, y, 8, kTileSide) - 128) / 6;
    const int32_t grain = (HashByte(seed + 9, x, y) - 128) / 24;
    Rgba color = Brighten({128, 88, 56, 255}, patch + grain);
    if (HashByte(seed + 11, x, y) > 246)
        color = ShadeColor(color, 70);
    constexpr int32_t kPebbles = 5;
    for (int32_t i = 0; i < kPebbles; ++i) {
        const uint32_t h = MixHash(seed, static_cast<uint32_t>(i), 13);
        const int32_t dx = WrapInto(x - static_cast<int32_t>(h % kTileSide) + kTileSide / 2, kTileSide) - kTileSide / 2;
        const int32_t dy = WrapInto(y - static_cast<int32_t>((h >> 8) % kTileSide) + kTileSide / 2, kTileSide) - kTileSide / 2;
        const int32_t size = 2 + static_cast<int32_t>((h >> 16) % 3);
        const int32_t inside = dx * dx * 4 + dy * dy * 9;
        if (inside <= size * size * 4)
            return dx + dy < -1 ? Rgba{178, 150, 122, 255} : Rgba{146, 116, 88, 255};
        if (dy > 0 && inside <= (size + 1) * (size + 1) * 4)
            return ShadeColor(color, 78);
    }
    return color;
}

Rgba StoneTexel(uint32_t seed, int32_t x, int32_t y, Rgba crack, int32_t baseTone, int32_t toneRange, int32_t light,
                Rgba tintBy)
{
    const StoneHit stone = NearestStone(seed, x, y);
    if (stone.gap < 18)
        return crack;
    const int32_t tone = baseTone + static_cast<int32_t>(MixHash(seed, stone.index, 5) % static_cast<uint32_t>(toneRange));
    // Lit from the top left: the part of a stone above and left of its centre is brighter.
    int32_t value = tone - (stone.dx + stone.dy) * light / 256 + (ValueNoise(seed + 3, x, y, 4, kTileSide) - 128) / 16;
    if (stone.gap < 34)
        value -= 14;
    return ClampedColor(value + tintBy.r, value + tintBy.g, value + tintBy.b);
}

Rgba SandTexel(uint32_t seed, int32_t x, int32_t y)
{
    Rgba color = Brighten({224, 198, 134, 255}, (ValueNoise(seed, x, y, 4, kTileSide) - 128) / 10);
    const int32_t ripple = (x + 2 * y + ValueNoise(seed + 3, x, y, 8, kTileSide) / 20) % 10;
    if (ripple == 0)
        color = ShadeColor(color, 91);
    else if (ripple == 1)
        color = LightenColor(color, 8);
    const int32_t grain = HashByte(seed + 5, x, y);
    if (grain > 246)
        color = {242, 224, 166, 255};
    else if (grain < 8)
        color = {186, 156, 98, 255};
    return color;
}

// Bricks of 16 x 8 pixels, every second row shifted by half a brick, in mortar.
Rgba BrickTexel(uint32_t seed, int32_t x, int32_t y, Rgba brick, Rgba mortar, int32_t spread, bool relief)
{
    const int32_t row = y / 8;
    const int32_t shifted = x + (row % 2 == 1 ? 8 : 0);
    const int32_t bx = shifted % 16;
    const int32_t by = y % 8;
    const int32_t noise = (ValueNoise(seed, x, y, 4, kTileSide) - 128) / 12;
    if (by == 7 || bx == 15)
        return Brighten(mortar, noise / 2);
    const uint32_t index = static_cast<uint32_t>(row * 2 + (shifted / 16) % 2);
    const int32_t shift = static_cast<int32_t>(MixHash(seed, index, 3) % static_cast<uint32_t>(2 * spread + 1)) - spread;
    Rgba color = ClampedColor(brick.r + shift, brick.g + shift / 2, brick.b + shift / 2);
    color = Brighten(color, noise);
    if (relief && by == 0)
        color = LightenColor(color, 14);
    else if (relief && by == 6)
        color = ShadeColor(color, 82);
    else if (relief && bx == 0)
        color = LightenColor(color, 6);
    return color;
}

Rgba WoodTexel(uint32_t seed, int32_t x, int32_t y)
{
    const int32_t plank = y / 8;
    const int32_t by = y % 8;
    const uint32_t h = MixHash(seed, static_cast<uint32_t>(plank), 11);
    if (by == 7)
        return {70, 42, 22, 255};
    const int32_t joint = static_cast<int32_t>(h % kTileSide);
    if (x == joint)
        return {84, 50, 26, 255};
    if ((x == WrapInto(joint + 2, kTileSide) || x == WrapInto(joint - 2, kTileSide)) && (by == 2 || by == 5))
        return {66, 64, 68, 255};
    const int32_t tone = static_cast<int32_t>((h >> 8) % 24) - 12;
    Rgba color = ClampedColor(162 + tone, 110 + tone, 62 + tone / 2);
    const int32_t grain = ValueNoise(seed + static_cast<uint32_t>(plank) * 13u, x, y, 16, 2, kTileSide, kTileSide);
    if ((grain / 14) % 3 == 0)
        color = ShadeColor(color, 86);
    if (by == 0)
        color = LightenColor(color, 10);
    else if (by == 6)
        color = ShadeColor(color, 88);
    return color;
}

Rgba IceTexel(uint32_t seed, int32_t x, int32_t y)
{
    Rgba color = Brighten({174, 218, 242, 236}, (ValueNoise(seed, x, y, 8, kTileSide) - 128) / 9);
    const int32_t glint = WrapInto(x - y, 16);
    if (glint == 0)
        color = {238, 250, 255, 240};
    else if (glint == 1 || glint == 9)
        color = LightenColor(color, 31);
    if (ValueNoise(seed + 4, x, y, 8, kTileSide) > 214)
        color = LightenColor(color, 23);
    return color;
}

Rgba MetalTexel(uint32_t seed, int32_t x, int32_t y)
{
    // Two plates a tile, each with four rivets; brushed across.
    const int32_t py = y % 16;
    if (py == 15)
        return {78, 84, 96, 255};
    if (py == 0)
        return {204, 210, 220, 255};
    for (const int32_t rx : {4, 27}) {
        const int32_t dx = x - rx;
        const int32_t dy = py - 7;
        if (dx * dx + dy * dy <= 2)
            return dx + dy < 0 ? Rgba{226, 230, 236, 255} : Rgba{84, 88, 98, 255};
    }
    const int32_t brushed = (ValueNoise(seed, x, y, 8, 1, kTileSide, kTileSide) - 128) / 10;
    return Brighten({150, 158, 170, 255}, brushed + (8 - py));
}

Rgba GlassTexel(uint32_t seed, int32_t x, int32_t y)
{
    const int32_t diagonal = WrapInto(x + y, kTileSide);
    if (diagonal >= 10 && diagonal < 13)
        return {255, 255, 255, 168};
    if (diagonal == 16)
        return {255, 255, 255, 120};
    return {196, 228, 246, static_cast<uint8_t>(78 + (ValueNoise(seed, x, y, 8, kTileSide) - 128) / 8)};
}

Rgba LavaTexel(uint32_t seed, int32_t x, int32_t y)
{
    const int32_t n = LayeredNoise(seed, x, y, 8, kTileSide);
    Rgba color = MixColors({196, 40, 12, 255}, {255, 198, 48, 255}, SmoothStep256(n));
    if (n > 200)
        color = {255, 238, 150, 255};
    const int32_t crust = ValueNoise(seed + 5, x, y, 16, kTileSide);
    if (crust < 72)
        color = MixColors(color, {104, 24, 10, 255}, 150);
    return color;
}

Rgba MaterialTexel(TileMaterial material, uint32_t seed, int32_t x, int32_t y)
{
    switch (material) {
    case TileMaterial::Dirt: return DirtTexel(seed, x, y);
    case TileMaterial::Rock: return StoneTexel(seed, x, y, {58, 58, 64, 255}, 112, 44, 36, {0, 0, 6, 0});
    case TileMaterial::Sand: return SandTexel(seed, x, y);
    case TileMaterial::Brick: return BrickTexel(seed, x, y, {166, 64, 46, 255}, {180, 170, 156, 255}, 16, true);
    case TileMaterial::WoodPlanks: return WoodTexel(seed, x, y);
    case TileMaterial::Ice: return IceTexel(seed, x, y);
    case TileMaterial::Metal: return MetalTexel(seed, x, y);
    case TileMaterial::Glass: return GlassTexel(seed, x, y);
    case TileMaterial::Lava: return LavaTexel(seed, x, y);
    case TileMaterial::CaveWall: return StoneTexel(seed, x, y, {42, 38, 38, 255}, 58, 12, 8, {8, 3, 0, 0});
    case TileMaterial::BackWall: return BrickTexel(seed, x, y, {74, 70, 82, 255}, {48, 46, 54, 255}, 6, false);
    }
    return {};
}

// How the edge of an open side looks, band by band from the outermost pixel in.
struct RimStyle {
    Rgba outline;
    Rgba lit;     // second band on a top or left side
    Rgba shaded;  // second band on a bottom or right side
    int32_t bands;
};

// The rim of a material: explicit colours, or (alpha 0) derived from the texel below.
RimStyle RimOf(TileMaterial material)
{
    switch (material) {
    case TileMaterial::Glass: return {{64, 88, 110, 255}, {222, 238, 248, 255}, {150, 186, 212, 255}, 2};
    case TileMaterial::Lava: return {{84, 18, 8, 255}, {255, 150, 60, 255}, {150, 36, 12, 255}, 2};
    case TileMaterial::Ice: return {{84, 134, 170, 255}, {244, 252, 255, 255}, {140, 190, 222, 255}, 2};
    case TileMaterial::Metal: return {{44, 48, 58, 255}, {214, 220, 230, 255}, {98, 104, 116, 255}, 2};
    case TileMaterial::CaveWall:
    case TileMaterial::BackWall: return {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1};
    default: return {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 3};
    }
}

// The distance (sixteenths, from the pixel's centre) to the nearest open edge, and which edge:
// straight sides, rounded outer corners where two open sides meet, cut notches at missing corners.
struct EdgeDistance {
    int32_t distance;
    uint8_t edge;  // an edge bit, or a corner bit for a corner or notch
};

EdgeDistance DistanceToOpenEdge(TileSides sides, int32_t x, int32_t y)
{
    const int32_t px = x * 16 + 8;
    const int32_t py = y * 16 + 8;
    EdgeDistance nearest{kTileSub, 0};
    const auto offer = [&nearest](int32_t distance, uint8_t edge) {
        if (distance < nearest.distance)
            nearest = {distance, edge};
    };
    if (sides.open & kEdgeN)
        offer(py, kEdgeN);
    if (sides.open & kEdgeS)
        offer(kTileSub - py, kEdgeS);
    if (sides.open & kEdgeW)
        offer(px, kEdgeW);
    if (sides.open & kEdgeE)
        offer(kTileSub - px, kEdgeE);
    struct Corner {
        uint8_t edges;
        uint8_t corner;
        int32_t x;
        int32_t y;
        int32_t inwardX;
        int32_t inwardY;
    };
    constexpr std::array<Corner, 4> kCorners = {{{kEdgeN | kEdgeW, kCornerNW, 0, 0, 1, 1},
                                                 {kEdgeN | kEdgeE, kCornerNE, kTileSub, 0, -1, 1},
                                                 {kEdgeS | kEdgeE, kCornerSE, kTileSub, kTileSub, -1, -1},
                                                 {kEdgeS | kEdgeW, kCornerSW, 0, kTileSub, 1, -1}}};
    for (const Corner& corner : kCorners) {
        const int64_t dx = px - corner.x;
        const int64_t dy = py - corner.y;
        if ((sides.open & corner.edges) == corner.edges) {
            // Inside the corner's square the rounded edge takes over from the two straight ones.
            const int32_t cx = corner.x + corner.inwardX * kCornerRadius;
            const int32_t cy = corner.y + corner.inwardY * kCornerRadius;
            const bool inSquare = (px - cx) * corner.inwardX < 0 && (py - cy) * corner.inwardY < 0;
            if (inSquare) {
                const int64_t ex = px - cx;
                const int64_t ey = py - cy;
                const int32_t distance = kCornerRadius - static_cast<int32_t>(IntegerSqrt(ex * ex + ey * ey));
                nearest = {distance, corner.corner};
            }
        } else if ((sides.notches & corner.corner) && std::abs(dx) < kNotchReach && std::abs(dy) < kNotchReach) {
            offer(static_cast<int32_t>(IntegerSqrt(dx * dx + dy * dy)) - kNotchRadius, corner.corner);
        }
    }
    return nearest;
}

bool IsLitEdge(uint8_t edge) { return edge == kEdgeN || edge == kEdgeW || edge == kCornerNW; }

Rgba RimColor(TileMaterial material, Rgba texel, int32_t band, uint8_t edge)
{
    const RimStyle rim = RimOf(material);
    if (band >= rim.bands)
        return texel;
    if (IsBackgroundMaterial(material))
        return ShadeColor(texel, 62);
    const bool lit = IsLitEdge(edge);
    if (rim.outline.a != 0) {
        if (band == 0)
            return rim.outline;
        return lit ? rim.lit : rim.shaded;
    }
    if (band == 0)
        return ShadeColor(texel, 48);
    const int32_t strength = band == 1 ? 2 : 1;
    return lit ? LightenColor(texel, 13 * strength) : ShadeColor(texel, 100 - 12 * strength);
}

// What the grass of dirt whose top is open makes of a pixel: a blade of its lip (uneven in depth,
// light at its top, dark at its foot, bending a little way down an open side beside it), the
// shadow it casts on the earth below, or nothing.
enum class GrassPart : uint8_t { None, Blade, Shadow };

GrassPart GrassTexel(uint32_t seed, TileSides sides, int32_t x, int32_t y, Rgba* color)
{
    if (!(sides.open & kEdgeN))
        return GrassPart::None;
    const int32_t depth = 6 + HashByte(seed + 21, x / 2, 0) % 3;
    const bool downLeft = (sides.open & kEdgeW) && x < 2 && y < depth + 3;
    const bool downRight = (sides.open & kEdgeE) && x > kTileSide - 3 && y < depth + 3;
    if (y >= depth && !downLeft && !downRight) {
        if (y != depth)
            return GrassPart::None;
        *color = ShadeColor(*color, 74);
        return GrassPart::Shadow;
    }
    const int32_t n = ValueNoise(seed + 23, x, y, 4, kTileSide);
    if (y == 0 || (downLeft && x == 0) || (downRight && x == kTileSide - 1))
        *color = {44, 104, 34, 255};
    else if (y == 1)
        *color = {134, 208, 80, 255};
    else if (y >= depth - 1)
        *color = {52, 122, 40, 255};
    else
        *color = MixColors({96, 176, 58, 255}, {70, 150, 44, 255}, n);
    return GrassPart::Blade;
}

}  // namespace

TileSides BlobFrameSides(int32_t frame)
{
    const BlobFrameRow& row = kBlobFrameRows[std::clamp(frame, 0, kBlobFrameCount - 1)];
    return {static_cast<uint8_t>(kAllEdges & ~row.edges), row.cornersOff};
}

TileSides LoneTileSides() { return {kAllEdges, 0}; }

const char* TileMaterialName(TileMaterial material) { return kMaterialNames[static_cast<size_t>(material)]; }

bool IsBackgroundMaterial(TileMaterial material)
{
    return material == TileMaterial::CaveWall || material == TileMaterial::BackWall;
}

Picture DrawMaterialTexture(TileMaterial material, uint32_t seed)
{
    Picture texture(kTileSide, kTileSide);
    for (int32_t y = 0; y < kTileSide; ++y) {
        for (int32_t x = 0; x < kTileSide; ++x)
            texture.Set(x, y, MaterialTexel(material, seed, x, y));
    }
    return texture;
}

void DrawMaterialTile(Picture& picture, int32_t left, int32_t top, TileMaterial material, TileSides sides,
                      uint32_t seed)
{
    DrawMaterialTile(picture, left, top, material, sides, seed, DrawMaterialTexture(material, seed));
}

void DrawMaterialTile(Picture& picture, int32_t left, int32_t top, TileMaterial material, TileSides sides,
                      uint32_t seed, const Picture& texture)
{
    for (int32_t y = 0; y < kTileSide; ++y) {
        for (int32_t x = 0; x < kTileSide; ++x) {
            const EdgeDistance edge = DistanceToOpenEdge(sides, x, y);
            // A pixel half outside the edge is half covered: one pixel of smoothing.
            const int32_t coverage = std::clamp((edge.distance + 8) * 255 / 16, 0, 255);
            if (coverage == 0)
                continue;
            Rgba color = texture.At(x, y);
            const GrassPart grass =
                material == TileMaterial::Dirt ? GrassTexel(seed, sides, x, y, &color) : GrassPart::None;
            if (grass != GrassPart::Blade)
                color = RimColor(material, color, std::max(edge.distance, 0) / 16, edge.edge);
            picture.Blend(left + x, top + y, color, coverage);
        }
    }
}

Rgba TintTowardHue(Rgba color, Rgba hue, int32_t amount)
{
    const int32_t luma = Luma(color);
    const int32_t hueLuma = std::max(1, Luma(hue));
    const Rgba target = ClampedColor(hue.r * luma / hueLuma, hue.g * luma / hueLuma, hue.b * luma / hueLuma, color.a);
    return MixColors(color, target, amount);
}

// A band's memory of its last drawing, driven frame by frame as the tiled renderer drives it: the
// primitives it asks to have drawn (none for a frame drawn as the last, only those past the kept
// layers when the bottom stayed) and the band it leaves behind, which must be the band drawn whole
// from its clear, even though what moved in the frame before was drawn over the kept layers.
#include "platform/render/BandMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandmemorytest {
namespace {

using namespace platform::render;

constexpr uint32_t kPictureWidth = 7;
constexpr uint32_t kPictureHeight = 5;
// The band: columns 1-5 of rows 1-2, inside the picture on every side.
constexpr PixelRect kBand = {1, 1, 6, 3};

// A primitive of the band: it paints one column of it (the clear, column -1, paints all) in a
// colour and stencil value of its own.
struct Primitive {
    uint8_t id;
    int32_t column;
};

void Paint(Framebuffer& picture, const Primitive& primitive)
{
    PixelRect rect = kBand;
    if (primitive.column >= 0) {
        rect.x0 = kBand.x0 + primitive.column;
        rect.x1 = rect.x0 + 1;
    }
    picture.ClearColor(rect, Pixel{primitive.id, uint8_t(primitive.column + 1), 7, 255});
    picture.ClearStencil(rect, primitive.id);
}

// Each primitive's hash takes in those before it, as the renderer's do.
void HashInto(BandMemory& memory, const std::vector<Primitive>& primitives)
{
    std::vector<uint64_t>& hashes = memory.Hashes();
    hashes.clear();
    uint64_t hash = 0;
    for (const Primitive& primitive : primitives) {
        hash = hash * 1000003u + primitive.id * 31u + uint64_t(primitive.column + 1);
        hashes.push_back(hash);
    }
}

std::vector<uint8_t> Band(const Framebuffer& picture)
{
    std::vector<uint8_t> bytes;
    for (int32_t y = kBand.y0; y < kBand.y1; ++y) {
        for (int32_t x = kBand.x0; x < kBand.x1; ++x) {
            const Pixel pixel = picture.GetPixel(x, y);
            bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a, picture.GetStencil(x, y)});
        }
    }
    return bytes;
}

// How the frame reaches the band: drawn from its clear as the renderer plans, drawn over by
// primitives the band does not know, or a new picture.
enum class Way { Planned, DrawnOver, Forgotten };

struct Frame {
    Way way;
    std::vector<Primitive> primitives;
    // How many of the primitives the plan has drawn.
    size_t drawn;
};

constexpr Primitive kClear = {1, -1};
constexpr Primitive kSky = {2, 0};
constexpr Primitive kHills = {3, 1};
constexpr Primitive kTrees = {4, 2};
constexpr Primitive kHillsMoved = {5, 1};

Primitive Moving(int32_t column) { return {uint8_t(50 + column), column}; }

TEST(BandMemory, DrawsWhatChangedAndLeavesTheBandAsDrawnWhole)
{
    const std::vector<Frame> frames = {
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(0)}, 5},
        // The bottom four stayed: all drawn, the band kept after them.
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(1)}, 5},
        // Only what moved, over the kept band.
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(3)}, 1},
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(4)}, 1},
        // Nothing changed: the picture holds the band.
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(4)}, 0},
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(4)}, 0},
        // Something else drew over the band: the same frame again comes from the kept band.
        {Way::DrawnOver, {Moving(2)}, 1},
        {Way::Planned, {kClear, kSky, kHills, kTrees, Moving(4)}, 1},
        // A layer among the kept ones changed: the kept band is stale; the two under it are kept,
        // and the rest once they stay.
        {Way::Planned, {kClear, kSky, kHillsMoved, kTrees, Moving(0)}, 5},
        {Way::Planned, {kClear, kSky, kHillsMoved, kTrees, Moving(1)}, 3},
        {Way::Planned, {kClear, kSky, kHillsMoved, kTrees, Moving(2)}, 1},
        // A layer more on top of what stayed, then taken away again: the band kept with it is
        // the frame.
        {Way::Planned, {kClear, kSky, kHillsMoved, kTrees, Moving(2), Moving(3)}, 2},
        {Way::Planned, {kClear, kSky, kHillsMoved, kTrees, Moving(2)}, 0},
        // Only the clear stays: nothing worth keeping.
        {Way::Planned, {kClear, Moving(0)}, 2},
        {Way::Planned, {kClear, Moving(1)}, 2},
        {Way::Planned, {kClear, kSky, kHills, Moving(1)}, 4},
        {Way::Planned, {kClear, kSky, kHills, Moving(2)}, 4},
        {Way::Planned, {kClear, kSky, kHills, Moving(3)}, 1},
        // A new picture: all of it drawn again, though the primitives are the last frame's.
        {Way::Forgotten, {kClear, kSky, kHills, Moving(3)}, 4},
        {Way::Planned, {kClear, kSky, kHills, Moving(4)}, 4},
        {Way::Planned, {kClear, kSky, kHills, Moving(0)}, 1},
    };
    Framebuffer picture;
    picture.Resize(kPictureWidth, kPictureHeight);
    BandMemory memory;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const std::vector<Primitive>& primitives = frame.primitives;
        size_t drawn = 0;
        if (frame.way == Way::Forgotten) {
            picture.Resize(kPictureWidth, kPictureHeight);
            memory.Forget();
        }
        if (frame.way == Way::DrawnOver) {
            for (const Primitive& primitive : primitives)
                Paint(picture, primitive);
            memory.DrawnOver();
            drawn = primitives.size();
        } else {
            HashInto(memory, primitives);
            const BandMemory::Plan plan = memory.Begin(picture, kBand);
            for (size_t p = plan.first; p < primitives.size(); ++p) {
                Paint(picture, primitives[p]);
                ++drawn;
                if (p + 1 == plan.keepAfter)
                    memory.Keep(picture, kBand, plan.keepAfter);
            }
            memory.Drawn();
        }
        EXPECT_EQ(drawn, frame.drawn) << "frame " << i;
        if (frame.way != Way::DrawnOver) {
            Framebuffer whole;
            whole.Resize(kPictureWidth, kPictureHeight);
            for (const Primitive& primitive : primitives)
                Paint(whole, primitive);
            EXPECT_EQ(Band(picture), Band(whole)) << "frame " << i;
        }
        // Outside the band the picture stays as it was made.
        EXPECT_EQ(picture.GetPixel(0, 0), Pixel{}) << "frame " << i;
        EXPECT_EQ(picture.GetPixel(int32_t(kPictureWidth) - 1, kBand.y1), Pixel{}) << "frame " << i;
    }
}

}  // namespace
}  // namespace bandmemorytest

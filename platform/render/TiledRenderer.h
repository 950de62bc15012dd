// The software backend's multi-threaded path: draws and clears are recorded, each primitive is
// filed under the screen tiles its bounding box touches, and the tiles are rasterised on several
// threads, each tile's primitives in the order they were submitted. A pixel belongs to one tile
// and the rasteriser works every pixel's value out without regard to tiles, so the picture is
// byte for byte the one a single thread draws.
#pragma once

#include "platform/render/DrawSetup.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PrimitiveAssembler.h"
#include "platform/render/WorkerPool.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::render {

class TiledRenderer {
public:
    static constexpr int32_t kTileSize = 64;

    explicit TiledRenderer(uint32_t threads) : m_pool(threads) {}

    // Tiles for a picture of width x height; anything recorded is dropped.
    void Resize(uint32_t width, uint32_t height);
    bool Empty() const { return m_commands.empty(); }
    // Whether so much is recorded that it should be drawn now rather than later.
    bool Full() const;

    void AddClear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil);
    void AddDraw(const DrawSetup& setup, const AssembledDraw& draw);
    // Draws everything recorded into `picture` and forgets it.
    void Run(Framebuffer& picture);

private:
    struct Command {
        DrawSetup setup;
        uint32_t firstVertex = 0;
        uint32_t firstIndex = 0;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        bool lines = false;
        bool clear = false;
        std::optional<Pixel> color;
        std::optional<uint8_t> stencil;
    };
    // One primitive of a command filed under a tile (a line, or the triangles of a shape, see
    // Rasterizer::DrawShape); a clear has none.
    struct Ref {
        uint32_t command;
        uint32_t primitive;
        uint32_t triangles;
    };

    AssembledDraw DrawOf(const Command& command) const;

    void File(const Ref& ref, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const PixelRect& clip);
    void RasteriseTile(uint32_t tile, Framebuffer& picture) const;
    PixelRect TileRect(uint32_t tile) const;

    WorkerPool m_pool;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    std::vector<Command> m_commands;
    std::vector<ScreenVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<std::vector<Ref>> m_bins;
};

}  // namespace platform::render

// The software backend's multi-threaded path: draws and clears are recorded, each primitive is
// filed under the bands of picture rows (tiles as wide as the picture) its bounding box touches,
// and the bands are rasterised on several threads, each band's primitives in the order they were
// submitted. A pixel belongs to one band and the rasteriser works every pixel's value out without
// regard to bands, so the picture is byte for byte the one a single thread draws. Bands span the
// whole width so that a primitive is set up once per band it crosses, not once per tile, and a
// thread's bands are one run of rows of the picture. A band remembers its last drawing (see
// BandMemory): the primitives at its bottom that a frame draws as the last did are not drawn
// again, their pixels are put back.
#pragma once

#include "platform/render/BandMemory.h"
#include "platform/render/DrawSetup.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/HandOffBuffer.h"
#include "platform/render/PrimitiveAssembler.h"
#include "platform/render/WorkerPool.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::render {

class TiledRenderer {
public:
    // Rows per band: the height of most of the game's tiles and glyph runs, so that they are
    // mostly set up once; a picture of 720 rows gives 23 bands to share among the threads.
    static constexpr int32_t kBandHeight = 32;

    explicit TiledRenderer(uint32_t threads) : m_pool(threads) {}
    // Waits for a started drawing, which reads the recording and writes its picture.
    ~TiledRenderer();

    // Bands for a picture of width x height; anything recorded is dropped (a started drawing is
    // finished first).
    void Resize(uint32_t width, uint32_t height);
    // Whether so much is recorded that it should be drawn now rather than later.
    bool Full() const;

    void AddClear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil);
    void AddDraw(const DrawSetup& setup, const AssembledDraw& draw);
    // Draws everything recorded into `picture` and forgets it; returns when it is drawn.
    void Run(Framebuffer& picture);
    // Hands everything recorded to the worker threads to draw into `picture` and returns at once,
    // so that the next frame is recorded while this one is drawn. The picture, and the textures
    // the draws read, stay untouched until Wait, Run, Start or Resize, which finish the drawing
    // first.
    void Start(Framebuffer& picture);
    void Wait() { m_pool.Wait(); }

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
    // One primitive of a command filed under a band (a line, or the triangles of a shape, see
    // Rasterizer::DrawShape); a clear has none.
    struct Ref {
        uint32_t command;
        uint32_t primitive;
        uint32_t triangles;
    };
    // What is recorded for one drawing. Two, so that one is recorded while the other is drawn;
    // each keeps its storage from drawing to drawing, so that a steady frame allocates nothing.
    struct Recording {
        std::vector<Command> commands;
        HandOffBuffer<ScreenVertex> vertices;
        HandOffBuffer<uint32_t> indices;
        std::vector<std::vector<Ref>> bands;

        AssembledDraw DrawOf(const Command& command) const;
        // Forgets what is recorded, keeping `bandCount` bands.
        void Clear(size_t bandCount);
    };

    // Files `ref` under the bands of rows y0 .. y1 (inclusive) when columns x0 .. x1 and those
    // rows meet the clip rectangle.
    void File(const Ref& ref, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const PixelRect& clip);
    void RasteriseBand(const Recording& recording, uint32_t band, Framebuffer& picture);
    // Draws primitives first .. last - 1 of the band.
    void DrawRefs(const Recording& recording, uint32_t band, size_t first, size_t last, Framebuffer& picture) const;
    PixelRect BandRect(uint32_t band) const;
    // The recording to draw now; the next one is recorded into the other.
    Recording& TakeRecording();

    WorkerPool m_pool;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    Recording m_recordings[2];
    // Index of the one being recorded.
    uint32_t m_recording = 0;
    // Each band's, written only by the thread that draws the band.
    std::vector<BandMemory> m_memories;
};

}  // namespace platform::render

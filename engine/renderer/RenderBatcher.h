// Collects textured, coloured quads and draws each run of quads of one surface as one kit draw of
// the "VertexColoredTexture" program. Text and batched surface blits draw this way; immediate
// surface draws flush the global batcher first, so the screen shows draws in the order they were
// made. Game thread only.
#pragma once

#include "engine/core/CL_Rect.h"

#include <cstdint>
#include <deque>
#include <vector>

class Surface;

// One corner of a quad: the 24-byte coloured textured vertex layout.
struct BatchVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};
static_assert(sizeof(BatchVertex) == 24);

class RenderBatcher {
public:
    // Flush modes: upload, draw and clear; upload only; draw the last upload only; clear the
    // vertices only.
    static constexpr int kFlushAll = 0;
    static constexpr int kFlushUploadOnly = 1;
    static constexpr int kFlushDrawOnly = 2;
    static constexpr int kFlushClearOnly = 3;
    // In place of a state word: each batch uses its surface's own blend bits.
    static constexpr uint64_t kSurfaceBlendState = ~uint64_t(0);

    struct Batch {
        Surface* surface = nullptr;
        uint32_t vertexCount = 0;
    };

    // The weld tolerance is 16 x this zoom; without a source (no world shown) the zoom is 1.
    using WorldZoomSource = float (*)();
    static void SetWorldZoomSource(WorldZoomSource source);
    static WorldZoomSource GetWorldZoomSource();

    RenderBatcher() = default;
    virtual ~RenderBatcher() = default;
    RenderBatcher(const RenderBatcher&) = delete;
    RenderBatcher& operator=(const RenderBatcher&) = delete;

    // Appends one quad of `surface`: the source rectangle in picture pixels (y = 0 at the top) into
    // the destination in screen pixels. Quads wholly above or below the screen, invisible colours
    // and surfaces with nothing to draw add nothing; while pixel snapping is on the destination is
    // snapped in place.
    void BlitEx(Surface* surface, CL_Rect<float>& destination, const CL_Rect<float>& source, uint32_t color);
    // Draws what was collected; see the modes above. The surfaces of pending quads must be alive.
    void Flush(int mode = kFlushAll, uint64_t state = kSurfaceBlendState);
    // Forgets every pending quad without drawing, for a pass that is abandoned while the surfaces
    // of its quads may be gone.
    void Discard();

    // The surface of the most recent quad.
    Surface* GetCurrentSurface() const { return m_pCurrentSurface; }
    const std::vector<BatchVertex>& GetVertices() const { return m_vertices; }
    const std::deque<Batch>& GetBatches() const { return m_batches; }

    // While on, new corners snap to earlier vertices closer than the weld tolerance, so the
    // world's tiles meet without seams.
    bool m_bWeld = false;

private:
    void Upload();
    void Draw(uint64_t state);
    void Weld(BatchVertex& corner, size_t earlierCount) const;

    Surface* m_pCurrentSurface = nullptr;
    std::vector<BatchVertex> m_vertices;
    std::deque<Batch> m_batches;
};

// Text and batched blits by default; flushed at the end of each frame and before every immediate
// surface draw.
extern RenderBatcher g_globalBatcher;
// The world renderer's; it turns welding on.
extern RenderBatcher g_worldBatcher;

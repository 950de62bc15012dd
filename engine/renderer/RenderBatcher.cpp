// Quad collection, welding and the batched draws.
#include "engine/renderer/RenderBatcher.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/Surface.h"

#include <cmath>
#include <cstring>

namespace render = platform::render;

// Gathers quads as six vertices each, beside a queue of batches that records how many consecutive
// vertices belong to one surface. BlitEx appends to both; Flush copies the vertices into a buffer
// shared by the batchers and draws the queue from the front, each batch taking the next stretch of
// that buffer. The queue and the vertices must therefore stay in the same order. Between an
// upload-only and a draw-only flush no other batcher may upload, or its vertices take the place of
// these.
RenderBatcher g_globalBatcher;
RenderBatcher g_worldBatcher;

namespace {

constexpr uint32_t kVerticesPerQuad = 6;
constexpr float kWeldDistance = 16.0f;

// Every batcher uploads into this one buffer; an upload replaces what an earlier one put there.
render::TransientVertexBuffer g_sharedQuads;

RenderBatcher::WorldZoomSource g_worldZoomSource = nullptr;

float Distance(const BatchVertex& a, const BatchVertex& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void RenderBatcher::SetWorldZoomSource(WorldZoomSource source) { g_worldZoomSource = source; }

RenderBatcher::WorldZoomSource RenderBatcher::GetWorldZoomSource() { return g_worldZoomSource; }

void RenderBatcher::BlitEx(Surface* surface, CL_Rect<float>& dst, const CL_Rect<float>& src, uint32_t color)
{
    // Comes before the surface test, so the caller's rectangle is snapped even when the surface
    // turns out to have nothing to draw.
    if (!CullAndSnapDestination(dst, color))
        return;
    if (!surface || !surface->HasPicture())
        return;

    // A quad of another surface always starts a batch of its own, welding or not, so that every
    // vertex is drawn with the surface it belongs to.
    if (!m_batches.empty() && m_batches.back().surface == surface)
        m_batches.back().vertexCount += kVerticesPerQuad;
    else
        m_batches.push_back({surface, kVerticesPerQuad});

    if (surface->m_blendMode == Surface::kBlendPremultipliedAlpha)
        color = PremultiplyColor(color);
    const uint8_t r = ColorRed(color);
    const uint8_t g = ColorGreen(color);
    const uint8_t b = ColorBlue(color);
    const uint8_t a = ColorAlpha(color);

    const CL_Rect<float> t = surface->GetTexCoords(src);
    BatchVertex topLeft{dst.left, dst.top, 0.0f, t.left, t.top, r, g, b, a};
    BatchVertex topRight{dst.right, dst.top, 0.0f, t.right, t.top, r, g, b, a};
    const BatchVertex bottomRight{dst.right, dst.bottom, 0.0f, t.right, t.bottom, r, g, b, a};
    BatchVertex bottomLeft{dst.left, dst.bottom, 0.0f, t.left, t.bottom, r, g, b, a};
    if (m_bWeld && !m_vertices.empty()) {
        // Taken before this quad's own vertices are appended, so its corners weld to earlier quads
        // and not to each other. The bottom right corner keeps its place, but later quads can weld
        // to it.
        const size_t earlier = m_vertices.size();
        Weld(topLeft, earlier);
        Weld(topRight, earlier);
        Weld(bottomLeft, earlier);
    }

    m_pCurrentSurface = surface;
    m_vertices.push_back(topLeft);
    m_vertices.push_back(topRight);
    m_vertices.push_back(bottomRight);
    m_vertices.push_back(topLeft);
    m_vertices.push_back(bottomRight);
    m_vertices.push_back(bottomLeft);
}

// The last earlier vertex closer than the tolerance gives the corner its position. Quadratic in
// the quads of one flush; only the world's tiles weld.
void RenderBatcher::Weld(BatchVertex& corner, size_t earlierCount) const
{
    const float zoom = g_worldZoomSource ? g_worldZoomSource() : 1.0f;
    // Zoom 0.5 gives a tolerance of 8: a vertex 7.9 away matches, one exactly 8 away does not.
    const float tolerance = kWeldDistance * zoom;
    const BatchVertex* match = nullptr;
    for (size_t i = 0; i < earlierCount; ++i) {
        if (Distance(m_vertices[i], corner) < tolerance)
            match = &m_vertices[i];
    }
    if (!match)
        return;
    // Only the position moves. The texture coordinates stay, so the picture stretches slightly to
    // close the gap.
    corner.x = match->x;
    corner.y = match->y;
    corner.z = match->z;
}

void RenderBatcher::Upload()
{
    render::RenderKit& kit = GetRenderKit();
    const uint32_t count = static_cast<uint32_t>(m_vertices.size());
    if (!kit.AllocTransientVertexBuffer(g_sharedQuads, count, GetVertexLayout(VertexFormat::ColoredTextured)))
        return;
    // A raw copy, so BatchVertex must keep the order and sizes of the ColoredTextured layout: 12 +
    // 8 + 4 = 24 bytes.
    std::memcpy(g_sharedQuads.data, m_vertices.data(), size_t(count) * sizeof(BatchVertex));
}

void RenderBatcher::Draw(uint64_t state)
{
    render::RenderKit& kit = GetRenderKit();
    SetIdentityColorMatrixUniform();
    uint32_t start = 0;
    while (!m_batches.empty()) {
        // Copied because pop_front ends the life of the front element. Drawing empties the queue,
        // so a second draw-only flush has nothing left to draw.
        const Batch batch = m_batches.front();
        m_batches.pop_front();
        if (batch.surface) {
            batch.surface->Bind();
            uint32_t unusedColor = 0;
            const uint64_t bits = state == kSurfaceBlendState ? batch.surface->GetBlendState(unusedColor) : state;
            kit.SetState(bits | kStateSurfaceList);
        }
        SetRotationTransform(0.0f, {});
        kit.SetVertexBuffer(g_sharedQuads, start, batch.vertexCount);
        SubmitWithProgram(ShaderProgram::VertexColoredTexture);
        // Batches of 12 and 6 vertices start at 0 and 12.
        start += batch.vertexCount;
    }
}

void RenderBatcher::Flush(int mode, uint64_t state)
{
    if (mode == kFlushAll || mode == kFlushUploadOnly) {
        if (m_batches.empty())
            return;
        if (m_vertices.empty()) {
            m_batches.clear();
            return;
        }
        Upload();
    }
    if (mode == kFlushAll || mode == kFlushDrawOnly)
        Draw(state);
    // A clear-only flush leaves the batches queued; the upload path drops them later if it finds
    // no vertices.
    if (mode == kFlushAll || mode == kFlushClearOnly)
        m_vertices.clear();
}

// Also forgets the current surface, which Flush keeps, so no pointer to a destroyed surface
// remains here.
void RenderBatcher::Discard()
{
    m_vertices.clear();
    m_batches.clear();
    m_pCurrentSurface = nullptr;
}

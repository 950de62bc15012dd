// Recording, filing under bands and rasterising by bands.
#include "platform/render/TiledRenderer.h"

#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

constexpr uint32_t kNoPrimitive = ~uint32_t(0);
// Recorded vertices beyond which the frame so far is drawn at once, to bound the memory held.
constexpr size_t kMaxRecordedVertices = size_t(1) << 20;

}  // namespace

TiledRenderer::~TiledRenderer() { m_pool.Wait(); }

void TiledRenderer::Recording::Clear(size_t bandCount)
{
    commands.clear();
    vertices.Clear();
    indices.Clear();
    bands.resize(bandCount);
    for (std::vector<Ref>& band : bands)
        band.clear();
}

AssembledDraw TiledRenderer::Recording::DrawOf(const Command& command) const
{
    AssembledDraw draw;
    draw.vertices = vertices.Data() + command.firstVertex;
    draw.vertexCount = command.vertexCount;
    draw.indices = indices.Data() + command.firstIndex;
    draw.indexCount = command.indexCount;
    draw.lines = command.lines;
    return draw;
}

void TiledRenderer::Resize(uint32_t width, uint32_t height)
{
    m_pool.Wait();
    m_width = width;
    m_height = height;
    for (Recording& recording : m_recordings)
        recording.Clear((height + kBandHeight - 1) / kBandHeight);
}

bool TiledRenderer::Full() const { return m_recordings[m_recording].vertices.Size() >= kMaxRecordedVertices; }

PixelRect TiledRenderer::BandRect(uint32_t band) const
{
    const int32_t y = static_cast<int32_t>(band) * kBandHeight;
    return PixelRect{0, y, static_cast<int32_t>(m_width), y + kBandHeight}.Intersect(
        {0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)});
}

void TiledRenderer::File(const Ref& ref, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const PixelRect& clip)
{
    // Pixels x0 .. x1 and y0 .. y1 inclusive, within the clip rectangle.
    x0 = std::max<int64_t>(x0, clip.x0);
    y0 = std::max<int64_t>(y0, clip.y0);
    x1 = std::min<int64_t>(x1, clip.x1 - 1);
    y1 = std::min<int64_t>(y1, clip.y1 - 1);
    if (x0 > x1 || y0 > y1)
        return;
    std::vector<std::vector<Ref>>& bands = m_recordings[m_recording].bands;
    for (int64_t band = y0 / kBandHeight; band <= y1 / kBandHeight; ++band)
        bands[size_t(band)].push_back(ref);
}

void TiledRenderer::AddClear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil)
{
    std::vector<Command>& commands = m_recordings[m_recording].commands;
    Command command;
    command.clear = true;
    command.color = color;
    command.stencil = stencil;
    command.setup.clip = rect;
    commands.push_back(command);
    File({static_cast<uint32_t>(commands.size() - 1), kNoPrimitive, 0}, rect.x0, rect.y0, rect.x1 - 1, rect.y1 - 1,
         rect);
}

void TiledRenderer::AddDraw(const DrawSetup& setup, const AssembledDraw& draw)
{
    Recording& recording = m_recordings[m_recording];
    Command command;
    command.setup = setup;
    command.firstVertex = static_cast<uint32_t>(recording.vertices.Size());
    command.firstIndex = static_cast<uint32_t>(recording.indices.Size());
    command.vertexCount = draw.vertexCount;
    command.indexCount = draw.indexCount;
    command.lines = draw.lines;
    recording.commands.push_back(command);
    recording.vertices.Append(draw.vertices, draw.vertexCount);
    recording.indices.Append(draw.indices, draw.indexCount);

    const uint32_t id = static_cast<uint32_t>(recording.commands.size() - 1);
    // Triangles cover pixels whose centres they hold; lines the pixels their coordinates fall
    // in, one more either way.
    const auto file = [&](const Ref& ref, double left, double top, double right, double bottom, int64_t margin) {
        File(ref, static_cast<int64_t>(std::ceil(left - 0.5)) - margin, static_cast<int64_t>(std::ceil(top - 0.5)) - margin,
             static_cast<int64_t>(std::floor(right - 0.5)) + margin,
             static_cast<int64_t>(std::floor(bottom - 0.5)) + margin, setup.clip);
    };
    if (draw.lines) {
        for (uint32_t p = 0; 2 * size_t(p) + 2 <= draw.indexCount; ++p) {
            const ScreenVertex& a = draw.vertices[draw.indices[2 * size_t(p)]];
            const ScreenVertex& b = draw.vertices[draw.indices[2 * size_t(p) + 1]];
            file({id, p, 1}, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 1);
        }
        return;
    }
    for (uint32_t p = 0; p < draw.indexCount / 3;) {
        const Rasterizer::Shape shape = Rasterizer::ShapeAt(draw, p);
        file({id, p, shape.triangles}, shape.left, shape.top, shape.right, shape.bottom, 0);
        p += shape.triangles;
    }
}

void TiledRenderer::RasteriseBand(const Recording& recording, uint32_t band, Framebuffer& picture) const
{
    const PixelRect area = BandRect(band);
    std::optional<Rasterizer> rasterizer;
    AssembledDraw draw;
    uint32_t current = kNoPrimitive;
    for (const Ref& ref : recording.bands[band]) {
        const Command& command = recording.commands[ref.command];
        if (command.clear) {
            const PixelRect rect = command.setup.clip.Intersect(area);
            if (command.color)
                picture.ClearColor(rect, *command.color);
            if (command.stencil)
                picture.ClearStencil(rect, *command.stencil);
            continue;
        }
        if (ref.command != current) {
            rasterizer.emplace(picture, command.setup, area);
            draw = recording.DrawOf(command);
            current = ref.command;
        }
        if (command.lines) {
            const uint32_t* index = draw.indices + 2 * size_t(ref.primitive);
            rasterizer->DrawLine(draw.vertices[index[0]], draw.vertices[index[1]]);
        } else {
            rasterizer->DrawShape(draw, ref.primitive, ref.triangles);
        }
    }
}

TiledRenderer::Recording& TiledRenderer::TakeRecording()
{
    // The other recording may still be drawn.
    m_pool.Wait();
    Recording& recording = m_recordings[m_recording];
    m_recording ^= 1;
    m_recordings[m_recording].Clear(recording.bands.size());
    return recording;
}

void TiledRenderer::Run(Framebuffer& picture)
{
    if (m_recordings[m_recording].commands.empty()) {
        m_pool.Wait();
        return;
    }
    const Recording& recording = TakeRecording();
    m_pool.Run(static_cast<uint32_t>(recording.bands.size()),
               [&](uint32_t band) { RasteriseBand(recording, band, picture); });
}

void TiledRenderer::Start(Framebuffer& picture)
{
    if (m_recordings[m_recording].commands.empty())
        return;
    const Recording& recording = TakeRecording();
    m_pool.Start(static_cast<uint32_t>(recording.bands.size()),
                 [this, &recording, &picture](uint32_t band) { RasteriseBand(recording, band, picture); });
}

}  // namespace platform::render

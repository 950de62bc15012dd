// Recording, filing under bands and rasterising by bands.
#include "platform/render/TiledRenderer.h"

#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace platform::render {

namespace {

// Stands for a clear in a Ref, and for no command yet where RasteriseBand and DrawRefs follow the
// current command.
constexpr uint32_t kNoPrimitive = ~uint32_t(0);
// Recorded vertices beyond which the frame so far is drawn at once, to bound the memory held.
constexpr size_t kMaxRecordedVertices = size_t(1) << 20;
// Pictures larger than this (a 4K screen) keep no copies of their bands' pixels, which would take as
// much memory again as the picture.
constexpr size_t kMaxKeptPicturePixels = size_t(3840) * 2160;

// A running 64-bit hash of a band's primitives.
class PrimitiveHash {
public:
    explicit PrimitiveHash(uint64_t value) : m_value(value) {}
    uint64_t Value() const { return m_value; }

    void Add(uint64_t word)
    {
        // Each step depends on the value so far, so the same words in another order give another
        // hash. The shift brings high bits down, where the next multiplication spreads them again.
        m_value = (m_value ^ word) * 0x9E3779B97F4A7C15ull;
        m_value ^= m_value >> 29;
    }
    template <class T>
    void AddBits(const T& value)
    {
        static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
        uint32_t words[sizeof(T) / 4];
        std::memcpy(words, &value, sizeof(T));
        // Words go in two at a time, and an odd last one goes in alone with its upper half zero:
        // three words make two calls of Add.
        for (size_t i = 0; i < std::size(words); i += 2)
            Add(uint64_t(words[i]) | (i + 1 < std::size(words) ? uint64_t(words[i + 1]) << 32 : 0));
    }
    void AddVertex(const ScreenVertex& v)
    {
        AddBits(v.x);
        AddBits(v.y);
        AddBits(v.varyings.texture);
        AddBits(v.varyings.color);
    }

private:
    uint64_t m_value;
};

bool Covers(const PixelRect& rect, const PixelRect& area)
{
    // x1 and y1 lie one past the last pixel, so equal edges still count as covered.
    return rect.x0 <= area.x0 && rect.y0 <= area.y0 && rect.x1 >= area.x1 && rect.y1 >= area.y1;
}

// What a draw shows follows from these, and the texels its texture had at this version.
uint64_t HashOfSetup(const DrawSetup& setup)
{
    // The 1 keeps program 0 from starting at zero, a value that adding a zero word would not
    // change.
    PrimitiveHash hash(uint64_t(setup.program) + 1);
    const RenderState& s = setup.state;
    // Each field has eight bits of its own; a value that needed more would run into its neighbour.
    // A new field of the state that changes the picture has to be added here too, or bands that
    // differ only in it would hash alike.
    hash.Add(uint64_t(s.primitive) | uint64_t(s.writeMask) << 8 | uint64_t(s.blend) << 16 | uint64_t(s.srcRgb) << 24 |
             uint64_t(s.dstRgb) << 32 | uint64_t(s.srcAlpha) << 40 | uint64_t(s.dstAlpha) << 48 | uint64_t(s.supported) << 56);
    const StencilState& t = setup.stencil;
    hash.Add(uint64_t(t.enabled) | uint64_t(t.reference) << 8 | uint64_t(t.readMask) << 16 | uint64_t(t.test) << 24 |
             uint64_t(t.failStencil) << 32 | uint64_t(t.pass) << 40 | uint64_t(t.supported) << 48);
    hash.AddBits(setup.clip);
    // The address alone is not enough: an upload changes the texels and leaves the address as it
    // was, and only the version shows it.
    hash.Add(reinterpret_cast<uintptr_t>(setup.texture));
    hash.Add(setup.texture ? setup.texture->GetVersion() : 0);
    const SamplerState& sampler = setup.sampler;
    hash.Add(uint64_t(sampler.clampU) | uint64_t(sampler.clampV) << 8 | uint64_t(sampler.pointMin) << 16 |
             uint64_t(sampler.pointMag) << 24 | uint64_t(setup.textureHandle) << 32);
    hash.AddBits(setup.uniforms);
    return hash.Value();
}

}  // namespace

// Bands still being drawn read the recordings and write the band memories, so they must finish
// before the members go.
TiledRenderer::~TiledRenderer() { m_pool.Wait(); }

void TiledRenderer::Recording::Clear(size_t bandCount)
{
    commands.clear();
    vertices.Clear();
    indices.Clear();
    // The lists are emptied one by one rather than replaced, so each keeps its capacity for the
    // next frame.
    bands.resize(bandCount);
    for (std::vector<Ref>& band : bands)
        band.clear();
}

AssembledDraw TiledRenderer::Recording::DrawOf(const Command& command) const
{
    // The draw points into the recording's own arrays and holds only until they grow or are
    // cleared. Its indices count from the command's first vertex, not from the start of the array.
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
    // Bands in progress use the size, the recordings and the memories that change below.
    m_pool.Wait();
    m_width = width;
    m_height = height;
    // Rounded up, so that a last, partly filled band is counted: if bands were 64 rows high, 130
    // rows would take 3.
    const uint32_t bands = (height + kBandHeight - 1) / kBandHeight;
    // Both recordings are emptied, so whatever was recorded but not yet drawn is dropped.
    for (Recording& recording : m_recordings)
        recording.Clear(bands);
    m_memories.resize(bands);
    for (BandMemory& memory : m_memories)
        memory.Forget();
}

// AddDraw does not test this itself, so the draw that reaches the limit is still recorded whole.
bool TiledRenderer::Full() const { return m_recordings[m_recording].vertices.Size() >= kMaxRecordedVertices; }

PixelRect TiledRenderer::BandRect(uint32_t band) const
{
    const int32_t y = static_cast<int32_t>(band) * kBandHeight;
    // The intersection cuts the last band off at the bottom of the picture.
    return PixelRect{0, y, static_cast<int32_t>(m_width), y + kBandHeight}.Intersect(
        {0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)});
}

void TiledRenderer::File(const Ref& ref, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const PixelRect& clip)
{
    // Pixels x0 .. x1 and y0 .. y1 inclusive, within the clip rectangle.
    x0 = std::max<int64_t>(x0, clip.x0);
    // The clip's x1 and y1 are exclusive and the bounds here inclusive, hence the - 1 on the far
    // sides. The clip must lie within the picture, because its rows choose the bands by index.
    y0 = std::max<int64_t>(y0, clip.y0);
    x1 = std::min<int64_t>(x1, clip.x1 - 1);
    y1 = std::min<int64_t>(y1, clip.y1 - 1);
    // A primitive clipped away is filed nowhere, though its command stays recorded.
    if (x0 > x1 || y0 > y1)
        return;
    std::vector<std::vector<Ref>>& bands = m_recordings[m_recording].bands;
    // A primitive that spans several bands is filed under each of them. Appending keeps every
    // band's list in the order of recording, which blending and overdraw depend on.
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
    // A clear has no other setup; its rectangle travels as the clip, where hashing and drawing
    // look for it.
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
    // Both sizes are read before the appends below, so they are where this draw's data will start.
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
        // Turns edges into the pixels whose centres lie between them: from 2.3 to 5.5 gives
        // ceil(1.8) = 2 to floor(5.0) = 5.
        File(ref, static_cast<int64_t>(std::ceil(left - 0.5)) - margin, static_cast<int64_t>(std::ceil(top - 0.5)) - margin,
             static_cast<int64_t>(std::floor(right - 0.5)) + margin,
             static_cast<int64_t>(std::floor(bottom - 0.5)) + margin, setup.clip);
    };
    if (draw.lines) {
        // An index without a partner is left out: 5 indices make 2 lines.
        for (uint32_t p = 0; 2 * size_t(p) + 2 <= draw.indexCount; ++p) {
            const ScreenVertex& a = draw.vertices[draw.indices[2 * size_t(p)]];
            const ScreenVertex& b = draw.vertices[draw.indices[2 * size_t(p) + 1]];
            file({id, p, 1}, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 1);
        }
        return;
    }
    // ShapeAt may take several triangles as one shape, so the step is the number it took. Each
    // shape is filed as a single Ref, and indices short of a whole triangle are ignored.
    for (uint32_t p = 0; p < draw.indexCount / 3;) {
        const Rasterizer::Shape shape = Rasterizer::ShapeAt(draw, p);
        file({id, p, shape.triangles}, shape.left, shape.top, shape.right, shape.bottom, 0);
        p += shape.triangles;
    }
}

void TiledRenderer::RasteriseBand(const Recording& recording, uint32_t band, Framebuffer& picture)
{
    const PixelRect area = BandRect(band);
    const std::vector<Ref>& refs = recording.bands[band];
    // Each band has a memory of its own, so bands drawn at the same time share none.
    BandMemory& memory = m_memories[band];
    // Only a band cleared whole first shows what its primitives alone make of it.
    const Command* first = refs.empty() ? nullptr : &recording.commands[refs.front().command];
    if (!first || !first->clear || !first->color || !first->stencil || !Covers(first->setup.clip, area)) {
        // The result also depends on what the picture held before, so nothing is hashed and every
        // primitive is drawn.
        memory.DrawnOver();
        DrawRefs(recording, band, 0, refs.size(), picture);
        return;
    }
    // Entry i is the running hash of primitives 0 to i, so equal entries at i in two frames mean,
    // but for a collision, that everything up to there is the same.
    std::vector<uint64_t>& hashes = memory.Hashes();
    hashes.clear();
    PrimitiveHash hash(0);
    uint32_t hashedCommand = kNoPrimitive;
    uint64_t setupHash = 0;
    for (const Ref& ref : refs) {
        const Command& command = recording.commands[ref.command];
        // The refs of one command stand together in a band's list, so its setup is hashed once for
        // the whole run of them.
        if (ref.command != hashedCommand) {
            hashedCommand = ref.command;
            setupHash = command.clear ? 0 : HashOfSetup(command.setup);
        }
        hash.Add(setupHash);
        if (command.clear) {
            hash.AddBits(command.setup.clip);
            // The extra bit above the value tells a clear to zero from no clear at all: stencil 0
            // adds 0x100, no stencil adds 0.
            hash.Add(command.color ? 0x100000000ull | std::bit_cast<uint32_t>(*command.color) : 0);
            hash.Add(command.stencil ? 0x100u | *command.stencil : 0);
        } else {
            const AssembledDraw draw = recording.DrawOf(command);
            hash.Add(uint64_t(ref.triangles) << 1 | uint64_t(command.lines));
            const uint32_t corners = command.lines ? 2 : 3 * ref.triangles;
            // The vertices themselves are hashed, not their indices or places in the arrays, so a
            // draw hashes the same when other draws before it move its data.
            const uint32_t* index = draw.indices + size_t(command.lines ? 2 : 3) * ref.primitive;
            for (uint32_t corner = 0; corner < corners; ++corner)
                hash.AddVertex(draw.vertices[index[corner]]);
        }
        hashes.push_back(hash.Value());
    }
    // Needs the hashes complete, one for each ref. Drawing resumes at plan.first, and the refs
    // before it are not drawn again.
    const BandMemory::Plan plan = memory.Begin(picture, area);
    const bool mayKeep = size_t(m_width) * m_height <= kMaxKeptPicturePixels;
    // Drawing pauses so that Keep sees the picture after exactly keepAfter primitives. With first
    // 3, keepAfter 10 and 40 refs, it draws 3 to 9, keeps, then draws 10 to 39.
    if (mayKeep && plan.keepAfter > plan.first) {
        DrawRefs(recording, band, plan.first, plan.keepAfter, picture);
        memory.Keep(picture, area, plan.keepAfter);
        DrawRefs(recording, band, plan.keepAfter, refs.size(), picture);
    } else {
        DrawRefs(recording, band, plan.first, refs.size(), picture);
    }
    memory.Drawn();
}

void TiledRenderer::DrawRefs(const Recording& recording, uint32_t band, size_t first, size_t last,
                             Framebuffer& picture) const
{
    const PixelRect area = BandRect(band);
    // Built anew in place for each command, and confined to the band's area so that it stays out
    // of rows other threads are drawing.
    std::optional<Rasterizer> rasterizer;
    AssembledDraw draw;
    uint32_t current = kNoPrimitive;
    const std::vector<Ref>& refs = recording.bands[band];
    for (size_t i = first; i < last; ++i) {
        const Ref& ref = refs[i];
        const Command& command = recording.commands[ref.command];
        if (command.clear) {
            // The clear was filed with its whole rectangle, so each band clears only its own part.
            const PixelRect rect = command.setup.clip.Intersect(area);
            if (command.color)
                picture.ClearColor(rect, *command.color);
            if (command.stencil)
                picture.ClearStencil(rect, *command.stencil);
            continue;
        }
        // Setting up is done once for a run of refs from the same command, not for every
        // primitive.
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
    // The reference stays good after the switch, as only the index changes. New commands go to the
    // other recording, which is cleared only now that no band reads it.
    Recording& recording = m_recordings[m_recording];
    m_recording ^= 1;
    m_recordings[m_recording].Clear(recording.bands.size());
    return recording;
}

void TiledRenderer::Run(Framebuffer& picture)
{
    // Even with nothing new to draw, work begun by Start must be finished when this returns.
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
    // Returns without waiting, so bands from an earlier Start may still be in progress.
    if (m_recordings[m_recording].commands.empty())
        return;
    const Recording& recording = TakeRecording();
    // The picture is held by reference and must outlive the work. The recording is a member that
    // is not cleared until the next TakeRecording, or Resize, has waited for the pool.
    m_pool.Start(static_cast<uint32_t>(recording.bands.size()),
                 [this, &recording, &picture](uint32_t band) { RasteriseBand(recording, band, picture); });
}

}  // namespace platform::render

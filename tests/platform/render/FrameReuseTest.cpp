// Frames whose bottom layers stay as they were while something moves over them, as a world's sky,
// scenery and tiles do under its players: the tiled renderer draws such layers once and puts their
// pixels back in later frames. Frame after frame its picture and stencil must be the single-threaded
// renderer's, byte for byte, through every change that must be drawn anew: a layer's colour, place,
// texture coordinates or vertex colours, a texture's texels under unchanged draws, a layer taken
// away, a texture made in the middle of a frame, frames without the view's clear (whose pixels
// build on the last frame's) or with a view over part of the picture, a new picture size, and
// frames that come back to an earlier look.
#include "KitTestSupport.h"

#include "platform/render/StencilState.h"

#include <string>
#include <vector>

namespace kittest {
namespace {

using namespace platform::render;

constexpr uint32_t kReuseWidth = 160;
constexpr uint32_t kReuseHeight = 150;
constexpr uint32_t kTextureSize = 16;
constexpr uint32_t kTileStencil = 0x21168080;

// What a frame changes against the plain look.
enum class Change {
    None,
    LayerColor,
    LayerLower,
    LayerScrolled,
    TilesTinted,
    TexelsUpdated,
    NothingMoves,
    LayerTakenAway,
    TextureMadeMidFrame,
    NoViewClear,
    HalfView,
    NewPictureSize,
};

struct FrameStep {
    Change change;
    // Where the moving quad is.
    float moving;
};

std::vector<uint8_t> Texels(uint32_t seed)
{
    std::vector<uint8_t> texels;
    for (uint32_t y = 0; y < kTextureSize; ++y) {
        for (uint32_t x = 0; x < kTextureSize; ++x) {
            const uint8_t alpha = uint8_t((x + y + seed) % 3 == 0 ? 0 : 40 + 13 * ((x * seed + y) % 16));
            for (uint32_t channel : {x * 16u, y * 16u, seed * 40u})
                texels.push_back(uint8_t(channel * alpha / 255));
            texels.push_back(alpha);
        }
    }
    return texels;
}

class ReuseScene {
public:
    explicit ReuseScene(KitRig& rig) : m_rig(rig)
    {
        m_texture = rig.MakeTexture(kTextureSize, kTextureSize, Texels(1));
        m_sprite = rig.MakeTexture(kTextureSize, kTextureSize, Texels(2));
    }

    void Draw(const FrameStep& step)
    {
        KitRig& rig = m_rig;
        if (step.change == Change::TexelsUpdated) {
            const std::vector<uint8_t> texels = Texels(3);
            rig.kit.UpdateTexture2D(m_texture, 0, 0, 0, kTextureSize, kTextureSize, texels.data(), texels.size());
        }
        if (step.change == Change::NewPictureSize)
            rig.kit.Reset(kReuseWidth - 20, kReuseHeight + 40);
        rig.kit.SetViewClear(step.change == Change::NoViewClear ? 0 : kClearColor | kClearStencil, 0x0A141EFF, 1.0f, 0);
        const uint32_t width = rig.kit.GetFramebuffer().GetWidth();
        const uint32_t height = rig.kit.GetFramebuffer().GetHeight();
        rig.kit.SetViewRect(0, 0, uint16_t(width), uint16_t(step.change == Change::HalfView ? height / 2 + 5 : height));
        // The bottom layers: a sky, scenery stretched across the picture, tiles drawn once each
        // through the stencil.
        rig.FillRect(0, 0, float(kReuseWidth), float(kReuseHeight), {96, 215, 242, 255}, kImmediateSurfaceState | 0x6565000);
        if (step.change != Change::LayerTakenAway) {
            const Pixel color = step.change == Change::LayerColor ? Pixel{255, 128, 64, 200} : Pixel{255, 255, 255, 255};
            const float top = step.change == Change::LayerLower ? 21.0f : 20.0f;
            const float u = step.change == Change::LayerScrolled ? 0.25f : 0.0f;
            Textured(m_texture, {0, top, float(kReuseWidth), 90}, color, u);
        }
        if (step.change == Change::TextureMadeMidFrame)
            m_made.push_back(rig.MakeTexture(kTextureSize, kTextureSize, Texels(4)));
        for (float x = 0; x < float(kReuseWidth); x += 24) {
            rig.kit.SetStencil(kTileStencil);
            KitRig::Quad tile;
            tile.x = x;
            tile.y = 100;
            tile.w = 32;
            tile.h = 32;
            tile.vertexColor = step.change == Change::TilesTinted ? Pixel{255, 200, 255, 255} : Pixel{255, 255, 255, 255};
            rig.kit.SetTexture(m_sprite, 0x540);
            rig.DrawQuad(BuiltinProgram::VertexColoredTexture, kImmediateSurfaceState | 0x6262000, tile);
        }
        // What moves over them.
        if (step.change != Change::NothingMoves)
            Textured(m_sprite, {step.moving, step.moving * 0.7f, 20, 20}, {200, 255, 255, 255});
        rig.FillRect(4, float(kReuseHeight) - 14, 60, 10, {20, 40, 60, 160}, kImmediateSurfaceState | 0x6565000);
        rig.kit.Frame();
    }

private:
    struct Rect {
        float x, y, w, h;
    };

    void Textured(TextureHandle texture, const Rect& rect, Pixel color, float u = 0.0f)
    {
        m_rig.SetColor(color);
        m_rig.kit.SetTexture(texture, 0x540);
        KitRig::Quad quad;
        quad.x = rect.x;
        quad.y = rect.y;
        quad.w = rect.w;
        quad.h = rect.h;
        quad.u0 = u;
        quad.u1 = u + 1.0f;
        m_rig.DrawQuad(BuiltinProgram::ColoredTexture, kImmediateSurfaceState | 0x6262000, quad);
    }

    KitRig& m_rig;
    TextureHandle m_texture;
    TextureHandle m_sprite;
    std::vector<TextureHandle> m_made;
};

struct FramePicture {
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> stencil;
};

std::vector<FramePicture> DrawFramesOn(const BackendSetup& backend, const std::vector<FrameStep>& steps)
{
    KitRig rig;
    rig.Start(backend, kReuseWidth, kReuseHeight);
    ReuseScene scene(rig);
    std::vector<FramePicture> pictures;
    for (const FrameStep& step : steps) {
        scene.Draw(step);
        const Framebuffer& picture = rig.kit.GetFramebuffer();
        FramePicture frame{picture.GetRgba(), {}};
        for (int32_t y = 0; y < int32_t(picture.GetHeight()); ++y)
            for (int32_t x = 0; x < int32_t(picture.GetWidth()); ++x)
                frame.stencil.push_back(picture.GetStencil(x, y));
        pictures.push_back(std::move(frame));
    }
    rig.Stop();
    return pictures;
}

TEST(KitFrameReuse, LayersDrawnOnceGiveTheSingleThreadedPictureFrameAfterFrame)
{
    // Runs of unchanged frames between the changes, so that what stays is drawn once and reused.
    const std::vector<FrameStep> steps = {
        {Change::None, 10},          {Change::None, 14},         {Change::None, 18},
        {Change::LayerColor, 22},    {Change::None, 26},         {Change::None, 30},
        {Change::LayerLower, 30},    {Change::None, 30},         {Change::LayerScrolled, 30},
        {Change::None, 30},          {Change::TilesTinted, 30},  {Change::None, 30},
        {Change::TexelsUpdated, 34}, {Change::None, 38},         {Change::NothingMoves, 38},
        {Change::NothingMoves, 38},  {Change::NothingMoves, 38}, {Change::LayerTakenAway, 42},
        {Change::None, 46},          {Change::None, 50},         {Change::TextureMadeMidFrame, 54},
        {Change::None, 58},          {Change::NoViewClear, 62},  {Change::NoViewClear, 66},
        {Change::None, 70},          {Change::None, 74},         {Change::NothingMoves, 74},
        {Change::NoViewClear, 74},   {Change::NothingMoves, 74}, {Change::NothingMoves, 74},
        {Change::HalfView, 74},      {Change::NothingMoves, 74}, {Change::NewPictureSize, 78},
        {Change::None, 82},          {Change::None, 86},         {Change::LayerColor, 90},
        {Change::None, 94},          {Change::LayerColor, 98},   {Change::None, 102},
    };
    const std::vector<FramePicture> single = DrawFramesOn(kSoftware, steps);
    ASSERT_FALSE(HasFatalFailure());
    for (uint32_t threads : {2u, 5u}) {
        const std::vector<FramePicture> tiled = DrawFramesOn({BackendKind::Software, threads, "bands"}, steps);
        ASSERT_EQ(tiled.size(), single.size());
        for (size_t i = 0; i < single.size(); ++i) {
            EXPECT_TRUE(tiled[i].rgba == single[i].rgba) << threads << " threads, frame " << i;
            EXPECT_TRUE(tiled[i].stencil == single[i].stencil) << threads << " threads, frame " << i;
        }
    }
}

}  // namespace
}  // namespace kittest

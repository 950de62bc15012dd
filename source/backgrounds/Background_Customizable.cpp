/*
 * Draws a sky fill and depth-sorted lists of layers, each a small state machine that moves,
 * animates and tiles one texture. Update advances a layer's clock, motion, step and hue; Render
 * then applies camera drift, wraps the position and issues the blits, so drift accumulates per
 * drawn frame. The background owns the surfaces in texture slots while layers hold plain pointers
 * to them, and several layers may share one. The Add methods size layers from the current screen
 * and only append them; Reset puts the lists in drawing order, so it has to follow the adding.
 */
#include "source/backgrounds/Background_Customizable.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/world/ColorConversion.h"

#include <cmath>

namespace {

constexpr int32_t kLayerBlendAdditive = 1;
constexpr int32_t kLayerBlendPremultiplied = 2;
constexpr float kCameraJumpLength = 100.0f;

IBackgroundHost& LayerHost()
{
    return GetBackgroundHost();
}

}  // namespace

Background_Customizable::RenderObject::RenderObject()
{
    // Steps whose scale is not set later draw at full size.
    m_stepScale.fill({1.0f, 1.0f});
    // A random phase keeps separately made layers from bobbing and shimmering in unison; a copied
    // layer keeps the phase of its source.
    m_phase = RandomInt(10000);
}

void Background_Customizable::RenderObject::Reset()
{
    // The frame grid belongs to the surface, which other layers of the same slot use too;
    // m_bKeepFrameGrid leaves it as it is.
    if (!m_bKeepFrameGrid && m_pSurface)
        m_pSurface->SetupAnim(m_framesX, m_framesY);
    m_lastCameraPos = LayerHost().GetCameraPos();
}

// Turns the camera's movement since the last call into an offset against it, which Render adds to
// the position. With a parallax speed of 5 and a 20 ms frame, a camera moving 10 to the right
// gives -10 * 0.02 * 5 = -1.
void Background_Customizable::RenderObject::FollowCamera(const CL_Vec2<float>& cameraPos)
{
    if (!m_bFollowCameraX && !m_bFollowCameraY)
        return;
    // The first call measures from the camera itself, so a new layer does not lurch by the whole
    // camera position.
    if (m_bFirstCameraUpdate) {
        m_lastCameraPos = cameraPos;
        m_bFirstCameraUpdate = false;
    }
    const CL_Vec2<float> d{m_lastCameraPos.x - cameraPos.x, m_lastCameraPos.y - cameraPos.y};
    // A longer move counts as a jump, not scrolling: the velocity stays as it was and only the
    // reference position below catches up.
    if (std::sqrt(d.x * d.x + d.y * d.y) <= kCameraJumpLength) {
        const float f = static_cast<float>(LayerHost().GetDeltaTickMs()) / 1000.0f * m_parallaxSpeed;
        if (m_bFollowCameraX)
            m_cameraVelocity.x = d.x * f;
        if (m_bFollowCameraY)
            m_cameraVelocity.y = d.y * f;
    }
    m_lastCameraPos = cameraPos;
}

// Moves a layer that has left its range to the opposite bound, dropping the overshoot. The step's
// own velocity must not point back into the range, so a layer placed outside may still travel in;
// at zero velocity, as with camera-driven layers, both sides wrap.
void Background_Customizable::RenderObject::WrapPosition()
{
    const CL_Vec2<float> v = m_stepVelocity[static_cast<size_t>(m_curStep)];
    if (m_bWrapX) {
        if (m_pos.x > m_maxX && v.x >= 0.0f)
            m_pos.x = m_minX;
        else if (m_pos.x < m_minX && v.x <= 0.0f)
            m_pos.x = m_maxX;
    }
    if (m_bWrapY) {
        if (m_pos.y < m_minY && v.y <= 0.0f)
            m_pos.y = m_maxY;
        if (m_pos.y > m_maxY && v.y >= 0.0f)
            m_pos.y = m_minY;
    }
}

void Background_Customizable::RenderObject::Update()
{
    // Also keeps m_curStep a valid index into the step arrays. A step count of 0 switches the
    // layer off.
    if (IsInert())
        return;
    const int32_t deltaMs = LayerHost().GetDeltaTickMs();
    const float dt = static_cast<float>(deltaMs) / 1000.0f;
    const size_t c = static_cast<size_t>(m_curStep);
    if (m_bMoving) {
        // The speed is the step's velocity plus its acceleration times the time already spent in
        // the step, so each step starts again from its own velocity.
        m_pos.x += (m_stepTime * m_stepAcceleration[c].x + m_stepVelocity[c].x) * dt;
        m_pos.y += (m_stepTime * m_stepAcceleration[c].y + m_stepVelocity[c].y) * dt;
        if (m_stepRotating[c]) {
            m_rotation += dt * m_stepRotationSpeed[c];
            if (m_rotation > 360.0f)
                m_rotation -= 360.0f;
        }
    }
    m_stepTime += dt;
    // At most one step is taken per call and the time left over is dropped. A layer of one step
    // never restarts its clock, so its acceleration and scale rate keep building up.
    if (m_stepTime >= m_stepDuration[c] && m_stepCount > 1) {
        m_stepTime = 0.0f;
        if (++m_curStep >= m_stepCount) {
            m_curStep = 0;
            if (m_bResetPosOnLoop)
                m_pos = m_startPos;
        }
    }
    if (m_bHueCycle)
        UpdateHue(static_cast<float>(deltaMs));
}

// Moves the hue by m_hueSpeed per second and folds it back into its range. With a range of 0 to
// 360, a hue of 365 becomes 355 and turns round in ping-pong mode, or wraps to 5 otherwise. The
// fold is applied once, which suits steps shorter than the range.
void Background_Customizable::RenderObject::UpdateHue(float deltaMs)
{
    m_hue += deltaMs / (m_bHueReverse ? -1000.0f : 1000.0f) * m_hueSpeed;
    if (m_hue > m_hueMax) {
        if (m_bHuePingPong) {
            m_bHueReverse = true;
            m_hue = m_hueMax - (m_hue - m_hueMax);
        } else {
            m_hue = m_hue - m_hueMax + m_hueMin;
        }
    } else if (m_hue < m_hueMin) {
        if (m_bHuePingPong) {
            m_bHueReverse = false;
            m_hue = m_hueMin + (m_hueMin - m_hue);
        } else {
            m_hue = m_hueMax - (m_hueMin - m_hue);
        }
    }
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    HSVToRGB(m_hue, 1.0f, 1.0f, &red, &green, &blue);
    // Replaces the whole layer colour, so an alpha set earlier becomes 255.
    m_color = MakeColor(static_cast<uint32_t>(red), static_cast<uint32_t>(green), static_cast<uint32_t>(blue), 255);
}

void Background_Customizable::RenderObject::Draw(float x, float y, const CL_Vec2<float>& scale, uint32_t color) const
{
    const size_t c = static_cast<size_t>(m_curStep);
    BackgroundBlit blit;
    blit.surface = m_pSurface;
    blit.frameX = m_stepFrame[c].x;
    blit.frameY = m_stepFrame[c].y;
    blit.pos = {x, y};
    blit.scale = scale;
    blit.alignment = static_cast<uint32_t>(m_alignment);
    blit.color = color;
    blit.rotation = m_rotation;
    // The layer turns about its own position, wherever the tile is drawn.
    blit.pivotOffset = {m_pos.x - x, m_pos.y - y};
    blit.flipX = m_stepFlipX[c];
    blit.flipY = m_stepFlipY[c];
    blit.edgeInset = m_stepTexelInset[c];
    LayerHost().Blit(blit);
}

// Swings the drawn height by up to 50 times the vertical scale, one cycle taking about 12,566
// ticks. The result is not stored, so wrapping still works on the resting position.
float Background_Customizable::RenderObject::BobbedY(const CL_Vec2<float>& scale) const
{
    if (!m_bBob)
        return m_pos.y;
    const double now = static_cast<double>(LayerHost().GetActiveTick()) + m_phase;
    return m_pos.y + static_cast<float>(std::sin(now * 0.0005) * 50.0) * scale.y;
}

// Draws the tile three times, each pass fading on its own sine 1750 ticks apart. As k goes from 0
// to 1, alpha rises from 0 to 255 and the second and third passes slide up to 7.5 apart from the
// first, in opposite diagonal directions.
void Background_Customizable::RenderObject::DrawShimmerTile(float x, float y, CL_Vec2<float>& scale) const
{
    const double now = static_cast<double>(LayerHost().GetActiveTick());
    for (int32_t pass = 0; pass < 3; ++pass) {
        const float k = 0.5f - static_cast<float>(std::sin((now + pass * 1750 + m_phase) * 0.001)) * 0.5f;
        const uint32_t color = (m_color & 0xFFFFFF00u) | static_cast<uint32_t>(k * 255.0f);
        const float j = k * 7.5f;
        // The scale belongs to the caller, so each pass's factor of 0.975 to 1.025 carries into
        // the next pass and the next tile of the row; Render computes it afresh every frame.
        scale = scale * (0.975f + k * 0.05f);
        const float offset = pass == 0 ? 0.0f : (pass == 1 ? -j : j);
        Draw(x + offset, y + offset, scale, color);
    }
}

void Background_Customizable::RenderObject::Render(const CL_Vec2<float>& cameraPos)
{
    if (IsInert())
        return;
    if (m_bAdditive && m_pSurface)
        m_pSurface->SetBlendingMode(kLayerBlendAdditive);
    // Runs even when the step is hidden, so the camera reference stays current and no jump builds
    // up before the layer shows again.
    FollowCamera(cameraPos);
    const size_t c = static_cast<size_t>(m_curStep);
    if (m_stepVisible[c]) {
        CL_Vec2<float> scale{m_stepTime * m_stepScaleRate[c].x + m_stepScale[c].x,
                             m_stepTime * m_stepScaleRate[c].y + m_stepScale[c].y};
        m_pos.x += m_cameraVelocity.x;
        m_pos.y += m_cameraVelocity.y;
        WrapPosition();
        switch (m_tileMode) {
        case 1: {
            float t = m_pos.x;
            // Starting one tile further left covers the gap at the left edge: with tiles and
            // screen 800 wide and a position of 300, tiles land at -500 and 300.
            if (t > 0.0f)
                t -= m_tileWidth;
            const float y = BobbedY(scale);
            const float advance = m_tileWidth - m_tileOverlap;
            // An advance of zero would never reach m_maxX, so such a layer draws nothing. Rounding
            // down places tiles on whole pixels.
            while (t < m_maxX && advance > 0.0f) {
                t = std::floor(t);
                Draw(t, y, scale, m_color);
                t += advance;
            }
            break;
        }
        case 2: {
            float t = m_pos.y;
            if (t > 0.0f)
                t -= m_tileHeight;
            while (t < m_maxY && m_tileHeight > 0.0f) {
                Draw(m_pos.x, t, scale, m_color);
                t += m_tileHeight;
            }
            break;
        }
        case 3: {
            const float advance = m_tileWidth + m_tileGap;
            if (!(advance > 0.0f))
                break;
            // Steps back by whole periods until a full tile and gap lie left of the screen, which
            // keeps the spacing in phase with the position. Width 100, gap 50 and position 30
            // start the row at -270, then -120, 30 and 180.
            float t = m_pos.x;
            while (t > -m_tileWidth - m_tileGap)
                t -= advance;
            const float y = BobbedY(scale);
            while (t < m_maxX) {
                if (m_bShimmer)
                    DrawShimmerTile(t, y, scale);
                else
                    Draw(t, y, scale, m_color);
                t += advance;
            }
            break;
        }
        default: Draw(m_pos.x, m_pos.y, scale, m_color); break;
        }
    }
    // The blend mode is set on the shared surface, so an additive layer must put it back before
    // another layer draws from the same slot.
    if (m_pSurface)
        m_pSurface->SetBlendingMode(kLayerBlendPremultiplied);
}

Background_Customizable::Background_Customizable() = default;

Background_Customizable::~Background_Customizable()
{
    // Layers point into m_pSurfaces without owning anything there, so they are dropped while the
    // surfaces still exist.
    m_frontLayers.clear();
    m_midLayers.clear();
    m_backLayers.clear();
}

SurfaceAnim* Background_Customizable::UseSurface(int32_t textureIndex, const std::string& path)
{
    if (textureIndex < 0 || textureIndex >= kTextureSlots)
        return nullptr;
    std::unique_ptr<SurfaceAnim>& slot = m_pSurfaces[static_cast<size_t>(textureIndex)];
    // The path counts only while the slot is empty; a later call with another path gets the
    // picture already loaded.
    if (!slot)
        slot = LoadSurface(path, kLayerBlendPremultiplied);
    return slot.get();
}

Background_Customizable::RenderObject Background_Customizable::MakeLayer(SurfaceAnim* surface) const
{
    RenderObject layer;
    layer.m_pSurface = surface;
    // Visibility flags start false, so a layer with more steps has to switch on each further one
    // itself.
    layer.m_stepVisible[0] = true;
    return layer;
}

void Background_Customizable::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    Fill(m_skyColor);
    // At the lowest detail the sky fill is all that is drawn, without the fade overlay.
    if (graphicDetail <= 0.1f)
        return;
    RenderBackLayers(cameraPos);
    RenderMidLayers(cameraPos);
    DrawFadeOverlay();
}

void Background_Customizable::RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    if (graphicDetail > 0.1f)
        RenderFrontLayers(cameraPos);
}

void Background_Customizable::Update()
{
    for (std::vector<RenderObject>* list : {&m_backLayers, &m_midLayers, &m_frontLayers}) {
        for (RenderObject& layer : *list)
            layer.Update();
    }
}

void Background_Customizable::Reset(bool)
{
    // The lists are sorted but not emptied, so layers added again without clearing would be drawn
    // twice.
    for (std::vector<RenderObject>* list : {&m_backLayers, &m_midLayers, &m_frontLayers}) {
        for (RenderObject& layer : *list)
            layer.Reset();
        SortLayersByDepth(*list);
    }
}

void Background_Customizable::RenderBackLayers(const CL_Vec2<float>& cameraPos)
{
    for (RenderObject& layer : m_backLayers)
        layer.Render(cameraPos);
}

void Background_Customizable::RenderMidLayers(const CL_Vec2<float>& cameraPos)
{
    for (RenderObject& layer : m_midLayers)
        layer.Render(cameraPos);
}

void Background_Customizable::RenderFrontLayers(const CL_Vec2<float>& cameraPos)
{
    for (RenderObject& layer : m_frontLayers)
        layer.Render(cameraPos);
}

// Insertion sort with the greatest depth first, so far layers are painted before near ones. The
// strict comparison keeps layers of equal depth in the order they were added: 10, 80000, 99999
// becomes 99999, 80000, 10.
void Background_Customizable::SortLayersByDepth(std::vector<RenderObject>& layers)
{
    for (size_t i = 1; i < layers.size(); ++i) {
        RenderObject moving = layers[i];
        size_t j = i;
        while (j > 0 && layers[j - 1].m_depth < moving.m_depth) {
            layers[j] = layers[j - 1];
            --j;
        }
        layers[j] = moving;
    }
}

void Background_Customizable::AddParallaxLayer(int32_t depth, int32_t textureIndex, const std::string& path,
                                               float scale, float speed, uint32_t colour, const CL_Vec2<float>& pos,
                                               bool followY, bool useScale, float gap, bool gapped, bool fitHeight,
                                               float overlap, bool flipY, bool lowerForWide)
{
    SurfaceAnim* surface = UseSurface(textureIndex, path);
    if (!surface)
        return;
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float textureWidth = static_cast<float>(surface->GetWidth());
    const float textureHeight = static_cast<float>(surface->GetHeight());
    // How much wider the screen is than 4:3: about 0.444 at 16:9, which lowers a 300-high texture
    // by some 133 when lowerForWide is set.
    const float wideness = screen.x / screen.y - 1.3333334f;
    RenderObject layer = MakeLayer(surface);
    // The wrap range spans two screen widths. For a tile fitted to the screen's width without
    // overlap that is two whole tiles, so the wrap does not show.
    layer.m_minX = -screen.x;
    layer.m_maxX = screen.x;
    layer.m_minY = 0.0f;
    layer.m_maxY = screen.y;
    // An explicit scale wins, then fitting the height, then fitting the width. The scale argument
    // still feeds the parallax speed below even when it does not set the size.
    const float s = useScale ? scale : (fitHeight ? screen.y / textureHeight : screen.x / textureWidth);
    layer.m_stepScale[0] = {s, s};
    layer.m_depth = depth;
    layer.m_pos = {pos.x, lowerForWide ? pos.y + textureHeight * wideness : pos.y};
    layer.m_startPos = layer.m_pos;
    layer.m_bFollowCameraX = true;
    layer.m_bFollowCameraY = followY;
    layer.m_parallaxSpeed = scale * speed;
    layer.m_alignment = 4;
    // Render advances in screen units, so the width is stored already scaled.
    layer.m_tileWidth = textureWidth * s;
    layer.m_tileMode = gapped ? 3 : 1;
    layer.m_bWrapX = !gapped;
    layer.m_color = colour;
    layer.m_tileGap = gap;
    layer.m_tileOverlap = overlap;
    layer.m_stepFlipY[0] = flipY;
    AddBackLayer(layer);
}

// Stretches a texture over the full width and the top fraction of the screen: on 800 by 600 with
// fraction 0.5, a 100 by 100 texture is scaled by 8 and 3. Its depth places it behind the bottom
// layer.
void Background_Customizable::AddTopLayer(int32_t textureIndex, const std::string& path, float, float fraction)
{
    SurfaceAnim* surface = UseSurface(textureIndex, path);
    if (!surface)
        return;
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject layer = MakeLayer(surface);
    layer.m_maxX = screen.x;
    layer.m_maxY = screen.y * fraction;
    layer.m_stepScale[0] = {screen.x / static_cast<float>(surface->GetWidth()),
                            screen.y * fraction / static_cast<float>(surface->GetHeight())};
    layer.m_depth = 99999;
    layer.m_alignment = 0;
    AddBackLayer(layer);
}

// Counterpart for the lower edge: with height 600 and fraction 0.25 the band starts at 450 and the
// texture is stretched over the remaining 150. Its depth of 80000 draws it after the top layer,
// and before any back layer of smaller depth.
void Background_Customizable::AddBottomLayer(int32_t textureIndex, const std::string& path, float, float fraction)
{
    SurfaceAnim* surface = UseSurface(textureIndex, path);
    if (!surface)
        return;
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject layer = MakeLayer(surface);
    layer.m_maxX = screen.x;
    layer.m_minY = screen.y - screen.y * fraction;
    layer.m_maxY = screen.y;
    layer.m_stepScale[0] = {screen.x / static_cast<float>(surface->GetWidth()),
                            (screen.y - layer.m_minY) / static_cast<float>(surface->GetHeight())};
    layer.m_depth = 80000;
    layer.m_pos = {0.0f, layer.m_minY};
    layer.m_startPos = layer.m_pos;
    layer.m_alignment = 0;
    AddBackLayer(layer);
}

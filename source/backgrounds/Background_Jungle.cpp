/*
 * Draws a jungle from a layout randomised once in the constructor and from offsets that build up
 * as the camera moves. Render measures that movement against m_lastCameraPos for the hills and
 * trees, and RenderForeground does the same for the ferns before storing the new position. Render
 * therefore has to run before RenderForeground in a frame, or it would compare against a position
 * that is already updated.
 */
#include "source/backgrounds/Background_Jungle.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

#include <cmath>
#include <utility>

Background_Jungle::Background_Jungle()
    : m_sky(LoadSurface("game/jungle_sky.hxtex", 2)),
      m_hills{LoadSurface("game/jungle_hills.hxtex", 2), LoadSurface("game/jungle_hills2.hxtex", 2)},
      m_treeSurfaces{LoadSurface("game/jungle_zigarat.hxtex", 2), LoadSurface("game/jungle_tree.hxtex", 2),
                     LoadSurface("game/jungle_tree02.hxtex", 2)},
      m_fern(LoadSurface("game/jungle_fern.hxtex", 2)),
      m_foreground(LoadSurface("game/jungle_forground.hxtex", 2)),
      m_haze(LoadSurface("game/haze.hxtex", 2))
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    bool zigguratPlaced = false;
    for (size_t j = 0; j < kTrees; ++j) {
        // Type 0 is the ziggurat. Once it has been drawn, the range starts at 1, so there is never
        // more than one.
        if (zigguratPlaced) {
            m_treeType[j] = RandomRangeInt(1, 3);
        } else {
            m_treeType[j] = RandomInt(3);
            zigguratPlaced = m_treeType[j] == 0;
        }
        m_treeBaseY[j] = RandomRangeFloat(0.1f * screen.y, 0.7f * screen.y) * aspect;
        m_treeFlip[j] = RandomInt(2) != 0;
        const float scale = m_treeType[j] == 0 ? 1.75f : RandomRangeFloat(1.0f, 1.0f);
        m_treeScale[j] = {scale, scale};
        m_treeBaseX[j] = RandomRangeFloat(0.0f, HillWidth() > 0.0f ? screen.x / HillWidth() * 2304.0f : 0.0f);
    }
    // Trees lower on the screen are drawn over the higher ones; position and facing stay put.
    for (size_t i = 1; i < kTrees; ++i) {
        // An insertion sort on the base height. Type and scale have to move together, because the
        // ziggurat has its own scale of 1.75.
        for (size_t j = i; j > 0 && m_treeBaseY[j - 1] > m_treeBaseY[j]; --j) {
            std::swap(m_treeBaseY[j - 1], m_treeBaseY[j]);
            std::swap(m_treeType[j - 1], m_treeType[j]);
            std::swap(m_treeScale[j - 1], m_treeScale[j]);
        }
    }
    for (size_t i = 0; i < kFerns; ++i) {
        RandomInt(1);
        m_fernYOffset[i] = RandomRangeFloat(0.0f, 8.0f);
        m_fernJitter[i] = RandomRangeFloat(-96.0f, 96.0f);
        m_fernFlip[i] = RandomInt(2) != 0;
        m_fernScale[i] = RandomRangeFloat(0.75f, 1.75f);
    }
    m_zoom = {1.0f, 1.0f};
}

Background_Jungle::~Background_Jungle() = default;

float Background_Jungle::HillWidth() const
{
    return static_cast<float>(m_hills[0]->GetWidth());
}

void Background_Jungle::Reset(bool atPlayer)
{
    if (atPlayer)
        SetWorldRectFromMap();
    else
        m_worldRect = ScreenRect();
    const float width = HillWidth();
    const float height = static_cast<float>(m_hills[0]->GetHeight());
    // The zoom is the world rectangle's size over that of the first hill picture. A picture
    // without a size gives 0 instead of a division by zero.
    SetZoom({width > 0.0f ? (m_worldRect.right - m_worldRect.left) / width : 0.0f,
             height > 0.0f ? (m_worldRect.bottom - m_worldRect.top) / height : 0.0f});
}

void Background_Jungle::Render(const CL_Vec2<float>& c, float graphicDetail)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    Fill(kSkyColor);
    if (graphicDetail <= 0.1f)
        return;
    BlitWhole(m_sky.get(), {0.0f, 0.0f},
              {screen.x / static_cast<float>(m_sky->GetTextureWidth()),
               screen.y / static_cast<float>(m_sky->GetTextureHeight())},
              0);
    // Old position minus new: when the camera moves right, dx is negative and the scenery slides
    // left.
    const float dx = m_lastCameraPos.x - c.x;
    const float dy = m_lastCameraPos.y - c.y;
    const float ws = m_screenSize.x;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    const float hillWidth = HillWidth();
    // The steps below divide by the hill width, so a picture of zero width ends the drawing here.
    if (hillWidth <= 0.0f)
        return;
    m_offsetX[0] += (ws / hillWidth) * dx * m_hillParallax;
    m_offsetY[0] += dy * m_hillParallax * 0.25f;
    for (size_t r = 0; r < 2; ++r) {
        const float rowWidth = static_cast<float>(m_hills[r]->GetWidth());
        const float s = rowWidth > 0.0f ? ws / rowWidth : 0.0f;
        BlitWhole(m_hills[r].get(), {m_offsetX[r], m_offsetY[r] - 128.0f * s},
                  {s * aspect * 2.5f, s / aspect * 1.5f * 2.5f}, 0);
    }
    const float e = ws / hillWidth * 0.5f;
    for (size_t j = 0; j < kTrees; ++j) {
        // The ziggurat is drawn before the other trees so that they can cover it. It starts from a
        // fixed place, 75% across and 10% down the screen, and ignores its random base position.
        // The loop stops after it because no second one exists.
        if (m_treeType[j] != 0)
            continue;
        m_offsetX[1 + j] += dx * m_treeParallax;
        m_offsetY[1 + j] += dy * m_treeParallax * 0.1f;
        BlitFrame(m_treeSurfaces[0].get(), 0, 0,
                  {0.75f * screen.x + m_offsetX[1 + j], 0.1f * screen.y + m_offsetY[1 + j]},
                  {m_treeScale[j].x * e, m_treeScale[j].y * e}, 0, kColorWhite, 0.0f, m_treeFlip[j]);
        break;
    }
    for (size_t j = 0; j < kTrees; ++j) {
        if (m_treeType[j] <= 0)
            continue;
        // Speed grows with the slot: with the default parallax, tree 0 moves at 0.4 and tree 95 at
        // 1.35 of the camera's movement. As the trees are sorted by height, the lower ones slide
        // faster and seem nearer. Tree j keeps its offset in slot 1 + j.
        const float f = m_treeParallax + 0.01f * static_cast<float>(j);
        m_offsetX[1 + j] += dx * f;
        m_offsetY[1 + j] += dy * f * 0.1f;
        BlitFrame(m_treeSurfaces[static_cast<size_t>(m_treeType[j])].get(), 0, 0,
                  {m_treeBaseX[j] + m_offsetX[1 + j], m_treeBaseY[j] + m_offsetY[1 + j]},
                  {m_treeScale[j].x * e, m_treeScale[j].y * e}, 0, kColorWhite, 0.0f, m_treeFlip[j]);
    }
    DrawFadeOverlay();
}

void Background_Jungle::RenderForeground(const CL_Vec2<float>& c, float graphicDetail)
{
    if (graphicDetail <= 0.1f)
        return;
    IBackgroundHost& host = Host();
    const CL_Vec2<float> screen = host.GetScreenSize();
    const float hillWidth = HillWidth();
    const float a = hillWidth > 0.0f ? m_screenSize.x / hillWidth * 0.5f : 0.0f;
    m_hazeTime += static_cast<float>(host.GetDeltaTickMs()) * 0.001f;
    const float foregroundWidth = static_cast<float>(m_foreground->GetWidth());
    for (int32_t i = 0; i < 4; ++i) {
        // Even bands follow a sine and odd ones a slower cosine, so neighbouring bands swell and
        // shrink out of step.
        const float w = (i % 2) == 0 ? std::sin(m_hazeTime) : std::cos(0.75f * m_hazeTime);
        const float s = (foregroundWidth > 0.0f ? screen.x / foregroundWidth : 0.0f) + a + 0.075f * w;
        BlitWhole(m_haze.get(), {0.0f, screen.y * 0.25f * static_cast<float>(i)}, {s, s}, 0,
                  MakeColor(200, 200, 200, i == 3 ? 175 : 50));
    }
    const float v = host.GetSettingFloat("zoomSave");
    // The scroll rate is a fixed part plus one that depends on the zoom setting. With v = 1, a =
    // 0.5 and the default parallax it is 0.125 + 2.5 = 2.625 per unit of camera movement.
    m_fernScroll += (m_lastCameraPos.x - c.x) * (v * 0.25f * a + m_fernParallax);
    for (size_t i = 0; i < kFerns; ++i) {
        const float scale = a * m_fernScale[i] * 0.5f;
        // Ferns stand 256 units apart before scaling. The jitter stays within 96 either way, so
        // two neighbours can close up by at most 192 and keep their order.
        BlitFrame(m_fern.get(), 0, 0,
                  {m_fernScroll - 1024.0f + (256.0f * static_cast<float>(i) + m_fernJitter[i]) * a * 0.5f,
                   screen.y + m_fernYOffset[i]},
                  {scale, scale}, 4, kColorWhite, 0.0f, m_fernFlip[i]);
    }
    // Stored last, because the fern scroll above still needs the previous position.
    m_lastCameraPos = host.GetCameraPos();
}

/*
 * Keeps a pool of clouds that are spawned at random, drifted, recycled and drawn through the
 * background host. Positions are stored divided by a cloud's scale and multiplied back when drawn,
 * so the same stored speed moves a near cloud faster than a far one. The owner's world rectangle
 * must be set before clouds are spawned, and the list must be in ascending scale order before a
 * band is rendered. Update can give a cloud a new scale, so that order has to be restored before
 * the next drawing.
 */
#include "source/backgrounds/Background_Clouds.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/Background.h"

#include <utility>

namespace {

constexpr uint32_t kCloudSurfaceBlend = 2;

// Both tints reach white at scale 1 and deepen with distance: at 0.1, mode 1 gives (205, 25, 25)
// and the other modes (111, 219, 243).
uint32_t CloudTint(int32_t colorMode, float scale)
{
    if (colorMode == 1) {
        return MakeColor(200 + static_cast<uint32_t>(55.0f * scale), static_cast<uint32_t>(255.0f * scale),
                         static_cast<uint32_t>(255.0f * scale), 255);
    }
    return MakeColor(96 + static_cast<uint32_t>(159.0f * scale), 215 + static_cast<uint32_t>(40.0f * scale),
                     242 + static_cast<uint32_t>(13.0f * scale), 255);
}

}  // namespace

Background_Clouds::Background_Clouds(Background* owner, const std::string& texturePath, int32_t motionMode,
                                     int32_t colorMode)
    : m_motionMode(motionMode), m_colorMode(colorMode), m_surface(std::make_unique<SurfaceAnim>()), m_pOwner(owner)
{
    m_surface->SetBlendingMode(kCloudSurfaceBlend);
    const std::string resolved = GetBackgroundHost().ResolvePath(texturePath);
    // A picture that cannot be read is logged by the surface and draws nothing, as a missing one.
    if (!resolved.empty())
        (void)m_surface->LoadFile(resolved, false);
}

Background_Clouds::~Background_Clouds() = default;

void Background_Clouds::SpawnCloud(Cloud& cloud) const
{
    const CL_Rect<float>& r = m_pOwner->m_worldRect;
    cloud.scale = RandomRangeFloat(0.1f, 1.0f);
    cloud.flip = RandomRangeFloat(0.0f, 1.0f) < 0.5f;
    // Dividing by scale cancels the multiplication in Render: with a rectangle from 0 to 1000 and
    // scale 0.5, x is picked from 0 to 2000 and drawn from 0 to 1000. The minimum scale of 0.1
    // keeps the divisor off zero.
    cloud.x = RandomRangeFloat(0.0f, (r.right - r.left) / cloud.scale) + r.left / cloud.scale;
    cloud.y = RandomRangeFloat(0.0f, (r.bottom - r.top) * 0.5f / cloud.scale) + r.top / cloud.scale;
    cloud.speedY = 0.0f;
    cloud.speedX = m_motionMode == 0 ? RandomRangeFloat(-0.05f, -1.0f) : 0.0f;
    cloud.color = CloudTint(m_colorMode, cloud.scale);
}

void Background_Clouds::Spawn(int32_t count)
{
    m_pClouds.assign(static_cast<size_t>(count > 0 ? count : 0), Cloud{});
    for (Cloud& cloud : m_pClouds)
        SpawnCloud(cloud);
    m_count = static_cast<uint32_t>(m_pClouds.size());
    m_coverRects.resize(m_coverRects.size() + m_pClouds.size());
}

void Background_Clouds::SpawnOverArea(bool refreshWorld)
{
    if (refreshWorld) {
        m_pOwner->SetWorldRectFromMap();
    } else {
        m_pOwner->m_worldRect = Background::ScreenRect();
        m_pOwner->m_worldRect.bottom *= 1.25f;
    }
    Spawn(refreshWorld ? 50 : 20);
}

void Background_Clouds::SortByDepth()
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 1; i < m_pClouds.size(); ++i) {
            // Strictly less, so equal scales do not swap and the loop ends; a list still in order
            // costs a single pass.
            if (m_pClouds[i].scale < m_pClouds[i - 1].scale) {
                std::swap(m_pClouds[i], m_pClouds[i - 1]);
                swapped = true;
            }
        }
    }
}

void Background_Clouds::Update()
{
    const CL_Rect<float>& r = m_pOwner->m_worldRect;
    const float frameFactor = static_cast<float>(GetBackgroundHost().GetDeltaTickMs()) / 20.0f;
    for (Cloud& cloud : m_pClouds) {
        cloud.x += frameFactor * cloud.speedX;
        // Both limits are drawn positions divided back by scale. A recycled cloud re-enters 1.2
        // widths along, past the right edge yet short of the 1.4 limit, so it is not recycled
        // again at once: for 0 to 1000 and scale 0.5, x becomes 2400 against a limit of 2800.
        const bool leftBehind = cloud.x < (r.left - m_pOwner->m_zoom.x * 197.0f * cloud.scale) / cloud.scale;
        const bool tooFar = cloud.x > ((r.right - r.left) * 1.4f + r.left) / cloud.scale;
        if (leftBehind || tooFar) {
            SpawnCloud(cloud);
            cloud.x = ((r.right - r.left) * 1.2f + r.left) / cloud.scale;
        }
    }
}

void Background_Clouds::Render(const CL_Vec2<float>& cameraPos, float graphicDetail, float minScale, float maxScale)
{
    if (graphicDetail <= 0.4f || m_pClouds.empty())
        return;
    const CL_Vec2<float> zoom = m_pOwner->m_zoom;
    for (size_t i = 0; i < m_pClouds.size(); ++i) {
        Cloud& cloud = m_pClouds[i];
        if (cloud.scale < minScale)
            continue;
        // In ascending order no later cloud can belong to the band. Excluding maxScale keeps
        // adjoining bands from drawing a cloud twice.
        if (cloud.scale >= maxScale)
            break;
        const CL_Vec2<float> p{cloud.scale * cloud.x - cameraPos.x, cloud.scale * cloud.y - cameraPos.y};
        const CL_Vec2<float> drawn{zoom.x * cloud.scale, zoom.y * cloud.scale};
        // High detail replaces the tint with white whose alpha follows depth, 127 at scale 0.5.
        if (graphicDetail > 0.8f)
            cloud.color = 0xFFFFFF00u + static_cast<uint32_t>(255.0f * cloud.scale);
        BackgroundBlit blit;
        blit.surface = m_surface.get();
        blit.pos = p;
        blit.scale = drawn;
        blit.color = cloud.color;
        blit.flipX = cloud.flip;
        GetBackgroundHost().Blit(blit);
        if (i < m_coverRects.size()) {
            m_coverRects[i] = {p.x, p.y, p.x + static_cast<float>(m_surface->GetWidth()) * drawn.x,
                               p.y + static_cast<float>(m_surface->GetHeight()) * drawn.y};
        }
    }
}

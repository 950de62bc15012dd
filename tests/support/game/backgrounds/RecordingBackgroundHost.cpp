/*
 * Stands in for the game behind the backgrounds by answering their queries from public fields the
 * test sets and logging what they draw. Construction registers the object as the global host and
 * destruction clears it. FillRect, Blit and DrawText append to one shared log in call order, then
 * forward to the base class or the test's font when m_bDraw is set. DrawsOf and CountDraws read
 * that log, which grows until ClearDraws.
 */
#include "tests/support/game/backgrounds/RecordingBackgroundHost.h"

#include "engine/renderer/HXFont.h"
#include "engine/renderer/SurfaceAnim.h"

#include <algorithm>

namespace testsupport {

namespace {

std::string BaseFileName(const std::string& path)
{
    // Cuts at the first "game/", so "/tmp/run/game/sun.rttex" becomes "game/sun.rttex" and tests
    // need not know the temporary folder. A path without it is kept whole.
    const size_t game = path.find("game/");
    return game == std::string::npos ? path : path.substr(game);
}

}  // namespace

RecordingBackgroundHost::RecordingBackgroundHost(std::string folder) : m_folder(std::move(folder))
{
    SetBackgroundHost(this);
}

RecordingBackgroundHost::~RecordingBackgroundHost()
{
    // Clears the host rather than restoring an earlier one, so the lifetimes of two such hosts
    // must not overlap.
    SetBackgroundHost(nullptr);
}

std::vector<BackgroundDraw> RecordingBackgroundHost::DrawsOf(const std::string& file) const
{
    std::vector<BackgroundDraw> draws;
    std::copy_if(m_draws.begin(), m_draws.end(), std::back_inserter(draws), [&](const BackgroundDraw& draw) {
        return draw.kind == BackgroundDraw::Kind::Blit && draw.file == file;
    });
    return draws;
}

size_t RecordingBackgroundHost::CountDraws(BackgroundDraw::Kind kind) const
{
    return static_cast<size_t>(
        std::count_if(m_draws.begin(), m_draws.end(), [&](const BackgroundDraw& draw) { return draw.kind == kind; }));
}

CL_Rect<float> RecordingBackgroundHost::GetCameraViewRect() const
{
    // A larger zoom shows less world: a 1024-wide screen at zoom 2 with the camera at x 100 spans
    // 100 to 612. Neither zoom component may be zero.
    return {m_cameraPos.x, m_cameraPos.y, m_cameraPos.x + m_screen.x / m_cameraZoom.x,
            m_cameraPos.y + m_screen.y / m_cameraZoom.y};
}

CL_Vec2<float> RecordingBackgroundHost::WorldToScreen(const CL_Vec2<float>& world) const
{
    // The integer cast drops the fraction towards zero, so 10.9 becomes 10 and -0.5 becomes 0.
    return {static_cast<float>(static_cast<int32_t>((world.x - m_cameraPos.x) * m_cameraZoom.x)),
            static_cast<float>(static_cast<int32_t>((world.y - m_cameraPos.y) * m_cameraZoom.y))};
}

void RecordingBackgroundHost::SpawnEffect(int32_t id, const CL_Vec2<float>& pos, float value1, float value2)
{
    m_effects.push_back({id, pos, value1, value2});
}

bool RecordingBackgroundHost::GetRandomNetId(int32_t* netId)
{
    // Takes the front id on each call, which keeps runs repeatable. With no ids, *netId is left
    // untouched.
    if (m_netIds.empty())
        return false;
    *netId = m_netIds.front();
    return true;
}

const ItemInfo* RecordingBackgroundHost::GetItem(int32_t id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

SurfaceAnim* RecordingBackgroundHost::GetItemSurface(int32_t id, bool)
{
    const auto found = m_itemSurfaces.find(id);
    return found == m_itemSurfaces.end() ? nullptr : found->second;
}

void RecordingBackgroundHost::FillRect(const CL_Rect<float>& rect, uint32_t color)
{
    BackgroundDraw draw;
    draw.kind = BackgroundDraw::Kind::Fill;
    draw.rect = rect;
    draw.color = color;
    m_draws.push_back(draw);
    if (m_bDraw)
        GameBackgroundHost::FillRect(rect, color);
}

void RecordingBackgroundHost::Blit(const BackgroundBlit& blit)
{
    BackgroundDraw draw;
    draw.kind = BackgroundDraw::Kind::Blit;
    draw.blit = blit;
    draw.color = blit.color;
    // A blit without a surface is still logged, with an empty file and blend mode -1. The mode is
    // read now because a shared sheet may change it before the test looks.
    if (blit.surface) {
        draw.file = BaseFileName(blit.surface->GetFileName());
        draw.blendMode = blit.surface->GetBlendingMode();
    }
    m_draws.push_back(draw);
    if (m_bDraw)
        GameBackgroundHost::Blit(blit);
}

void RecordingBackgroundHost::DrawText(const std::string& text, const CL_Vec2<float>& pos, float scale, uint32_t color)
{
    BackgroundDraw draw;
    draw.kind = BackgroundDraw::Kind::Text;
    draw.file = text;
    draw.blit.pos = pos;
    draw.blit.scale = {scale, scale};
    draw.color = color;
    m_draws.push_back(draw);
    // Text has its own early return because drawing it has two possible targets.
    if (!m_bDraw)
        return;
    if (m_pFont)
        m_pFont->DrawScaled(pos.x, pos.y, text, scale, color);
    else
        GameBackgroundHost::DrawText(text, pos, scale, color);
}

float RecordingBackgroundHost::GetLineHeight(float scale)
{
    return m_pFont ? m_pFont->GetLineHeight(scale) : 16.0f * scale;
}

}  // namespace testsupport

// Which background the world renderer shows: the world's weather id turned into a background by
// the maker the backgrounds install, the background lock of battles, and the world-arrival steps.
#include "world/WorldRenderer.h"

#include "source/backgrounds/BackgroundFactory.h"
#include "world/World.h"

namespace {

WorldBackgroundMaker g_worldBackgroundMaker = &MakeWorldBackground;

}  // namespace

void SetWorldBackgroundMaker(WorldBackgroundMaker maker) { g_worldBackgroundMaker = maker; }

WorldBackgroundMaker GetWorldBackgroundMaker() { return g_worldBackgroundMaker; }

void WorldRenderer::SelectBackground(int32_t id)
{
    // The mascot background needs the world lock's settings word; without it it is the Default one.
    id = ResolveMascotBackgroundId(id, m_pWorld);
    if (id == m_currentBackgroundId) {
        if (m_pBackground)
            m_pBackground->OnSelectedAgain();
        return;
    }
    if (m_bBackgroundLock)
        return;
    m_currentBackgroundId = id;
    m_pBackground.reset();
    if (g_worldBackgroundMaker)
        m_pBackground = g_worldBackgroundMaker(id, m_pWorld);
    if (!m_pBackground)
        return;
    m_pBackground->SetZoom(m_camera.GetZoom());
    m_pBackground->Reset(true);
}

void WorldRenderer::SelectBackgroundForWeather()
{
    if (m_pWorld)
        SelectBackground(m_pWorld->GetWeather());
}

void WorldRenderer::OnWorldLoaded()
{
    m_bBackgroundLock = false;
    SelectBackgroundForWeather();
    m_robots.RegisterAll(GetTileMap());
}

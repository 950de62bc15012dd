// Which background the world renderer shows: the world's weather id turned into a background by
// the maker the backgrounds install, the background lock of battles, and the world-arrival steps.
#include "world/WorldRenderer.h"

#include "source/backgrounds/BackgroundFactory.h"
#include "source/backgrounds/Background_Mascot.h"
#include "source/backgrounds/TileSettings.h"
#include "source/store/AdChannelManager.h"
#include "world/Tile.h"
#include "world/TileExtraRoles.h"
#include "world/World.h"

namespace {

WorldBackgroundMaker g_worldBackgroundMaker = &MakeWorldBackground;

constexpr int32_t kMascotBackgroundId = 41;
constexpr int32_t kMascotSettingsItem = 6280;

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
        if (id == kMascotBackgroundId)
            ApplyMascotSettings(dynamic_cast<Background_Mascot*>(m_pBackground.get()));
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
    if (id == kMascotBackgroundId)
        ApplyMascotSettings(dynamic_cast<Background_Mascot*>(m_pBackground.get()));
    m_pBackground->SetZoom(m_camera.GetZoom());
    m_pBackground->Reset(true);
}

void WorldRenderer::ApplyMascotSettings(Background_Mascot* mascot)
{
    const Tile* settings = FirstTileOf(m_pWorld, kMascotSettingsItem);
    const Tile* lock = m_pWorld ? m_pWorld->m_worldLockTile : nullptr;
    if (!settings || !mascot || !lock || !lock->m_extra)
        return;
    // The lock's word packs the main item in its low half and the second item in its high half.
    const int32_t word = ReadExtraWord(lock);
    mascot->ApplyTileSettings(ReadTileSettings(settings, kMascotSettingsItem), ExtraWordLow(word), ExtraWordHigh(word));
}

void WorldRenderer::RefreshMascotBackground()
{
    if (m_currentBackgroundId == kMascotBackgroundId)
        SelectBackground(kMascotBackgroundId);
}

void WorldRenderer::SelectBackgroundForWeather()
{
    // The boards of the old scenery stop showing ads while the new one is made.
    if (AdChannelManager* channels = GetAdChannels())
        channels->PauseAllChannels();
    if (m_pWorld)
        SelectBackground(m_pWorld->GetWeather());
}

void WorldRenderer::OnWorldLoaded()
{
    m_bBackgroundLock = false;
    SelectBackgroundForWeather();
    m_tileEffects.Rebuild();
    m_robots.RegisterAll(GetTileMap());
    // The song of the arriving world starts at the default tempo until its lock's is read.
    m_noteSequencer.m_noteStepInterval = NoteSequencer::kDefaultStepInterval;
    if (IsWorldAdActive()) {
        ResetWorldAdReportTimer();
        RefreshAdPlacements();
    }
}

void WorldRenderer::RefreshAdPlacements()
{
    if (!IsWorldAdActive() || !m_pWorld || !m_pWorld->IsLoaded())
        return;
    m_adPlacements = BuildWorldAdRects(m_pWorld->m_adSurfaceTiles, *m_pWorld->GetTileMap());
    AdChannelManager* channels = GetAdChannels();
    for (WorldAdRect& board : m_adPlacements)
        board.channel = channels ? channels->GetChannelForAspect(board.aspect) : nullptr;
}

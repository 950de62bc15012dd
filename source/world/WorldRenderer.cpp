// The world renderer's life, update and draw order; see WorldRenderer.h. The passes themselves live
// in WorldTilePasses.cpp, WorldTileDraw.cpp, WorldTileCell.cpp and WorldDroppedObjects.cpp.
#include "world/WorldRenderer.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Variant.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarHost.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/GameParticleAvatarDrawer.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/WorldCameraFrameDrawer.h"
#include "source/session/GameLogicComponent.h"
#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/Tile.h"
#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/PveNpcManager.h"
#include "world/WorldLinks.h"
#include "world/WorldNpcList.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

// How often the running item-974 tiles are counted again.
constexpr float kItem974RecountPeriodMs = 500.0f;
// SetPositionalMusic has to be called again within this time to keep its music going.
constexpr uint32_t kPositionalMusicLifeMs = 1500;
// Tiles of this visual type sparkle now and then with this effect.
constexpr int32_t kRandomSparkleVisual = 18;
constexpr int32_t kRandomSparkleEffect = 106;

void SetIdentityColor()
{
    Matrix4 identity;
    identity.SetIdentity();
    SetColorMatrixHSL(identity);
}

// The networked objects whose shadows, bodies and labels are drawn between the world's passes, with
// the avatar renderer looking through the world's camera; null when there are none to draw.
NetObjectManager* PrepareNetObjectDrawing(const WorldCamera& camera, CL_Vec2<float> origin)
{
    NetObjectManager* objects = GetAvatarHost().GetNetObjects();
    if (!objects || objects->GetObjectCount() == 0)
        return nullptr;
    GetAvatarRenderer()->SetView(camera.GetPos(), camera.GetZoom().x, origin);
    return objects;
}

float AppSettingFloat(const char* name, float withoutApp)
{
    App* app = GetExistingApp();
    return app ? app->GetVar(name)->GetFloat() : withoutApp;
}

}  // namespace

WorldRenderer::WorldRenderer()
    : m_pParticleFrameDrawer(std::make_unique<WorldCameraFrameDrawer>(m_camera)),
      m_pParticleAvatarDrawer(std::make_unique<GameParticleAvatarDrawer>(&FindGameAvatarRenderData)),
      m_pParticles(std::make_unique<ParticleManager>()),
      m_pMannequin(std::make_unique<AvatarRenderData>())
{
    m_camera.m_pRenderer = this;
    m_pParticles->SetFrameDrawer(m_pParticleFrameDrawer.get());
    m_pParticles->SetAvatarDrawer(m_pParticleAvatarDrawer.get());
    // A figure on a tile keeps no pet and none of a live avatar's extras.
    m_pMannequin->Reset();
    m_pMannequin->m_suppressPet = 1;
    m_pMannequin->m_drawnAsPet = 1;
    m_pSheets = GetTileSheetManager();
    m_randomTileCountdown = RandomRangeFloat(10.0f, 240.0f);
    LoadSheets();
    m_musicDistance = 0.0f;
}

WorldRenderer::~WorldRenderer()
{
    App* app = GetExistingApp();
    AudioManager* audio = GetAudioManager();
    // Music left playing by the world's music sources ends, and the player's volume returns.
    if (app && IsBaseAppAlive() && audio) {
        audio->SetMusicVolume(app->GetVar("music_vol")->GetFloat());
        audio->StopMusic();
    }
    m_pBackground.reset();
    // The world model must not reach a renderer that is gone.
    if (GetWorldView() == this)
        SetWorldView(nullptr);
}

WorldTileMap* WorldRenderer::GetTileMap() { return m_pWorld ? m_pWorld->GetTileMap() : nullptr; }

void WorldRenderer::Update(const CL_Vec2<float>& viewSize, const CL_Vec2<float>& zoom)
{
    BaseApp* app = GetBaseApp();
    const float deltaMs = app ? static_cast<float>(app->GetDeltaTick()) : 0.0f;
    const float seconds = deltaMs / 1000.0f;
    // The wave phase stops while the game timer is paused; the clocks below go on. It grows by 1.2
    // per 20 ms, which is 60 a second.
    if (app && !app->GetGameTimer()->IsPaused())
        m_wavePhase += 1.2f * (deltaMs / 20.0f);
    m_runningSeconds += seconds;
    m_camera.Follow(viewSize, zoom);
    m_pParticles->Update();
    m_steam.Update(m_pWorld);
    m_tileEffects.Update(seconds);
    if (m_pBackground) {
        m_pBackground->SetScreenSize(viewSize);
        m_pBackground->Update();
    }
    UpdateClocks(seconds);
    UpdateFlicker();
    m_noteSequencer.Update(m_pWorld, seconds, m_musicTrack);
    // The fade update sets the refreshed flag while the override is negative: fades are then
    // recomputed about every 0.1 s whatever the frame rate.
    if (m_fadeOverride < 0.0f && m_bFadeRefreshed) {
        m_fadeOverride += 0.1f;
        m_bFadeRefreshed = false;
    }
    // Runs in the same update as the refill above: from -0.005 the override goes to 0.095, and a
    // 16 ms frame leaves 0.079. It then counts down until it is negative and the next fade update
    // may set the flag again.
    if (!m_bFadeRefreshed)
        m_fadeOverride -= seconds;
    m_recountTime += deltaMs / kItem974RecountPeriodMs;
    if (m_recountTime >= 1.0f) {
        // Keeps just the fraction, so a long frame leads to one recount, not several: 1200 ms from
        // 0 gives 2.4, one count, and 0.4 carried over.
        m_recountTime -= std::floor(m_recountTime);
        CountRunningItem974Tiles();
    }
    UpdateRandomTile(seconds);
    GetWorldNpcList()->Update(seconds);
    m_robots.Update(m_movingSprites);
    m_movingSprites.Update();
    ReportWorldAdVisibility(m_adPlacements, {});
}

void WorldRenderer::UpdateClocks(float seconds)
{
    m_oneSecondTime += seconds;
    if (m_oneSecondTime > 1.0f) {
        // One second is taken off per call, so after a 2.5 s frame 1.5 is left and the flag is set
        // again on the next update. The short tick below works the same way; both flags are raised
        // here and not lowered.
        m_oneSecondTime -= 1.0f;
        m_bOneSecondTick = true;
    }
    m_shortTickTime += seconds;
    if (m_shortTickTime > 0.3f) {
        m_shortTickTime -= 0.3f;
        m_bShortTick = true;
    }
    m_rainbowHue += 20.0f * seconds;
    // fmod in place of repeated subtraction: a long frame must not loop for long.
    if (m_rainbowHue >= 360.0f)
        m_rainbowHue = std::fmod(m_rainbowHue, 360.0f);
}

// A random walk per call, not per second, so its pace follows the frame rate. Below 200 the extra
// 3 pulls it up: 100 with a draw of -5 becomes 95, then 98. An occasional jump puts it between 200
// and 255, whatever it was before.
void WorldRenderer::UpdateFlicker()
{
    m_flickerLevel += RandomRangeInt(-5, 5);
    if (m_flickerLevel < 0)
        m_flickerLevel = 0;
    if (m_flickerLevel < 200)
        m_flickerLevel += 3;
    if (m_flickerLevel > 255)
        m_flickerLevel = 255;
    if (RandomInt(30) == 0)
        m_flickerLevel = RandomRangeInt(200, 255);
}

void WorldRenderer::UpdateRandomTile(float seconds)
{
    m_randomTileCountdown -= seconds;
    if (m_randomTileCountdown > 0.0f)
        return;
    // With no tile chosen the countdown waits at 0, so the sparkle comes on the first update that
    // finds a fitting tile.
    if (!m_pRandomTile) {
        m_randomTileCountdown = 0.0f;
        return;
    }
    const ItemInfo* item = GetItemInfoManager()->GetItem(m_pRandomTile->GetVisibleForeground());
    if (!item || item->visualEffect != kRandomSparkleVisual)
        return;
    m_randomTileCountdown += RandomRangeFloat(10.0f, 240.0f);
    const CL_Vec2<float> centre = m_pRandomTile->GetCenterPos();
    m_pParticles->SpawnEffect(kRandomSparkleEffect, centre.x, centre.y, 0.0f, 1.0f, 0.0f, 0);
}

// Level 0 is no access or no lock, 1 the owner of the world lock, 2 a player it grants access to;
// the numbers name cases, not strength. Ownership is tested first, so an owner who would also pass
// HasAccess gets 1. Draw needs the level before it draws the note playhead.
void WorldRenderer::ComputeLockAccessLevel()
{
    m_lockAccessLevel = 0;
    const ILocalPlayer* player = GetLocalPlayerLink();
    const Tile* lock = m_pWorld ? m_pWorld->m_worldLockTile : nullptr;
    if (!player || !lock || !lock->m_extra)
        return;
    if (lock->m_extra->m_owner == player->GetUserID())
        m_lockAccessLevel = 1;
    else if (lock->m_extra->HasAccess(player->GetUserID(), nullptr))
        m_lockAccessLevel = 2;
}

// The background counts as shown unless a world lock has bit 0x20 of its flags set; no world, no
// lock and a lock without extra data all give true.
bool WorldRenderer::IsLockBackgroundShown() const
{
    const Tile* lock = m_pWorld ? m_pWorld->m_worldLockTile : nullptr;
    return !(lock && lock->m_extra && (lock->m_extra->m_flags & 0x20) != 0);
}

void WorldRenderer::DrawBackground()
{
    if (!m_pBackground)
        return;
    m_pBackground->SetZoom(m_camera.GetZoom());
    m_pBackground->Render(m_camera.GetPos(), AppSettingFloat("graphic_detail", 1.0f));
}

void WorldRenderer::Draw(const CL_Vec2<float>& origin)
{
    SetIdentityColor();
    m_camera.SetScreenOffset(origin);
    m_pParticles->SetView(m_camera.GetPos(), m_camera.GetZoom().x, origin);
    // A starting value so large that a music source compared with it is nearer. The track is
    // cleared too, and its old name is kept so that UpdateAmbientMusic can tell a change from a
    // track that goes on.
    m_musicDistance = 200000000.0f;
    const std::string previousTrack = m_musicTrack;
    m_musicTrack.clear();
    ComputeLockAccessLevel();
    NetObjectManager* objects = PrepareNetObjectDrawing(m_camera, origin);

    std::vector<Tile*> tiles;
    if (WorldTileMap* map = GetTileMap())
        map->GetTilesInRect(m_camera.GetViewRect(), &tiles);
    DrawBackground();
    m_tileEffects.Draw(AppSettingFloat("graphic_detail", 1.0f));
    // A listed tile inside the view is drawn twice, as the carried-block preview asks.
    tiles.insert(tiles.end(), m_overrideTiles.begin(), m_overrideTiles.end());
    DrawTileBackgrounds(tiles);
    UpdateLinkBeams();
    const float detail = AppSettingFloat("graphic_detail", 1.0f);
    if (detail > 0.5f)
        DrawShadowBlock(tiles, objects);
    SetIdentityColor();
    // Pass 0 lies behind pets, NPCs and networked objects; pass 1 further down is drawn after
    // them.
    DrawTilePass(tiles, 0);
    // Music the game asked for plays over the world's own. The track the tiles chose is dropped, so
    // that it starts anew once that music ends.
    if (GetWorldSession().HasMusicOverride())
        m_musicTrack.clear();
    else
        UpdateAmbientMusic(previousTrack);
    g_globalBatcher.Flush();
    SetIdentityColor();
    DrawWorldAdRects(m_adPlacements);
    // The bench pets stand behind the avatars and the active pets in front of them.
    DrawPets(0, 2);
    SetIdentityColor();
    GetWorldNpcList()->Draw();
    if (objects)
        objects->RenderPass();
    SetIdentityColor();
    DrawPets(0, 1);
    if (const GameLogicComponent* logic = GetGameLogic(); logic && logic->GetPveNpcManager())
        logic->GetPveNpcManager()->Render();
    SetIdentityColor();
    DrawTilePass(tiles, 1);
    m_robots.Draw();
    m_movingSprites.Draw();
    // The batch is emptied again so that dropped objects come out over the tiles, robots and
    // sprites queued so far.
    g_globalBatcher.Flush();
    DrawDroppedObjects();
    if (m_pWorld)
        m_noteSequencer.DrawPlayhead(*m_pWorld, m_camera, m_lockAccessLevel);
    if (m_pBackground)
        m_pBackground->RenderForeground(m_camera.GetPos(), detail);
    m_pParticles->RenderMain();
    DrawLiquids(tiles);
    DrawLockOutlines(tiles);
    DrawRangeOutlines();
    DrawTileHighlight();
    g_globalBatcher.Flush();
    if (m_avatarOverlayDrawer)
        m_avatarOverlayDrawer();
    if (objects)
        objects->RenderLabelPass();
    UpdateItemLocator();
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    // Set last, so anything above that reads the offset has used the previous frame's. The
    // differing arguments keep the two axes out of step, and the zoom factor keeps the sway in
    // proportion to the picture.
    m_wobbleOffset = {SinPulseSystem(2700) * zoom.x * 2.0f, SinPulseSystem(1700) * zoom.y * 2.0f};
}

void WorldRenderer::DrawShadowBlock(const std::vector<Tile*>& tiles, NetObjectManager* objects)
{
    // Whatever waits in the batch is drawn before the stencil is pushed, so that it neither marks
    // the stencil nor is held back by it.
    g_globalBatcher.Flush();
    m_pParticles->RenderBehind();
    // Every pixel is darkened by one shadow at most, however many overlap there.
    PushStencil(kStencilDrawOnce);
    DrawDroppedObjectShadows();
    DrawShadows(tiles);
    if (objects)
        objects->RenderBackPass();
    SetIdentityColor();
    // The avatar silhouettes of the overlay pass and the pets' shadows darken like the other shadows.
    m_pParticles->RenderOverlay();
    DrawPets(1, 0);
    // The flush must come before the pop: shadows still batched would otherwise be drawn without
    // the draw-once rule and darken twice where they overlap.
    g_globalBatcher.Flush();
    PopStencil();
}

void WorldRenderer::DrawPets(int32_t flag, int32_t pass) const
{
    if (m_petDrawer)
        m_petDrawer(flag, pass);
}

// A new call replaces the earlier point, item and deadline, so one source is kept at a time; item
// 0 turns it off.
void WorldRenderer::SetPositionalMusic(float x, float y, int32_t itemId)
{
    m_positionalMusicPoint = {x, y};
    m_positionalMusicItem = itemId;
    m_positionalMusicExpiry = GetWorldTick() + kPositionalMusicLifeMs;
}

void WorldRenderer::UpdateAmbientMusic(const std::string& previousTrack)
{
    float fade = 1.0f;
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (m_positionalMusicItem != 0 && player) {
        const CL_Vec2<float> centre = player->GetCenter();
        const float d = std::hypot(m_positionalMusicPoint.x - centre.x, m_positionalMusicPoint.y - centre.y);
        const ItemInfo* item = GetItemInfoManager()->GetItem(m_positionalMusicItem);
        const uint32_t now = GetWorldTick();
        // The point competes with the track already chosen in this frame and takes over when it is
        // nearer. The fade is set inside this branch, so it does not quieten other music that
        // stays nearer.
        if (d < m_musicDistance && item) {
            m_musicDistance = d;
            m_musicTrack = item->extraFile;
            // The unsigned difference read as signed turns negative after the deadline, also
            // across a wrap of the tick. With 400 ms left the fade is 0.4.
            const auto left = static_cast<int32_t>(m_positionalMusicExpiry - now);
            if (left < 1000)
                fade = static_cast<float>(left) / 1000.0f;
            if (left < 0)
                fade = 0.0f;
        }
        if (now > m_positionalMusicExpiry || fade <= 0.0f)
            m_positionalMusicItem = 0;
    }
    AudioManager* audio = GetAudioManager();
    float backgroundFactor = 1.0f;
    if (!m_musicTrack.empty()) {
        // Play is called on a change of track, not on each frame, so a track that goes on is not
        // started over.
        if (audio && m_musicTrack != previousTrack) {
            App* app = GetExistingApp();
            if (app)
                audio->Play(app->ResolveFilePath(m_musicTrack), true, true, false, false);
        }
        // Full volume at the source, silence from 250 away. At distance 100 with music_vol 0.5 and
        // no fade, the share is 0.4, the volume 0.6 x 0.5 = 0.3, and the background is turned down
        // to 0.7; it does not go below 0.4.
        const float distanceShare = ClampFloat(m_musicDistance / 250.0f, 0.0f, 1.0f);
        const float volume = (1.0f - distanceShare) * AppSettingFloat("music_vol", 0.0f) * fade;
        if (audio)
            audio->SetMusicVolume(volume);
        backgroundFactor = std::max(1.0f - volume, 0.4f);
    } else if (!previousTrack.empty() && audio) {
        // The test of previousTrack limits this to the frame where the track ends, so music
        // started elsewhere is not stopped on later frames.
        audio->StopMusic();
    }
    if (m_pBackground)
        m_pBackground->SetMusicVolume(backgroundFactor);
}

// Walks the whole map, so Update calls it by period and not per frame. A tile counts as running
// while its m_timer lies ahead of the world tick.
void WorldRenderer::CountRunningItem974Tiles()
{
    m_runningItem974Count = 0;
    WorldTileMap* map = GetTileMap();
    if (!map)
        return;
    const uint32_t now = GetWorldTick();
    for (int32_t i = 0; i < map->GetTileCount(); ++i) {
        const Tile* tile = map->GetTileByIndex(i);
        if (tile->GetVisibleForeground() == 974 && now < tile->m_timer)
            ++m_runningItem974Count;
    }
}

void WorldRenderer::AddOverrideTile(Tile* tile, int32_t itemId)
{
    if (!tile)
        return;
    // A tile is listed once, as Draw adds the list to the visible tiles; a second call just
    // changes the item. The list holds plain pointers, so a tile must be removed from it before it
    // is destroyed.
    if (!IsOverrideTile(tile))
        m_overrideTiles.push_back(tile);
    tile->SetOverrideForeground(static_cast<uint16_t>(itemId));
    RefreshNeighbourCells(tile);
}

void WorldRenderer::RemoveOverrideTile(Tile* tile)
{
    if (!tile)
        return;
    std::erase(m_overrideTiles, tile);
    // Cleared before the lookup below, so that GetVisibleForeground is asked about the tile
    // without its override.
    tile->SetOverrideForeground(0);
    if (GetItemInfoManager()->GetItem(tile->GetVisibleForeground()))
        RefreshNeighbourCells(tile);
}

bool WorldRenderer::IsOverrideTile(const Tile* tile) const
{
    return tile && std::find(m_overrideTiles.begin(), m_overrideTiles.end(), tile) != m_overrideTiles.end();
}

// A tile's connections depend on what stands beside it, so a changed override means working out
// the cells around it again.
void WorldRenderer::RefreshNeighbourCells(Tile* tile)
{
    if (WorldTileMap* map = GetTileMap())
        map->UpdateTileConnections(tile->m_x, tile->m_y, true);
}

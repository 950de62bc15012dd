/*
 * Answers the backgrounds' queries and carries out their drawing with the live app, world
 * renderer, camera and item managers. Background code reaches it through GetBackgroundHost, which
 * prefers an installed host and otherwise hands out the one static instance here. The instance
 * keeps no pointers of its own: world, camera and app are looked up again on each call, so a
 * change of world shows at once. Where the app, renderer or world is absent, the queries fall back
 * to neutral values instead of failing.
 */
#include "source/backgrounds/GameBackgroundHost.h"

#include "engine/core/BaseApp.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/WorldAdRects.h"
#include "source/world/TileSheetManager.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldRenderer.h"

namespace {

GameBackgroundHost g_gameBackgroundHost;
IBackgroundHost* g_installedBackgroundHost = nullptr;

// The app is tested first, so the renderer is not asked for before an app exists. Null means no
// app, no renderer or no world in it, and callers must handle it.
const World* CurrentBackgroundWorld()
{
    WorldRenderer* renderer = GetExistingApp() ? GetWorldRenderer() : nullptr;
    return renderer ? renderer->GetWorld() : nullptr;
}

const WorldCamera* CurrentBackgroundCamera()
{
    return GetExistingApp() ? GetWorldCamera() : nullptr;
}

}  // namespace

// The choice is made on each call, so a reference kept across SetBackgroundHost still points at
// the earlier host.
IBackgroundHost& GetBackgroundHost()
{
    return g_installedBackgroundHost ? *g_installedBackgroundHost : g_gameBackgroundHost;
}

bool GameBackgroundHost::AdsAvailable() const { return IsWorldAdActive(); }

const Tile* GameBackgroundHost::GetAdSettingsTile() const
{
    const World* world = CurrentBackgroundWorld();
    return world ? world->GetAdSettingsTile() : nullptr;
}

// Stores the bare pointer without taking ownership: the host must outlive its installation.
// Passing null brings the game's own host back.
void SetBackgroundHost(IBackgroundHost* host)
{
    g_installedBackgroundHost = host;
}

// Without an app no time passes, so motion scaled by this value stands still.
int32_t GameBackgroundHost::GetDeltaTickMs() const
{
    const BaseApp* app = GetBaseApp();
    return app ? app->GetDeltaTick() : 0;
}

uint32_t GameBackgroundHost::GetSystemTick() const
{
    return GetBaseApp() ? GetTick(0) : 0;
}

uint32_t GameBackgroundHost::GetGameTick() const
{
    return GetBaseApp() ? GetTick(1) : 0;
}

// Follows whichever timing system the app has active, while the two getters above stay with
// systems 0 and 1.
uint32_t GameBackgroundHost::GetActiveTick() const
{
    const BaseApp* app = GetBaseApp();
    return app ? GetTick(app->GetActiveTimingSystem()) : 0;
}

CL_Vec2<float> GameBackgroundHost::GetScreenSize() const
{
    return ::GetScreenSize();
}

// Without an app a setting reads as 0, which a caller can't tell from a stored 0.
float GameBackgroundHost::GetSettingFloat(const std::string& name)
{
    App* app = GetExistingApp();
    return app ? app->GetVar(name)->GetFloat() : 0.0f;
}

bool GameBackgroundHost::HasWorld() const
{
    return CurrentBackgroundWorld() != nullptr;
}

// Width and height in tiles. Both are 0 without a world, so code that divides by them must check
// first.
CL_Vec2<int32_t> GameBackgroundHost::GetWorldTiles() const
{
    const World* world = CurrentBackgroundWorld();
    if (!world)
        return {0, 0};
    return {world->GetTileMap()->GetWidth(), world->GetTileMap()->GetHeight()};
}

// Weather 0 is also the answer when there is no world; HasWorld tells the two cases apart.
int32_t GameBackgroundHost::GetCurrentWeather() const
{
    const World* world = CurrentBackgroundWorld();
    return world ? world->m_currentWeather : 0;
}

int32_t GameBackgroundHost::GetServerTimeOfDay() const
{
    GameLogicComponent* logic = GetExistingApp() ? GetGameLogic() : nullptr;
    return logic ? logic->GetServerTimeOfDaySeconds() : 0;
}

float GameBackgroundHost::GetRainbowHue() const
{
    WorldRenderer* renderer = GetExistingApp() ? GetWorldRenderer() : nullptr;
    return renderer ? renderer->m_rainbowHue : 0.0f;
}

// An empty result means there is no local player yet, which keeps that case apart from a colour
// whose value is 0.
std::optional<uint32_t> GameBackgroundHost::GetLocalPlayerSkinColor() const
{
    GameLogicComponent* logic = GetExistingApp() ? GetGameLogic() : nullptr;
    const NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    if (!player)
        return std::nullopt;
    // The cast only changes the type to unsigned; the 32 colour bits stay as they are.
    return static_cast<uint32_t>(player->m_avatarData.GetSkinColor());
}

CL_Vec2<float> GameBackgroundHost::GetCameraPos() const
{
    const WorldCamera* camera = CurrentBackgroundCamera();
    return camera ? camera->GetPos() : CL_Vec2<float>{};
}

CL_Vec2<float> GameBackgroundHost::GetCameraZoom() const
{
    const WorldCamera* camera = CurrentBackgroundCamera();
    // The fallback is 1 and not 0, so positions and scales multiplied by the zoom keep their size
    // without a camera.
    return camera ? camera->GetZoom() : CL_Vec2<float>{1.0f, 1.0f};
}

CL_Rect<float> GameBackgroundHost::GetCameraViewRect() const
{
    const WorldCamera* camera = CurrentBackgroundCamera();
    return camera ? camera->GetViewRect() : CL_Rect<float>{};
}

CL_Vec2<float> GameBackgroundHost::GetCameraScreenSize() const
{
    const WorldCamera* camera = CurrentBackgroundCamera();
    return camera ? camera->m_screenSize : CL_Vec2<float>{};
}

// Without a camera the point comes back unchanged, as if world and screen coordinates were the
// same.
CL_Vec2<float> GameBackgroundHost::WorldToScreen(const CL_Vec2<float>& world) const
{
    const WorldCamera* camera = CurrentBackgroundCamera();
    return camera ? camera->WorldToScreen(world) : world;
}

SurfaceAnim* GameBackgroundHost::GetParticleSheet()
{
    WorldRenderer* renderer = GetExistingApp() ? GetWorldRenderer() : nullptr;
    return renderer ? renderer->GetParticleSurface() : nullptr;
}

// The last two arguments of the renderer's call are fixed at 0 for background effects. Without a
// renderer the effect is dropped silently.
void GameBackgroundHost::SpawnEffect(int32_t id, const CL_Vec2<float>& pos, float value1, float value2)
{
    WorldRenderer* renderer = GetExistingApp() ? GetWorldRenderer() : nullptr;
    if (renderer)
        renderer->SpawnEffect(id, pos, value1, value2, 0, 0);
}

// Writes *netId only when it returns true; on false the caller's variable keeps its old value. The
// pointer is not tested, so it must be valid.
bool GameBackgroundHost::GetRandomNetId(int32_t* netId)
{
    NetObjectManager* objects = GetExistingApp() ? GetNetObjectManager() : nullptr;
    const NetBase* object = objects ? objects->GetRandomObject() : nullptr;
    if (!object)
        return false;
    *netId = object->m_netID;
    return true;
}

const ItemInfo* GameBackgroundHost::GetItem(int32_t id) const
{
    const ItemInfoManager* items = GetItemInfoManager();
    return items ? items->GetItem(id) : nullptr;
}

SurfaceAnim* GameBackgroundHost::GetItemSurface(int32_t id, bool icon)
{
    // The range test must come before the cast to 16 bits: 65537 would otherwise wrap to item 1,
    // and -1 to item 65535.
    if (id < 0 || id > 0xFFFF || !GetExistingApp())
        return nullptr;
    return GetTileSheetManager()->GetItemSurface(static_cast<uint16_t>(id), icon);
}

// Without an app the name is returned as given, so the caller still has a path to try.
std::string GameBackgroundHost::ResolvePath(const std::string& name)
{
    App* app = GetExistingApp();
    return app ? app->ResolveFilePath(name) : name;
}

void GameBackgroundHost::FillRect(const CL_Rect<float>& rect, uint32_t color)
{
    DrawFilledRectFromRect(rect, color);
}

void GameBackgroundHost::Blit(const BackgroundBlit& blit)
{
    // A surface that is absent draws nothing, so callers may pass on a null sheet, such as
    // GetParticleSheet without a renderer, untested.
    if (!blit.surface)
        return;
    // One cell of a sheet, picked by frameX and frameY. The static_cast checks nothing, so a blit
    // without `whole` must carry a real SurfaceAnim.
    if (!blit.whole) {
        static_cast<SurfaceAnim*>(blit.surface)
            ->BlitScaledAnimPivotOffset(blit.pos.x, blit.pos.y, blit.frameX, blit.frameY, blit.scale, blit.alignment,
                                        blit.color, blit.rotation, blit.pivotOffset, blit.flipX, blit.flipY, nullptr,
                                        blit.edgeInset);
        return;
    }
    // The whole picture is drawn here, and frameX, frameY and edgeInset are ignored.
    blit.surface->BlitScaledWithPivotOffset(blit.pos.x, blit.pos.y, blit.scale, blit.alignment, blit.color,
                                            blit.rotation, blit.pivotOffset, nullptr, blit.flipX, blit.flipY);
}

void GameBackgroundHost::DrawText(const std::string& text, const CL_Vec2<float>& pos, float scale, uint32_t color)
{
    BaseApp* app = GetBaseApp();
    if (app)
        app->GetFont(0)->DrawScaled(pos.x, pos.y, text, scale, color);
}

// Measures font 0, the same one DrawText uses, so lines spaced by this height fit text drawn at
// the same scale.
float GameBackgroundHost::GetLineHeight(float scale)
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetFont(0)->GetLineHeight(scale) : 0.0f;
}

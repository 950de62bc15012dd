// The game's answers to an avatar's render state; see AvatarHost.h.
#include "avatar/AvatarHost.h"

#include "App.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/AvatarRenderer.h"
#include "dialogs/GenericDialog.h"
#include "hud/InputMenu.h"
#include "hud/InventorySearch.h"
#include "hud/LoadingMessage.h"
#include "hud/PauseMenu.h"
#include "hud/ScreensOverWorld.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PlayerItems.h"
#include "items/TeamGameState.h"
#include "session/ENetClient.h"
#include "session/GameLogicComponent.h"
#include "session/NetMessage.h"
#include "session/ServerProtocolVersion.h"
#include "session/ZezuUpdatePacket.h"
#include "source/particles/ParticleManager.h"
#include "source/store/AdChannelManager.h"
#include "world/ItemTypes.h"
#include "world/World.h"
#include "world/WorldCamera.h"
#include "world/WorldRenderer.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/platform/SystemTime.h"

#include <enet/enet.h>

namespace {

// Answers an avatar's questions by looking up the application, game logic or world renderer anew
// on each call and passing the request on. Most lookups can come back null, as in a menu; a query
// then gives 0, false, null or an empty value, and a command does nothing. The class keeps no
// state. A single pointer decides which host GetAvatarHost hands out, the installed one or a
// built-in instance. Some answers are built from other virtual members, so a host that overrides
// one changes those answers too.
constinit AvatarHost* g_installedAvatarHost = nullptr;

}  // namespace

uint32_t AvatarHost::GetNowTick() const { return GetTick(GetTiming()); }

uint32_t AvatarHost::GetSystemTick() const { return GetTick(TIMER_SYSTEM); }

uint32_t AvatarHost::GetGameTick() const { return GetTick(TIMER_GAME); }

// The value starts again at 0 after about 49.7 days, so take differences in uint32_t: from
// 4294967290 to 10 still gives 16 ms.
uint32_t AvatarHost::GetRunningClockMs() const { return static_cast<uint32_t>(GetPerformanceClockMs()); }

int32_t AvatarHost::GetDeltaTickMs() const
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetDeltaTick() : 0;
}

WorldTileMap* AvatarHost::GetTileMap() const { return GetWorldTileMap(); }

// `value` is written only when the result is true; otherwise the caller's own number stays, so a
// caller that ignores the result must set a default first.
bool AvatarHost::ReadAppSetting(const std::string& name, float* value) const
{
    App* app = GetExistingApp();
    if (!app)
        return false;
    *value = app->GetVar(name)->GetFloat();
    return true;
}

void AvatarHost::SendAction(const std::string& text)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (connection)
        SendPacket(NET_MESSAGE_TEXT, text, connection->peer);
}

AvatarRenderObject* AvatarHost::GetRenderObject(int32_t itemId)
{
    return GetAvatarRenderObjectRegistry()->Get(itemId);
}

AvatarRenderObject* AvatarHost::GetCombinedRenderObject(int32_t wornItemId, int32_t extraItemId)
{
    return GetAvatarRenderObjectRegistry()->GetCombined(wornItemId, extraItemId);
}

void AvatarHost::PlayPositionedSound(CL_Vec2<float> position, const std::string& file)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->PlayPositionedSound(position, file);
}

void AvatarHost::PlayMusic(const std::string& file)
{
    // The application takes the music over from the game once the message arrives.
    if (MessageManager* messages = GetMessageManager())
        messages->SendGUIString(MESSAGE_TYPE_PLAY_MUSIC, file, 0, TIMER_GAME);
}

void AvatarHost::PlayNote(const std::string& file, float volume)
{
    // The game logic takes no part in the playing; testing for it is what keeps notes silent
    // outside a game.
    if (GetGameLogic())
        PlayNoteSound(file, volume);
}

// The two steps do not depend on each other: with no game logic there is no override to clear, but
// the audio manager still stops the music.
void AvatarHost::StopMusic()
{
    if (GameLogicComponent* game = GetGameLogic())
        game->SetMusicOverride(false);
    if (AudioManager* audio = GetAudioManager())
        audio->StopMusic();
}

int32_t AvatarHost::GetWeather() const
{
    GameLogicComponent* game = GetGameLogic();
    World* world = game ? game->GetWorld() : nullptr;
    return world ? world->GetWeather() : 0;
}

float AvatarHost::GetParticleAmount() const
{
    App* app = GetExistingApp();
    return app ? app->GetGraphicDetail() : 0.0f;
}

bool AvatarHost::IsRenderModeActive(int32_t mode) const
{
    const AvatarRenderer* renderer = FindAvatarRenderer();
    return renderer && renderer->IsRenderModeActive(mode);
}

std::string AvatarHost::GetItemSound(int32_t itemId) const
{
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    return item ? item->soundName : std::string();
}

std::pair<int32_t, int32_t> AvatarHost::GetServerDate() const
{
    const GameLogicComponent* game = GetGameLogic();
    return game ? std::pair<int32_t, int32_t>(game->m_todayMonth, game->m_todayDay) : std::pair<int32_t, int32_t>();
}

bool AvatarHost::HasGameLogic() const { return GetGameLogic() != nullptr; }

int32_t AvatarHost::GetActiveHoliday() const
{
    const GameLogicComponent* game = GetGameLogic();
    return game ? game->m_activeHoliday : 0;
}

// Adds the local time passed since the stamp to the server's time at the stamp: base 5000, stamp
// 200 and a tick count of 1200 give 6000. A zero in either field counts as not yet received, so a
// result of 0 means "no clock", not a time.
uint32_t AvatarHost::GetServerClockMs() const
{
    const GameLogicComponent* game = GetGameLogic();
    if (!game || game->m_serverTimeBase == 0 || game->m_serverTimeStamp == 0)
        return 0;
    return game->m_serverTimeBase + GetTickCountMs() - game->m_serverTimeStamp;
}

bool AvatarHost::IsLocalAvatar(const NetAvatar* avatar) const
{
    GameLogicComponent* game = GetGameLogic();
    // Without the test of `avatar`, a null avatar would equal a null local player and pass as the
    // local one. The game logic is asked directly, so overriding GetLocalPlayer does not change
    // this answer.
    return game && avatar && game->GetLocalPlayer() == avatar;
}

void AvatarHost::NoteInstrumentMusic(CL_Vec2<float> at, int32_t itemId)
{
    if (WorldRenderer* renderer = GetWorldRenderer())
        renderer->SetPositionalMusic(at.x, at.y, itemId);
}

void AvatarHost::AddFlyingItem(int32_t itemId, CL_Vec2<float> from, CL_Vec2<float> to)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->GetEffectManager()->AddPointToPoint(itemId, 1, from, to);
}

bool AvatarHost::IsSeedItem(const ItemInfo* item) const
{
    // A running game decides alone. The plain type test below is reached only without one, and
    // takes a null item as no seed.
    if (const GameLogicComponent* game = GetGameLogic())
        return game->IsSeedItem(item);
    return item && item->type == kItemTypeSeed;
}

CL_Vec2<float> AvatarHost::GetWorldBobOffset() const
{
    // Unqualified, this calls the virtual member and not the free function of the same name. A
    // host that overrides GetWorldRenderer therefore also changes the rainbow counter, the
    // particle sheet, the pull tiles and the instrument music.
    WorldRenderer* renderer = GetWorldRenderer();
    return renderer ? renderer->m_wobbleOffset : CL_Vec2<float>();
}

int32_t AvatarHost::GetServerProtocol() const { return GetServerProtocolVersion(); }

float AvatarHost::GetRainbowCounter() const
{
    WorldRenderer* renderer = GetWorldRenderer();
    return renderer ? renderer->m_rainbowHue : 0.0f;
}

uint32_t AvatarHost::GetClothesColor() const { return GetAvatarRenderer()->m_clothesColor; }

NetAvatar* AvatarHost::GetLocalPlayer() const
{
    GameLogicComponent* game = GetGameLogic();
    return game ? game->GetLocalPlayer() : nullptr;
}

NetObjectManager* AvatarHost::GetNetObjects() const { return GetNetObjectManager(); }

bool AvatarHost::IsModalMenuOpen() const { return GetScreensOverWorld().IsModalOpen(); }

int32_t AvatarHost::TakeAdEventCount()
{
    AdChannelManager* channels = GetAdChannels();
    return channels ? channels->TakeEventCount() : 0;
}

bool AvatarHost::HasInventoryItem(int32_t itemID) const
{
    GameLogicComponent* game = GetGameLogic();
    return game && game->GetPlayerItems()->FindItem(itemID) != nullptr;
}

bool AvatarHost::IsWornLightActive() const
{
    GameLogicComponent* game = GetGameLogic();
    return game && game->GetPlayerItems()->IsWornLightActive();
}

// At a particle amount of 0.05 the result is false even for a rectangle in the middle of the view.
// The same holds without an application, where the amount is 0.
bool AvatarHost::IsInDetailedView(const CL_Rect<float>& rect) const
{
    constexpr float kMinimumDetail = 0.1f;
    WorldCamera* camera = GetWorldCamera();
    return camera && GetParticleAmount() >= kMinimumDetail && camera->GetViewRect().Overlaps(rect);
}

// Flag 0 leaves an ENet packet unreliable but sequenced: it may be lost, and one that arrives
// after a newer one on its channel is dropped. The bytes are taken straight from the struct, so
// its memory layout is what goes out.
void AvatarHost::SendStatePacket(const ZezuUpdatePacket& packet, bool reliable)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (connection)
        SendPacketRaw(NET_MESSAGE_ZEZU_PACKET, &packet, kZezuPacketSize, nullptr, connection->peer,
                      reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

void AvatarHost::SendRecord(const ZezuUpdatePacket& packet)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->SendRecord(packet);
}

void AvatarHost::SendPveHitReport(int32_t npcValue, int32_t value)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->SendPveHitReport(npcValue, value);
}

void AvatarHost::SendTileChangeRequest(const Tile* tile, int32_t item)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->SendTileChangeRequest(tile, item, false, 0.0f);
}

void AvatarHost::SendTileActivateRequest(const Tile* tile)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->SendTileActivateRequest(tile);
}

void AvatarHost::RequestObjectPickup(WorldObject& object)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->OnObjectTouched(object);
}

void AvatarHost::SendTileItemNotice(const Tile* tile, int32_t item)
{
    if (GameLogicComponent* game = GetGameLogic())
        game->SendTileStepReport(tile, item);
}

void AvatarHost::NoteRespawnWait()
{
    if (GameLogicComponent* game = GetGameLogic())
        game->MarkFirstActionTick();
}

void AvatarHost::UpdateTeamLeaders()
{
    if (GameLogicComponent* game = GetGameLogic())
        game->GetTeamGameState()->UpdateLeaders(*game->GetNetObjectManager());
}

void AvatarHost::CloseInventorySearchKeyboard() { ::CloseInventorySearchKeyboard(); }

WorldCamera* AvatarHost::GetCamera() const { return GetWorldCamera(); }

// The :: picks the free function; without it the name would mean this member, which would call
// itself without end. The forwards for the search keyboard and the loading message need it for the
// same reason.
WorldRenderer* AvatarHost::GetWorldRenderer() const { return ::GetWorldRenderer(); }

SurfaceAnim* AvatarHost::GetParticleSheet() const
{
    WorldRenderer* renderer = GetWorldRenderer();
    ParticleManager* particles = renderer ? renderer->GetParticleManager() : nullptr;
    return particles ? particles->GetSurface() : nullptr;
}

int32_t AvatarHost::GetGameMode() const
{
    const GameLogicComponent* game = GetGameLogic();
    return game ? game->m_gameMode : 0;
}

float AvatarHost::GetSeeHiddenFade() const
{
    const App* app = GetExistingApp();
    return app ? app->m_seeHiddenFade : 0.0f;
}

const Tile* AvatarHost::GetWorldLockTile() const
{
    GameLogicComponent* game = GetGameLogic();
    World* world = game ? game->GetWorld() : nullptr;
    return world ? world->m_worldLockTile : nullptr;
}

bool AvatarHost::IsTeamGameActive() const
{
    GameLogicComponent* game = GetGameLogic();
    return game && game->GetTeamGameState()->active;
}

int32_t AvatarHost::GetSelectedItem() const
{
    GameLogicComponent* game = GetGameLogic();
    return game ? game->m_selectedItem : 0;
}

// Open is derived as the opposite of closed, so without the test for an entity root, a run that
// has no entity tree could count as having an open menu.
bool AvatarHost::IsPauseMenuOpen() const { return GetEntityRoot() && !IsPauseMenuClosed(); }

void AvatarHost::ZoomCamera(float zoom, uint32_t durationMs)
{
    GameLogicComponent* game = GetGameLogic();
    if (!game)
        return;
    // The arguments go by position: the zoom first as a float, then the duration as an unsigned
    // integer. The list lives on the stack, so the called function must not keep its address.
    VariantList request = VariantListFromTwo(VariantFromFloat(zoom), VariantFromUint32(durationMs));
    game->GetFunction("OnZoomCamera")->Call(&request);
}

void AvatarHost::CloseServerDialog()
{
    if (GetExistingApp())
        GenericDialogClose(nullptr, false, false);
}

void AvatarHost::ShowLoadingMessage(const std::string& text) { ::ShowLoadingMessage(text); }

void AvatarHost::KillLoadingMessage() { ::KillLoadingMessage(); }

ArcadeInputComponent* AvatarHost::GetArcadeInput() const { return GetArcadeInputComponent(); }

float AvatarHost::GetReachPixels() const
{
    // Two tiles: the reach before the server's character state widens it.
    constexpr float kDefaultReachPixels = 64.0f;
    GameLogicComponent* game = GetGameLogic();
    return game ? game->GetBuildRangePixels() : kDefaultReachPixels;
}

int32_t AvatarHost::GetPlanterItem() const
{
    GameLogicComponent* game = GetGameLogic();
    return game ? game->m_planterSeedID : 0;
}

const std::set<uint16_t>& AvatarHost::GetPullTiles() const
{
    // The method returns a reference, so the fallback has to outlive the call; a plain local set
    // would dangle.
    static const std::set<uint16_t> kNoPullTiles;
    WorldRenderer* renderer = GetWorldRenderer();
    return renderer ? renderer->GetWorldTimers().GetItem6772Tiles() : kNoPullTiles;
}

// The installed pointer is read on every call, so a swap shows at the next one, while a reference
// kept from earlier still leads to the old host.
AvatarHost& GetAvatarHost()
{
    static AvatarHost game;
    return g_installedAvatarHost != nullptr ? *g_installedAvatarHost : game;
}

// The previous host is neither deleted nor told. Whoever destroys an installed host must first
// install another or null, or GetAvatarHost returns a reference to a dead object.
void SetAvatarHost(AvatarHost* host) { g_installedAvatarHost = host; }

// The game logic component's life cycle, frame work, accessors, predicates and small actions.
#include "source/session/GameLogicComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Matrix4.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/platform/SystemTime.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarHost.h"
#include "source/avatar/NetControllerLocal.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/DialogCheckbox.h"
#include "source/hud/EventProgressHud.h"
#include "source/hud/EventsButton.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/GameMenu.h"
#include "source/hud/LoadingMessage.h"
#include "source/hud/InventoryTabs.h"
#include "source/hud/RenderOverlayIndicatorsComponent.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TradeMenu.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/hud/TouchControls.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/DialogTurnClock.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PetBattleList.h"
#include "source/items/PvpCardBattleList.h"
#include "source/particles/GameEffectManagerHost.h"
#include "source/session/ENetClient.h"
#include "source/session/GameWorldSession.h"
#include "source/session/HeadlessPlay.h"
#include "source/session/LogonFlow.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/TimerManager.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/AdChannelManager.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/CommunityImageDownloads.h"
#include "source/store/PendingOrders.h"
#include "source/store/StoreMenu.h"
#include "source/world/PveNpcManager.h"
#include "source/world/World.h"
#include "source/world/WorldNpcList.h"
#include "source/world/WorldLinks.h"
#include "source/world/WorldRenderer.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// An item of this type counts as a seed by itself, a planter only through the item it stands for;
// see IsSeedItem.
constexpr int32_t kSeedItemType = 19;
// A planter stands for the item of the planter seed id.
constexpr int32_t kPlanterItemType = 112;
// The item types of the placement group (18, 22, 23 and 28) as bits over types 0 to 28.
constexpr uint32_t kPlacementGroupTypeMask = 0x10C40000;
constexpr int32_t kTokenItemID = 1486;
constexpr int32_t kTokenBundleItemID = 6802;
constexpr int32_t kTokensPerBundle = 100;
// From this server protocol on the ad channels update their textures.
constexpr int32_t kAdTextureProtocol = 131;
constexpr int32_t kOnlineStatusProtocol = 103;
constexpr uint32_t kEventsFadeMs = 300;
constexpr uint32_t kProgressFadeMs = 1000;
// The progress icon's blink: a linear "alpha" run whose component goes when it ends.
constexpr uint32_t kLinearInterpolation = 0;
constexpr uint32_t kRemoveWhenFinished = 0;
constexpr float kSoundMarginPixels = 192.0f;
// The zoom asked for when a world starts: the remembered or default one, over a second.
constexpr float kWorldZoomRequest = 10000.0f;
constexpr uint32_t kWorldZoomMs = 1000;

// The online-status checkboxes, by the status each stands for (0 online, 1 busy, 2 away).
constexpr const char* kOnlineStatusCheckboxes[] = {"input_checkbox|checkbox_status_online",
                                                   "input_checkbox|checkbox_status_busy",
                                                   "input_checkbox|checkbox_status_away"};

// The range test comes first because shifting by a negative number or by 32 and more is undefined.
// Type 22 shifts the mask down to 0x43, whose lowest bit is set, so it belongs; type 19 finds a 0
// bit and does not.
bool IsPlacementGroupType(int32_t type) { return type >= 0 && type <= 28 && ((kPlacementGroupTypeMask >> type) & 1u) != 0; }

Entity* FindUnderRoot(const std::string& name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

Entity* FindUnderGUI(const std::string& name)
{
    Entity* gui = FindUnderRoot("GUI");
    return gui ? gui->GetEntityByName(name) : nullptr;
}

// Without an app the setting reads as 0, which silences the sounds whose volume is multiplied by
// it.
float SettingAsFloat(const char* name)
{
    App* app = GetExistingApp();
    return app ? app->GetVar(name)->GetFloat() : 0.0f;
}

// Plays the resolved file once at `volume`, when that is above 0.
void PlayAtVolume(const std::string& file, float volume)
{
    App* app = GetExistingApp();
    if (!app || volume <= 0.0f)
        return;
    // The sound has to start first, because the volume is set on the channel that Play returns.
    AudioManager* audio = GetAudioManager();
    // The resolved path names the game folder already.
    audio->SetChannelVolume(audio->Play(app->ResolveFilePath(file), false, false, false, false), volume);
}

}  // namespace

GameLogicComponent::GameLogicComponent() : m_timeOfDayStamp(GetTick(TIMER_SYSTEM))
{
    SetName("GameLogic");
    // The hosts are members of this component and are handed out by address. The battle and icon
    // hosts go into process-wide slots, so the destructor has to empty those before the members
    // go.
    m_playerItems.SetHost(&m_inventoryHost);
    m_effectManager.SetHost(&GetGameEffectManagerHost());
    SetBattleHost(&m_battleHost);
    SetItemIconHost(&m_itemIconHost);
}

GameLogicComponent::~GameLogicComponent()
{
    if (m_pWorldSession)
        SetWorldSession(nullptr);
    // Goes before the world its NPCs point at. DestroyWorld then finds the pointer null and skips
    // the deactivation.
    m_pPveNpcManager.reset();
    // Keeping the GUI spares the loading message and the named GUI entities; open dialogs and the
    // store are still closed if the app exists.
    DestroyWorld(true);
    // A later component may have installed its own hosts already.
    if (&GetBattleHost() == &m_battleHost)
        SetBattleHost(nullptr);
    if (&GetItemIconHost() == &m_itemIconHost)
        SetItemIconHost(nullptr);
}

void GameLogicComponent::OnAdd(Entity* parent)
{
    EntityComponent::OnAdd(parent);
    m_textManager.LoadSurfaces();
    m_hudIndicatorManager.LoadArrowSurface();
    GetOrCreateOverlayIndicators(&m_hudIndicatorManager);

    // These three pointers lead to the parent entity's own variables, so a later change of
    // position, scale or size there is seen by the next frame without any notice to this
    // component.
    m_pPos2d = parent->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = parent->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pSize2d = parent->GetVarWithDefault("size2d", VariantFromVector2(GetScreenSize()));

    m_pPveNpcManager = std::make_unique<PveNpcManager>();
    m_pWorldSession = std::make_unique<GameWorldSession>(*this);
    // The slot gets a plain pointer while m_pWorldSession keeps the ownership, which is why the
    // destructor clears the slot before the member is destroyed.
    SetWorldSession(m_pWorldSession.get());

    using boost::placeholders::_1;
    parent->GetFunction("OnRender")->sig_function.connect(boost::bind(&GameLogicComponent::OnRender, this, _1));
    parent->GetFunction("OnUpdate")->sig_function.connect(boost::bind(&GameLogicComponent::OnUpdate, this, _1));
    if (BaseApp* app = GetBaseApp())
        app->VirtualKeySignal.connect(boost::bind(&ForwardArcadeInput, this, _1));
    RegisterServerFunctions();
}

void GameLogicComponent::OnUpdate(VariantList*)
{
    UpdateDialogCheckboxGroups();
    UpdateOnlineStatusCheckboxes();
    // A base of 0 means that no server time is known yet. Otherwise the clock runs on from the
    // moment of the stamp: base 5000 stamped at tick 200000 gives 8000 at tick 203000.
    if (m_serverTimeBase != 0)
        m_serverTimeNow = static_cast<int32_t>(GetTickCountMs() + m_serverTimeBase - m_serverTimeStamp);
    GetTimerManager()->Update();
    App* app = GetExistingApp();
    // The connection is serviced ahead of the renderer test below, so it keeps running while there
    // is no world.
    if (app && app->GetENetClient())
        app->GetENetClient()->Service();

    CountHeadlessPlayFrame(m_pWorldRenderer && m_pLocalPlayer);
    if (!m_pWorldRenderer) {
        SetNetworkWarning(false);
        // Effects fly in a world's view: none outlives it.
        m_effectManager.Clear();
        m_hudIndicatorManager.Update();
        return;
    }
    if (app && GetServerProtocolVersion() > kAdTextureProtocol)
        app->GetAdChannelManager()->UpdateTextures();
    m_netObjectManager.UpdatePass();
    // The renderer gets the scale from GetScale, so a locked camera's zoom overrides the entity's
    // scale2d in every frame.
    m_pWorldRenderer->Update(m_pSize2d ? m_pSize2d->GetVector2() : GetScreenSize(), GetScale());
    // The cast keeps the fraction: 16 ms become 0.016 s, where an integer division would give 0.
    // Without an app the battles get 0 seconds and so no time passes for them.
    const float frameSeconds = app ? static_cast<float>(app->GetDeltaTick()) / 1000.0f : 0.0f;
    UpdatePetBattles(frameSeconds);
    UpdatePvpCardBattles(frameSeconds);
    GetDialogTurnClock().Update();

    const uint32_t now = GetTick(TIMER_GAME);
    // The connection logs on again when the wait passes the place's rule (ENetClient).
    SetNetworkWarning(m_sessionPlace.ActionWaitMs(now) > kNetworkWarningDelayMs);

    m_textManager.Update();
    m_effectManager.Update();
    StartNextCommunityDownload();
    UpdateProgressIconBlink();
    m_pPveNpcManager->Update();
    m_hudIndicatorManager.Update();
}

// A locked camera scales the default zoom separately on each axis: default 2 with zoomX 1.5 gives
// 3. Unlocked, the entity's scale2d counts, and 1 on both axes before OnAdd has fetched it.
CL_Vec2<float> GameLogicComponent::GetScale() const
{
    if (m_cameraLock.locked)
        return {GetDefaultZoom() * m_cameraLock.zoomX, GetDefaultZoom() * m_cameraLock.zoomY};
    return m_pScale2d ? m_pScale2d->GetVector2() : CL_Vec2<float>(1.0f, 1.0f);
}

void GameLogicComponent::OnRender(VariantList* list)
{
    // The colour matrix is reset before the early returns, so a tint from earlier drawing does not
    // reach what is drawn next, even when there is no world.
    Matrix4 identity;
    identity.SetIdentity();
    SetColorMatrixHSL(identity);
    if (!m_pWorld || !m_pWorldRenderer)
        return;
    const CL_Rect<float> screen = m_pWorldRenderer->GetCamera()->GetScreenRect();
    // A screen rectangle of four zeros means the camera has no area to draw into yet, so the whole
    // frame is skipped.
    if (screen.left == 0.0f && screen.top == 0.0f && screen.right == 0.0f && screen.bottom == 0.0f)
        return;
    CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    if (m_pPos2d)
        offset += m_pPos2d->GetVector2();
    // The order is the stacking: bubbles and texts cover the world, the indicators cover the
    // texts, and the flying effects lie on top.
    m_pWorldRenderer->Draw(offset);
    m_textManager.Render();
    m_hudIndicatorManager.Render();
    m_effectManager.Render();
}

WorldCamera* GameLogicComponent::GetWorldCamera() { return m_pWorldRenderer ? m_pWorldRenderer->GetCamera() : nullptr; }

WorldTileMap* GameLogicComponent::GetTileMap() { return m_pWorld ? m_pWorld->GetTileMap() : nullptr; }

int32_t GameLogicComponent::GetQuickSlotItem(int index) const { return m_playerItems.GetQuickSlot(index); }

float GameLogicComponent::GetMinZoom() const { return GetDefaultZoom() * 0.5f; }

// Either source is enough: the switch on this component works even before a local player exists,
// the player's own flag only with one.
bool GameLogicComponent::IsTutorialRestricted() const
{
    return m_ftueWorldSwitch != 0 || (m_pLocalPlayer && (m_pLocalPlayer->m_stateFlags2 & NetAvatar::kStateFlagTutorial) != 0);
}

const ItemInfo* GameLogicComponent::GetPlanterSeedItem() const { return GetItemInfoManager()->GetItem(m_planterSeedID); }

bool GameLogicComponent::IsSeedItem(const ItemInfo* item) const
{
    if (!item)
        return false;
    // A planter is judged by the item of m_planterSeedID, and only one step deep: if that item
    // were a planter too, the answer would be no. An unknown seed id gives no item and also counts
    // as no seed.
    if (item->type == kPlanterItemType) {
        const ItemInfo* seed = GetPlanterSeedItem();
        return seed && seed->type == kSeedItemType;
    }
    return item->type == kSeedItemType;
}

bool GameLogicComponent::IsPlacementGroupItem(const ItemInfo* item) const
{
    if (!item)
        return false;
    // The same single step through the planter's item as in IsSeedItem, but tested against the
    // type mask. A planter holding an item of type 23 is in the group, one holding a seed of type
    // 19 is not.
    if (item->type == kPlanterItemType) {
        const ItemInfo* seed = GetPlanterSeedItem();
        return seed && IsPlacementGroupType(seed->type);
    }
    return IsPlacementGroupType(item->type);
}

int32_t GameLogicComponent::GetTokenCount() const
{
    // Three bundles and 25 single tokens make 3 * 100 + 25 = 325.
    return m_playerItems.GetItemCount(kTokenBundleItemID) * kTokensPerBundle + m_playerItems.GetItemCount(kTokenItemID);
}

void GameLogicComponent::RemoveTouchHandler()
{
    if (Entity* parent = GetParent())
        parent->RemoveComponentByName("TouchHandlerArcade");
}

void GameLogicComponent::CloseTradeMenu() { m_pTradeMenu.reset(); }

void GameLogicComponent::ResetAccountFlags()
{
    m_skinColorFlags = {};
    m_roleFlags = {};
    m_statusFlag1 = 0;
}

void GameLogicComponent::SendPveHitReport(int32_t npcValue, int32_t value)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_PVE_HIT);
    // The record has no fields of its own for a hit: the NPC goes into value and the second number
    // into tileX, which is no tile position here.
    packet.value = npcValue;
    packet.tileX = value;
    SendRecord(packet);
}

void GameLogicComponent::CountTabOpened(const std::string& name)
{
    // The first opening of a tab creates its entry at 0 before the increment, so names need no
    // registration.
    ++m_tabStatistics[name];
    if (App* app = GetExistingApp())
        app->GetVar("TabStatics")->SetString(GetTabStatisticsText());
}

std::string GameLogicComponent::GetTabStatisticsText()
{
    // Nothing counted yet gives an empty text, not a row of zeros.
    if (m_tabStatistics.empty())
        return {};
    std::string text;
    const std::vector<std::string>& names = GetInventoryTabNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += ",";
        // The counts follow the order of the tab names, so a reader must know that order: counts
        // 2, 0 and 5 give "2,0,5". The lookup adds a 0 for a tab never opened, which is why this
        // method cannot be const. A counted name outside the list does not appear.
        text += std::to_string(m_tabStatistics[names[i]]);
    }
    return text;
}

void GameLogicComponent::UpdateOnlineStatusCheckboxes()
{
    if (GetServerProtocolVersion() < kOnlineStatusProtocol)
        return;
    Entity* dialog = FindUnderRoot("GenericDialog");
    if (!dialog)
        return;
    Entity* scroll = dialog->GetEntityByName("scroll");
    Entity* scrollChild = scroll ? scroll->GetEntityByName("scroll_child") : nullptr;
    // All server dialogs share the entity name GenericDialog, so the return name tells whether the
    // open one is the status dialog.
    if (!scrollChild || scrollChild->GetVar("returnName")->GetString() != "set_online_status")
        return;
    std::array<Entity*, 3> boxes{};
    std::array<bool, 3> checked{};
    // All three ticks are read before any box is changed, so the choice below rests on what the
    // player left and not on boxes already cleared.
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = dialog->GetEntityByName(kOnlineStatusCheckboxes[i]);
        checked[i] = IsCheckboxChecked(boxes[i]);
    }
    // The first box that is ticked and is not the stored status wins: ticking busy next to a stored
    // online tick moves to busy.
    for (uint32_t status = 0; status < boxes.size(); ++status) {
        // If two boxes other than the stored one are ticked, the lower status wins. Clearing the
        // stored box alone changes nothing, as an unticked box is skipped and m_onlineStatus
        // stays.
        if (!checked[status] || m_onlineStatus == status)
            continue;
        for (size_t other = 0; other < boxes.size(); ++other) {
            if (other != status && checked[other])
                UncheckCheckboxEntity(boxes[other]);
        }
        m_onlineStatus = status;
        return;
    }
}

void GameLogicComponent::UpdateEventsButton()
{
    Entity* events = FindUnderGUI("EVENTS");
    if (!events)
        return;
    FunctionObject* selected = events->GetFunction("OnButtonSelected");
    // The handler is connected at most once: it is always taken off before it goes on again.
    selected->sig_function.disconnect(&OnEventsButtonSelected);
    // The button's one named fade: the switch flipped again replaces the fade still running, so the
    // last call shows, however many came before it.
    if (clashEventActive) {
        EnableAllButtonsEntity(events, true, 0, GetTiming());
        FadeInEntityNamed(events, true, kEventsFadeMs, 0, 1.0f, GetTiming());
        selected->sig_function.connect(&OnEventsButtonSelected);
    } else {
        DisableAllButtonsEntity(events, true);
        FadeOutEntityNamed(events, true, kEventsFadeMs, 0, GetTiming());
    }
}

void GameLogicComponent::UpdateProgressIconBlink()
{
    const uint32_t now = GetTick(TIMER_GAME);
    // The blink starts only once the target is reached. The signed difference keeps the time test
    // right when the tick counter wraps: now 5 against a due time of 0xFFFFFFFB gives 10, so the
    // blink is due.
    if (!m_progress.active || m_progress.current < m_progress.target ||
        static_cast<int32_t>(now - m_nextProgressBlink) < 0)
        return;
    Entity* background = FindUnderGUI(GetProgressUIBackgroundName());
    Entity* icon = background ? background->GetEntityByName(GetProgressUIAnimIconName()) : nullptr;
    // Leaving here moves neither the step nor the due time, so the blink is tried again next frame
    // until the icon exists.
    if (!icon)
        return;
    // Even steps fade the icon out and odd steps fade it back in; step 0 therefore starts by
    // fading out.
    const float target = m_progressBlinkStep % 2 == 1 ? 1.0f : 0.0f;
    SetupInterpolateComponent(icon, "ic_fade", "alpha", VariantFromFloat(target), kProgressFadeMs, 0,
                              kLinearInterpolation, kRemoveWhenFinished, GetTiming());
    ++m_progressBlinkStep;
    // Counted from now and not from the old due time, so a long pause is followed by one fade and
    // not by a burst of overdue ones.
    m_nextProgressBlink = now + m_progressBlinkPeriod;
}

void GameLogicComponent::PlayPositionedSound(const CL_Vec2<float>& position, std::string file)
{
    // A place that is no number (from server data) is nowhere near: its distance would come out
    // as NaN, which no volume test below refuses.
    if (!m_pWorldRenderer || !std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    const WorldCamera* camera = m_pWorldRenderer->GetCamera();
    const CL_Rect<float> view = camera->GetViewRect();
    const CL_Vec2<float> centre = camera->GetPos();
    const float width = view.right - view.left;
    const float height = view.bottom - view.top;
    // Distance is measured from GetPos plus half the view size and scaled per axis, with the
    // margin letting sounds reach past the sides. In a view 800 wide the divisor is 400 + 192 =
    // 592, so a sound 296 pixels to the side at middle height gives 0.5 and plays at half volume.
    const float dx = (width * 0.5f + centre.x - position.x) / (width * 0.5f + kSoundMarginPixels);
    // The vertical divisor takes the full height, so sounds fade more slowly up and down: in a
    // view 600 high, 396 pixels off the middle give 396 / 792 = 0.5.
    const float dy = (height * 0.5f + centre.y - position.y) / (height + kSoundMarginPixels);
    float volume = std::min(1.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
    if (volume <= 0.0f)
        return;
    // The player's setting only scales what distance has left; at 0 PlayAtVolume refuses to start
    // the sound.
    volume = std::min(1.0f, volume * SettingAsFloat("sfx_vol"));
    PlayAtVolume(file, volume);
}

void GameLogicComponent::CreateWorld() { CreateWorld(nullptr); }

void GameLogicComponent::CreateWorld(std::unique_ptr<World> world)
{
    // A world that replaces another keeps its GUI.
    const bool keepGUI = m_pWorld != nullptr;
    // keepGUI has to be read before this call, which resets m_pWorld and would make each world
    // look like the first.
    DestroyWorld(keepGUI);
    if (AudioManager* audio = GetAudioManager())
        audio->StopMusic();
    KillWorldSelectMenu();
    // A null argument means a new World; otherwise the caller's world is taken over and its
    // pointer is empty afterwards. The renderer below only borrows the pointer, and m_pWorld stays
    // the owner.
    m_pWorld = world ? std::move(world) : std::make_unique<World>();
    m_pWorldRenderer = std::make_unique<WorldRenderer>();
    m_pWorldRenderer->SetWorld(m_pWorld.get());
    m_pWorldRenderer->SetPetDrawer(&DrawPetBattles);
    m_pWorldRenderer->SetAvatarOverlayDrawer(&DrawAvatarOverlays);
    SetWorldView(m_pWorldRenderer.get());
    // The next lock serves one world only.
    m_cameraLock = std::exchange(m_nextCameraLock, CameraLock{});
    // The camera centres on the locked point instead of the local player.
    WorldCamera* camera = m_pWorldRenderer->GetCamera();
    // The point is copied in any case, but the camera uses it as its target only while the lock is
    // on.
    camera->m_bFixedTarget = m_cameraLock.locked != 0;
    camera->m_fixedTarget = {m_cameraLock.x, m_cameraLock.y};
    Entity* root = GetEntityRoot();
    // The game menu is built for the first world and stays for its successors; on a replacement
    // the screens already open are only told of the change.
    if (root && !root->GetEntityByName("GameMenu"))
        CreateGameMenu(root->GetEntityByName("WorldSpecificGUI"));
    else if (keepGUI)
        GetScreensOverWorld().OnWorldReplaced();
    // The punch button shows the attack icon in worlds of the alternative fist.
    UpdatePunchButtonIcon();

    // 10000 asks for the remembered or default zoom; a lock set for the world zooms by its factor.
    float zoom = kWorldZoomRequest;
    // A lock that is set but not locked just picks the starting zoom: default 2 with zoomX 1.5
    // asks for 3. A locked one keeps the general request, because GetScale applies its factors
    // itself.
    if (m_cameraLock.set && !m_cameraLock.locked)
        zoom = GetDefaultZoom() * m_cameraLock.zoomX;
    VariantList zoomRequest = VariantListFromTwo(VariantFromFloat(zoom), VariantFromUint32(kWorldZoomMs));
    GetFunction("OnZoomCamera")->Call(&zoomRequest);
}

void GameLogicComponent::DestroyWorld(bool keepGUI)
{
    RemoveChatTabsIfAny();
    m_pTradeMenu.reset();
    // The NPCs and the boss point at the world that is about to go.
    if (m_pPveNpcManager)
        m_pPveNpcManager->Deactivate();
    // Cleared before the registry is emptied, so that it never points at an avatar that has been
    // removed.
    m_pLocalPlayer = nullptr;
    m_netObjectManager.Clear();
    m_textManager.ClearBubbles();
    // The renderer goes first: it points at the world until it is gone.
    SetWorldView(nullptr);
    m_pWorldRenderer.reset();
    m_pWorld.reset();
    m_teamGameState.active = false;
    // The battle lists are process-wide and do not go with the world object, so they have to be
    // emptied by hand, as does the NPC list below.
    ClearPetBattles();
    ClearPvpCardBattles();
    GetWorldNpcList()->Clear();
    m_activatedTiles = ActivatedTiles{};

    if (Entity* root = GetEntityRoot()) {
        // These screens belong to the world and close even when the GUI is kept; keepGUI decides
        // only about the loading message and the three entities named below.
        if (GetExistingApp()) {
            GenericDialogClose(nullptr, false, false);
            KillStoreMenu();
            if (root->GetEntityByName("CommunityHubMenu"))
                KillCommunityHubMenu();
        }
        if (!keepGUI) {
            KillLoadingMessage();
            for (const char* name : {"ConsoleInputBG", "GameMenu", "ToolSelectMenu"})
                root->RemoveEntitiesByNameNow(name);
        }
    }
    m_sessionPlace.NoteServerAnswered();
    // A logon accept that renewed the item data while this world lived left its looks for now.
    DropItemLooksLeftForTheWorldsEnd();
}

bool TakeSessionInput(SessionInput input)
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && gameLogic->GetSessionPlace().Take(input);
}

bool SessionTakes(SessionInput input)
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && gameLogic->GetSessionPlace().Takes(input);
}

// Null has two causes for the caller: no game logic component, or a component that has no world at
// the moment. The camera and tile map functions below behave the same way.
WorldRenderer* GetWorldRenderer()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic ? gameLogic->GetWorldRenderer() : nullptr;
}

WorldCamera* GetWorldCamera()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic ? gameLogic->GetWorldCamera() : nullptr;
}

WorldTileMap* GetWorldTileMap()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic ? gameLogic->GetTileMap() : nullptr;
}

NetObjectManager* GetNetObjectManager()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic ? gameLogic->GetNetObjectManager() : nullptr;
}

EffectManager* GetEffectManager()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic ? gameLogic->GetEffectManager() : nullptr;
}

float GetDefaultZoom()
{
    const int32_t width = GetScreenWidth();
    const int32_t height = GetScreenHeight();
    // Matches the size in both orientations, so 480 by 320 counts as 320 by 480.
    auto isScreen = [&](int32_t a, int32_t b) { return (width == a && height == b) || (width == b && height == a); };
    float zoom = 2.0f;
    if (isScreen(320, 480))
        zoom = 1.0f;
    // The rules run in order and a later one overrides an earlier: a 320 by 480 screen gets 1, but
    // 2 again when its density is above 300.
    if (GetDevicePPI() > 300)
        zoom = 2.0f;
    // Only the width counts: 1920 by 1080 gets 4, while the same screen held upright is 1080 wide
    // and stays at 2.
    if (width > 1600)
        zoom = 4.0f;
    if (isScreen(320, 240))
        return 0.8f;
    return zoom;
}

bool IsFTUEStateActive()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && (gameLogic->ftueBeginningState != 0 || gameLogic->ftueLastState != 0);
}

NetAvatar* GetAvatarNearPoint(const CL_Vec2<float>& point, float radius)
{
    NetObjectManager* objects = GetAvatarHost().GetNetObjects();
    if (!objects)
        return nullptr;
    // The radius counts in steps of 32 pixels, with half a step added: radius 2 reaches (2 + 0.5)
    // * 32 = 80 pixels from the avatar's centre.
    const float reach = (radius + 0.5f) * 32.0f;
    size_t cursor = 0;
    for (NetBase* object = objects->GetFirstObject(&cursor); object; object = objects->GetNextObject(&cursor)) {
        auto* avatar = dynamic_cast<NetAvatar*>(object);
        // The first avatar within reach in registry order is returned, which need not be the
        // nearest one.
        if (avatar && avatar->GetRect().GetCenter().Distance(point) <= reach)
            return avatar;
    }
    return nullptr;
}

void PlayNoteSound(std::string file, float volume)
{
    // The cap at 1 comes before the platform factors, so on platform id 0 a note never exceeds
    // 0.5. Volume 0.8 with a music setting of 0.5 gives 0.4, halved there to 0.2, and a file with
    // "bass_" in its name ends at 0.14.
    float level = std::min(1.0f, volume * SettingAsFloat("music_vol"));
    if (GetEmulatedPlatformID() == 0) {
        level *= 0.5f;
        if (file.find("bass_") != std::string::npos)
            level *= 0.7f;
    }
    PlayAtVolume(file, level);
}

void ShowWorldGUIChild(const std::string& name)
{
    Entity* worldGUI = FindUnderRoot("WorldSpecificGUI");
    Entity* child = worldGUI ? worldGUI->GetEntityByName(name) : nullptr;
    // The child is only switched visible, never created, so a name that is not under the world GUI
    // does nothing.
    if (child)
        child->GetVar("visible")->SetUint32(1);
}

void StartNextCommunityDownload() { StartNextCommunityImageDownload(); }

// The game's process-wide state, which every game test binary watches besides the engine's
// (tests/support/engine/EngineStateWatches.cpp; tests/support/ProcessStateListener.h). Linked into each game test
// binary as an object of its own, whose static initialiser adds the list before main installs the listener. What a
// search of source/ for objects of static storage found (file-scope variables, g_ names, function-local statics, the
// singletons' getters; `nm` of the game library lists the same), and which of them are watched:
//
// Watched: what a test installs, switches or fills and must put back, as a later test reads it.
//   state                                     file                                      reading
//   world session, world view, local player   source/world/WorldLinks.cpp               GetWorldSession() ...
//   world NPC list                            source/world/WorldNpcList.cpp             GetWorldNpcList()
//   timers                                    source/session/TimerManager.cpp           GetTimerManager()
//   pet battles, card battles                 source/items/PetBattleList.cpp, Pvp...    GetPetBattles() ...
//   server protocol version                   source/session/ServerProtocolVersion.cpp  GetServerProtocolVersion()
//   tabbed store buttons                      source/store/StoreLayoutChoice.cpp        UseNewStoreButtons()
//   inventory tabs                            source/hud/InventoryTabs.cpp              AreInventoryTabsEnabled()
//   datagram extra header                     source/session/DatagramExtraHeader.cpp    GetDatagramExtraHeader()
//   store state, community hub state,         source/store/StoreState.cpp, Community... GetStoreState() ...
//     help menu's selection, community
//     images being fetched
//   dialog layout state                       source/dialogs/DialogMarkupParser.cpp     GetDialogLayoutState()
//   stop requested by a signal                source/StopSignals.cpp                    StopRequested()
//   background, avatar, item icon and         source/backgrounds/GameBackgroundHost.cpp, GetBackgroundHost() ...
//     battle hosts, burst catalogue, world      source/avatar/AvatarHost.cpp, source/items/..., source/particles/
//     background maker                          EmitBurst.cpp, source/world/WorldBackgroundSelection.cpp
//   avatar renderer                           source/avatar/AvatarRenderer.cpp          FindAvatarRenderer()
//   screens over the world, holds on the HUD  source/hud/ScreensOverWorld.cpp           GetScreensOverWorld()
//   (the application, g_pApp in source/App.cpp, is the engine's watched application; its Alt+Enter switch too)
//
// Not watched, and why:
//   bound to one object's life, set by its constructor and cleared by its destructor: the inventory component, the
//     open trade menu, the newest particle manager, the ad channel manager (source/store/AdChannelManager.cpp); only
//     a leaked object leaves them, which the sanitized build's leak check reports
//   what the screens remember between two showings, by the game's design, each reset by the screen that reads it
//     when it opens (the last chat, search and caret text, the chat filter's last line, the console's drag and
//     bottom, the world list's row counts and scale, the dialogs' row height and click time, the consent when the
//     legal summary opened, the reward menus, the inventory layout, the fps switch):
//     no reader outside their files
//   ticks of the next time something is due, kept on the game's clock (the dry tiles' next tick, the ad reports'
//     next ticks, the claim and activation ticks, the next spawn sound): no reader outside their files
//   the item records (source/items/ItemsAccess.cpp): every load replaces the whole database and nothing unloads it,
//     so each test that reads records loads its own; over a hundred tests leave theirs loaded, and putting the
//     database back needs an unload the item manager does not have
//   the custom chat menu's record of its boxes (source/hud/CustomLogFilterMenu.cpp): written each time the menu
//     opens, read only by that menu's Cancel
//   counters and ids that only grow, read as differences: the item records' generation, the avatar render
//     objects' registry generation, the emitters' take, the last wearer
//   log line limits and the names already reported once (the ServerLogLimiter and ServerLogThrottle statics, the
//     refused sheet names, the reported items): a leftover only drops a line
//   tables built once and the same for every reader: the item sets and kinds tables, the curves, the pet ability
//     table, the tile item traits, the saved numbers' rows, the smiley rules, the emitter registry table, the
//     clothing steps
//   the process's single-instance lock (source/App.cpp ClaimSingleInstance): held until the process ends, by design
//   the avatar render object registry and the death-respawn registry: made on first use and destroyed with the
//     application's teardown; no reader that does not make one
//   the datagram header's attached hosts and its random generator, the transmutation icons' switch: no reader
#include "tests/support/ProcessStateWatches.h"

#include "source/StopSignals.h"
#include "source/avatar/AvatarHost.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/backgrounds/BackgroundHost.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/hud/InventoryTabs.h"
#include "source/items/BattleHost.h"
#include "source/items/ItemIconHost.h"
#include "source/items/PetBattle.h"
#include "source/items/PetBattleList.h"
#include "source/items/PvpCardBattle.h"
#include "source/items/PvpCardBattleList.h"
#include "source/particles/BurstCatalogue.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/TimerManager.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/CommunityImageDownloads.h"
#include "source/store/HelpMenu.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreState.h"
#include "source/world/IWorldBackground.h"
#include "source/world/WorldLinks.h"
#include "source/world/WorldNpcList.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace testsupport {

namespace {

template <typename Function>
std::string FunctionReading(Function function)
{
    return function == nullptr ? "none"
                               : PointerReading(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(function)));
}

std::string StoreReading()
{
    const StoreState& store = GetStoreState();
    std::ostringstream text;
    text << "selection \"" << store.selection << "\", back \"" << store.backTarget << "\", focus \"" << store.backFocus
         << "\", item size " << store.lastItemSize.x << "x" << store.lastItemSize.y << ", header height "
         << store.headerFontHeight << ", help selection \"" << HelpMenuSelectedName() << "\", hub page \""
         << GetCommunityHubState().currentPage << "\", hub back \"" << GetCommunityHubState().backTarget << "\", "
         << CommunityImageRequests().size() << " images being fetched";
    return text.str();
}

std::function<void()> KeptStorePages()
{
    return [store = GetStoreState(), hub = GetCommunityHubState(), help = HelpMenuSelectedName(),
            images = CommunityImageRequests()] {
        GetStoreState() = store;
        GetCommunityHubState() = hub;
        HelpMenuSelectedName() = help;
        CommunityImageRequests() = images;
    };
}

std::string DialogLayoutReading()
{
    const DialogLayoutState& layout = GetDialogLayoutState();
    std::ostringstream text;
    text << "custom start " << layout.customStartX << ", spacing " << layout.customSpacingX << "x"
         << layout.customSpacingY << ", text scaling \"" << layout.textScalingString << "\", icon list width "
         << layout.iconListWidth << ", embedded image \"" << layout.embeddedImageUrl << "\"";
    return text.str();
}

std::string HostsReading()
{
    return "background " + PointerReading(&GetBackgroundHost()) + ", avatar " + PointerReading(&GetAvatarHost()) +
           ", item icons " + PointerReading(&GetItemIconHost()) + ", battles " + PointerReading(&GetBattleHost()) +
           ", bursts " + PointerReading(GetBurstCatalogue()) + ", world background maker " +
           FunctionReading(GetWorldBackgroundMaker());
}

std::string ScreensReading()
{
    const ScreensOverWorld& screens = GetScreensOverWorld();
    std::string standing;
    for (const std::string& name : screens.StandingNames())
        standing += (standing.empty() ? "" : ", ") + name;
    return "standing [" + standing + "], held " + std::to_string(screens.HeldParts(HudHold::kServerHides)) + " " +
           std::to_string(screens.HeldParts(HudHold::kServerSlidConsole)) + " " +
           std::to_string(screens.HeldParts(HudHold::kTutorialPopUp));
}

std::vector<WatchedState> GameStateWatches()
{
    return {
        {"world links (source/world/WorldLinks.h)",
         [] {
             return "session " + PointerReading(&GetWorldSession()) + ", view " + PointerReading(GetWorldView()) +
                    ", local player " + PointerReading(GetLocalPlayerLink());
         },
         "SetWorldSession(nullptr), SetWorldView(nullptr), SetLocalPlayerLink(nullptr)"},
        {"world NPC list (source/world/WorldNpcList.h)",
         [] { return std::to_string(GetWorldNpcList()->GetRecords().size()) + " NPCs"; }, "emptying the list",
         [] {
             return [empty = GetWorldNpcList()->GetRecords().empty()] {
                 if (empty)
                     GetWorldNpcList()->Clear();
             };
         }},
        {"timers (source/session/TimerManager.h)",
         [] { return std::to_string(GetTimerManager()->GetTimerCount()) + " timers"; }, "removing the timers added"},
        {"battles (source/items/PetBattleList.h, PvpCardBattleList.h)",
         [] {
             return std::to_string(GetPetBattles().size()) + " pet battles, " +
                    std::to_string(GetPvpCardBattles().size()) + " card battles";
         },
         "ending the battles started"},
        {"server protocol version (source/session/ServerProtocolVersion.h)",
         [] { return std::to_string(GetServerProtocolVersion()); }, "SetServerProtocolVersion(0)",
         KeptBy(GetServerProtocolVersion, SetServerProtocolVersion)},
        {"tabbed store buttons (source/store/StoreLayoutChoice.h)", [] { return SwitchReading(UseNewStoreButtons()); },
         "SetStoreTabsEnabled(true) and the protocol version put back"},
        {"inventory tabs (source/hud/InventoryTabs.h)", [] { return SwitchReading(AreInventoryTabsEnabled()); },
         "SetInventoryTabsEnabled(false)",
         KeptBy(AreInventoryTabsEnabled, SetInventoryTabsEnabled)},
        {"datagram extra header (source/session/DatagramExtraHeader.h)",
         [] { return SwitchReading(GetDatagramExtraHeader()); }, "SetDatagramExtraHeader(false)",
         KeptBy(GetDatagramExtraHeader, SetDatagramExtraHeader)},
        {"store's remembered pages (source/store/StoreState.h, CommunityHubMenu.h, HelpMenu.h)", StoreReading,
         "the store state as it was", KeptStorePages},
        {"dialog layout state (source/dialogs/DialogMarkupParser.h)", DialogLayoutReading,
         "GetDialogLayoutState() = {}",
         KeptBy([] { return GetDialogLayoutState(); }, [](const DialogLayoutState& kept) { GetDialogLayoutState() = kept; })},
        {"stop requested (source/StopSignals.h)", [] { return SwitchReading(StopRequested().load()); },
         "no stop signal left pending"},
        {"hosts the game's parts reach (avatar, backgrounds, items, particles, world)", HostsReading,
         "installing the hosts that were in use"},
        {"screens over the world (source/hud/ScreensOverWorld.h)", ScreensReading,
         "closing the screens opened and ending the holds (an application's end forgets them)"},
        {"avatar renderer (source/avatar/AvatarRenderer.h)", [] { return PointerReading(FindAvatarRenderer()); },
         "DestroyAvatarRenderer()",
         [] {
             return [made = FindAvatarRenderer() != nullptr] {
                 if (!made)
                     DestroyAvatarRenderer();
             };
         }},
    };
}

[[maybe_unused]] const bool kWatched = WatchProcessState(GameStateWatches());

}  // namespace

}  // namespace testsupport

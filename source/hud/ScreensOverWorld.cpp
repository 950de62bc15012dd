// The screens over the world and what they hide; see ScreensOverWorld.h.
#include "source/hud/ScreensOverWorld.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudBar.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/OverWorldScreenClosing.h"
#include "source/hud/TouchControls.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

struct ScreenKindRow {
    OverWorldScreen kind;
    const char* name;
    // What the screen hides while it stands, and what it brings back over the screens below it.
    uint8_t hides;
    uint8_t shows;
    bool modal;
    // Its closing lets the blocks the server slid away (their drag switched off) come back too.
    bool clearsServerHides;
    // A panel of the session: a lost connection closes it (the world select menu is where the next
    // session comes back to, and the pause menu the player's own).
    bool closesWithSession;
    // It answers the back key itself (its Back or Cancel button's key), as the newest screen.
    bool answersBackKey;
};

constexpr uint8_t kPanels = kInventoryPart | kConsolePart | kTouchControlsPart | kConsoleTabPart;
constexpr uint8_t kWholeBar = kHudBarPart | kBarButtonsPart;

constexpr ScreenKindRow kScreenKinds[] = {
    {OverWorldScreen::kPauseMenu, "pause menu", kPanels, 0, true, true, false, false},
    {OverWorldScreen::kOptionsMenu, "options menu", kPanels, 0, false, true, true, true},
    {OverWorldScreen::kResolutionMenu, "resolution menu", kPanels, 0, false, true, true, true},
    {OverWorldScreen::kDataSharingMenu, "data sharing menu", kPanels, 0, false, true, true, true},
    {OverWorldScreen::kDialog, "dialog", kEveryHudPart, 0, true, false, true, false},
    {OverWorldScreen::kTabbedStore, "store", kEveryHudPart, 0, true, true, true, false},
    {OverWorldScreen::kClassicStore, "classic store", kPanels, 0, true, true, true, false},
    // The server's menus that reach the bar's column take the bar with them, as the store does: the gem
    // counter would stand in their frame.
    {OverWorldScreen::kHelpMenu, "help menu", kEveryHudPart, 0, true, true, true, false},
    {OverWorldScreen::kClubRewardsMenu, "club rewards menu", kEveryHudPart, 0, true, true, true, false},
    {OverWorldScreen::kCommunityHub, "community hub", kEveryHudPart, 0, true, true, true, false},
    {OverWorldScreen::kTrade, "trade window", kTouchControlsPart, 0, false, false, true, false},
    {OverWorldScreen::kItemPick, "item picker", kTouchControlsPart, kInventoryPart, false, true, true, false},
    {OverWorldScreen::kLogFilterMenu, "chat filter menu", kPanels, 0, false, true, true, true},
    // It keeps the console at its place, over the screens below it too, without its pull tab.
    {OverWorldScreen::kWorldSelect, "world select menu", kWholeBar | kInventoryPart | kTouchControlsPart | kConsoleTabPart,
     kConsolePart, false, false, false, true},
};

struct HoldRow {
    HudHold hold;
    const char* name;
    // The parts it may hold, and whether its blocks' drag is switched off while they are away.
    uint8_t parts;
    bool disablesDrag;
    // What ends it besides the server's show: a screen's close, a closing screen that clears the
    // server's hides, a world entered.
    bool endedByAnyClose;
    bool endedByClearingClose;
    bool endedByWorld;
    bool endedByServerShow;
};

constexpr HoldRow kHolds[] = {
    {HudHold::kServerHides, "the server's hide", kInventoryPart | kConsolePart, true, false, true, true, true},
    {HudHold::kServerSlidConsole, "the server's slide of the console", kConsolePart, false, true, true, true, true},
    {HudHold::kTutorialPopUp, "the tutorial's pop-up", kBarButtonsPart, false, false, false, true, false},
};

const HoldRow& RowOf(HudHold hold) { return kHolds[static_cast<size_t>(hold)]; }

const ScreenKindRow& RowOf(OverWorldScreen kind)
{
    const auto* row = std::find_if(std::begin(kScreenKinds), std::end(kScreenKinds),
                                   [kind](const ScreenKindRow& candidate) { return candidate.kind == kind; });
    return row != std::end(kScreenKinds) ? *row : kScreenKinds[0];
}

bool EndedByAnyClose(HudHold hold) { return RowOf(hold).endedByAnyClose; }
bool EndedByClearingClose(HudHold hold) { return RowOf(hold).endedByClearingClose || RowOf(hold).endedByAnyClose; }
bool EndedByWorld(HudHold hold) { return RowOf(hold).endedByWorld; }
bool EndedByServerShow(HudHold hold) { return RowOf(hold).endedByServerShow; }

// The inventory panel and the console slid away (or put away at once), their drag switched off for
// the parts in `dragOff`.
void SlideBlocksAway(uint8_t parts, uint8_t dragOff, bool atOnce)
{
    const std::pair<uint8_t, bool> groups[] = {{static_cast<uint8_t>(parts & dragOff), true},
                                               {static_cast<uint8_t>(parts & ~dragOff), false}};
    for (const auto& [group, disableDrag] : groups) {
        const bool keepConsole = (group & kConsolePart) == 0;
        const bool keepInventory = (group & kInventoryPart) == 0;
        if (keepConsole && keepInventory)
            continue;
        if (atOnce)
            PutInventoryAndConsoleAway(keepConsole, keepInventory, disableDrag);
        else
            HideInventoryAndConsole(keepConsole, keepInventory, disableDrag, false);
    }
}

void GiveBackLater(VariantList*) { GetScreensOverWorld().GiveBackWhatNothingHides(); }

Entity* FindGameMenu()
{
    Entity* root = GetEntityRoot();
    Entity* worldGui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    return worldGui ? worldGui->GetEntityByName("GameMenu") : nullptr;
}

// The bar comes back in a world other than the exit, where it is not standing already (or built
// again, its hidden buttons with it).
void BringHudBarBack(bool evenIfStanding)
{
    Entity* root = GetEntityRoot();
    GameLogicComponent* logic = GetGameLogic();
    World* world = logic ? logic->GetWorld() : nullptr;
    if (!root || !world || world->GetName() == "EXIT" || (!evenIfStanding && root->GetEntityByName("MENU")))
        return;
    RebuildHudBar(FindGameMenu());
}

}  // namespace

std::vector<OverWorldScreen> AllOverWorldScreens()
{
    std::vector<OverWorldScreen> kinds;
    for (const ScreenKindRow& row : kScreenKinds)
        kinds.push_back(row.kind);
    return kinds;
}

const char* OverWorldScreenName(OverWorldScreen kind) { return RowOf(kind).name; }

std::vector<ScreensOverWorld::Entry>::iterator ScreensOverWorld::FindEntry(const Entity* screen)
{
    if (!screen)
        return m_entries.end();
    return std::find_if(m_entries.begin(), m_entries.end(), [screen](const Entry& e) { return e.screen == screen; });
}

void ScreensOverWorld::Open(OverWorldScreen kind, Entity* screen, LayOutAnew layOut)
{
    if (!screen)
        return;
    if (const auto standing = FindEntry(screen); standing != m_entries.end()) {
        if (layOut)
            standing->layOut = std::move(layOut);
        return;
    }
    const ScreenKindRow& row = RowOf(kind);
    const auto watch = [this, screen] {
        return screen->GetDeletionSignal().connect([this](Entity* gone) { OnScreenDeleted(gone); });
    };
    // Built anew for a new size: it takes its old place, so what stands over it stays over it.
    const auto place = std::find_if(m_entries.begin(), m_entries.end(), [this, kind](const Entry& e) {
        return m_layingOut != 0 && e.id == m_layingOut && e.kind == kind;
    });
    if (place != m_entries.end()) {
        LogMessage("Over the world: the %s is built anew", row.name);
        place->deleted = watch();
        place->screen = screen;
        m_builtAnew = true;
        if (layOut)
            place->layOut = std::move(layOut);
        Apply(row.shows);
        return;
    }
    LogMessage("Over the world: the %s opens", row.name);
    Entry entry{kind, screen, m_nextId++, std::move(layOut), {}};
    entry.deleted = watch();
    m_entries.push_back(std::move(entry));
    // What it brings back over the screens below it comes at once, as it stands.
    Apply(row.shows);
}

void ScreensOverWorld::Close(Entity* screen)
{
    const auto found = FindEntry(screen);
    if (found == m_entries.end())
        return;
    const ScreenKindRow& row = RowOf(found->kind);
    LogMessage("Over the world: the %s closes", row.name);
    m_entries.erase(found);
    Release(kEveryHudPart, row.clearsServerHides ? &EndedByClearingClose : &EndedByAnyClose);
    // The panels slide back at once (and what a screen below it hides, which it brought back, goes);
    // the bar, a whole build, comes with the next delivery unless a screen takes it by then.
    Apply(kPanels);
    ScheduleGiveBack();
}

bool ScreensOverWorld::IsOpen(OverWorldScreen kind) const { return Find(kind) != nullptr; }

bool ScreensOverWorld::IsStanding(const Entity* screen) const
{
    return screen && std::any_of(m_entries.begin(), m_entries.end(), [screen](const Entry& e) { return e.screen == screen; });
}

bool ScreensOverWorld::IsUnderANewerScreen(const Entity* entity) const
{
    for (const Entity* at = entity; at; at = at->GetParent()) {
        const auto found =
            std::find_if(m_entries.begin(), m_entries.end(), [at](const Entry& e) { return e.screen == at; });
        if (found != m_entries.end())
            return std::any_of(found + 1, m_entries.end(), [](const Entry& e) { return e.screen != nullptr; });
    }
    return false;
}

Entity* ScreensOverWorld::Find(OverWorldScreen kind) const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->kind == kind && entry->screen)
            return entry->screen;
    }
    return nullptr;
}

bool ScreensOverWorld::IsModalOpen() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return RowOf(e.kind).modal; });
}

bool ScreensOverWorld::NewestAnswersBackKey() const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->screen)
            return RowOf(entry->kind).answersBackKey;
    }
    return false;
}

bool ScreensOverWorld::IsSessionPanelOpen() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        const ScreenKindRow& row = RowOf(e.kind);
        return row.modal && row.closesWithSession;
    });
}

bool ScreensOverWorld::Hides(HudPart part) const { return (HiddenParts() & part) != 0; }

uint8_t ScreensOverWorld::HiddenParts() const
{
    uint8_t hidden = 0;
    uint8_t decided = 0;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        const ScreenKindRow& row = RowOf(entry->kind);
        hidden |= row.hides & ~decided;
        decided |= row.hides | row.shows;
    }
    return hidden | HeldParts();
}

uint8_t ScreensOverWorld::HeldParts() const
{
    uint8_t held = 0;
    for (const uint8_t parts : m_held)
        held |= parts;
    return held;
}

uint8_t ScreensOverWorld::HeldParts(HudHold hold) const { return m_held[static_cast<size_t>(hold)]; }

void ScreensOverWorld::Hold(HudHold hold, uint8_t parts)
{
    const HoldRow& row = RowOf(hold);
    uint8_t& held = m_held[static_cast<size_t>(hold)];
    const uint8_t added = parts & row.parts & ~held;
    if (!added) {
        // The bar's buttons, shown again meanwhile by whatever made them visible, go again.
        if (parts & held & kBarButtonsPart)
            HideBarButtonsForTutorial();
        return;
    }
    LogMessage("Over the world: %s holds parts %u", row.name, static_cast<unsigned>(added));
    held |= added;
    // Blocks already away have their drag switched off too.
    const uint8_t away = added & m_away & (kInventoryPart | kConsolePart);
    if (away && row.disablesDrag)
        SlideBlocksAway(away, away, false);
    Apply(0);
}

void ScreensOverWorld::ShowForServer(uint8_t parts, bool reenableDrag)
{
    Release(parts, &EndedByServerShow);
    // The blocks nothing hides come to their places, wherever the player had left them.
    const uint8_t shown = parts & ~HiddenParts() & (kInventoryPart | kConsolePart);
    m_away &= static_cast<uint8_t>(~shown);
    if (shown)
        RestoreInventoryAndConsole((shown & kConsolePart) == 0, (shown & kInventoryPart) == 0, reenableDrag, true);
}

void ScreensOverWorld::Release(uint8_t parts, bool (*endedBy)(HudHold))
{
    for (const HoldRow& row : kHolds) {
        uint8_t& held = m_held[static_cast<size_t>(row.hold)];
        if ((held & parts) && endedBy(row.hold)) {
            LogMessage("Over the world: %s gives back parts %u", row.name, static_cast<unsigned>(held & parts));
            held &= static_cast<uint8_t>(~parts);
        }
    }
}

void ScreensOverWorld::OnHudBuilt(bool worldEntered)
{
    if (worldEntered)
        Release(kEveryHudPart, &EndedByWorld);
    // What was away stays away: the new blocks go at once, without a slide from their places.
    const uint8_t hidden = HiddenParts();
    const uint8_t blocks = hidden & (kInventoryPart | kConsolePart);
    if (blocks)
        SlideBlocksAway(blocks, blocks & HeldParts(HudHold::kServerHides), true);
    m_away = blocks;
    Apply(0);
}

void ScreensOverWorld::OnWorldReplaced()
{
    Release(kEveryHudPart, &EndedByWorld);
    Apply(kPanels);
    ScheduleGiveBack();
}

void ScreensOverWorld::GiveBackWhatNothingHides() { Apply(kEveryHudPart); }

void ScreensOverWorld::ForgetTheApplication()
{
    m_entries.clear();
    std::fill(std::begin(m_held), std::end(m_held), uint8_t{0});
    m_away = 0;
    m_layingOut = 0;
}

void ScreensOverWorld::Apply(uint8_t giveBack)
{
    const uint8_t hidden = HiddenParts();
    uint8_t hide = hidden & ~m_away;
    const uint8_t show = m_away & ~hidden & giveBack;
    // A bar built again brings its buttons with it, which go again while a hold keeps them away.
    if ((show & kHudBarPart) && (hidden & kBarButtonsPart))
        hide |= kBarButtonsPart;
    m_away = static_cast<uint8_t>((m_away | hide) & ~show);
    if (hide & kHudBarPart)
        KillHudBarItems(true, true, true, true, true, true, true, true, true);
    if (hide & (kInventoryPart | kConsolePart))
        SlideBlocksAway(hide & (kInventoryPart | kConsolePart), HeldParts(HudHold::kServerHides), false);
    if (hide & kTouchControlsPart)
        SetTouchControlsVisible(false);
    if (hide & kConsoleTabPart)
        FadeOutConsoleGrab();
    if (show & kConsoleTabPart)
        ShowConsoleGrab();
    if (show & (kInventoryPart | kConsolePart))
        RestoreInventoryAndConsole((show & kConsolePart) == 0, (show & kInventoryPart) == 0, true, false);
    if (show & (kHudBarPart | kBarButtonsPart))
        BringHudBarBack((show & kBarButtonsPart) != 0);
    if ((show & kTouchControlsPart) && GetGameLogic())
        SetTouchControlsVisible(true);
    if (hide & kBarButtonsPart)
        HideBarButtonsForTutorial();
}

void ScreensOverWorld::LayOutForScreen()
{
    std::vector<uint32_t> ids;
    for (const Entry& entry : m_entries) {
        if (entry.layOut && entry.screen)
            ids.push_back(entry.id);
    }
    for (const uint32_t id : ids)
        LayOutEntryAnew(id);
}

void ScreensOverWorld::LayOutScreenAnew(const Entity* screen)
{
    const auto found = FindEntry(screen);
    if (found != m_entries.end() && found->layOut)
        LayOutEntryAnew(found->id);
}

void ScreensOverWorld::LayOutEntryAnew(uint32_t id)
{
    const auto byId = [this, id] {
        return std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    };
    auto entry = byId();
    // Gone with one laid out before it (a picker with its dialog).
    if (entry == m_entries.end() || !entry->screen)
        return;
    const LayOutAnew layOut = entry->layOut;
    Entity* screen = entry->screen;
    // Where it stands among its parent's children: a screen built anew is added last, over what was
    // drawn over the old one, and goes back to the old one's place.
    const Entity* parent = screen->GetParent();
    const std::vector<Entity*>* siblings = parent ? &parent->GetChildren() : nullptr;
    const size_t place = siblings ? static_cast<size_t>(std::find(siblings->begin(), siblings->end(), screen) -
                                                        siblings->begin())
                                  : 0;
    m_layingOut = id;
    m_builtAnew = false;
    layOut(screen);
    m_layingOut = 0;
    entry = byId();
    if (entry == m_entries.end())
        return;
    if (!entry->screen) {
        LogMessage("Over the world: the %s was not built anew", RowOf(entry->kind).name);
        m_entries.erase(entry);
        ScheduleGiveBack();
        return;
    }
    // The parent still holds the screen built in its place, so the parent lives.
    if (Entity* built = entry->screen; m_builtAnew && built->GetParent() == parent && parent)
        built->GetParent()->MoveChildTo(built, place);
}

void ScreensOverWorld::CloseScreensOfTheSession() { CloseScreensWhere(false); }

void ScreensOverWorld::CloseSessionPanels() { CloseScreensWhere(true); }

void ScreensOverWorld::CloseScreensWhere(bool modalOnly)
{
    std::vector<std::pair<OverWorldScreen, Entity*>> closing;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        const ScreenKindRow& row = RowOf(entry->kind);
        if (entry->screen && row.closesWithSession && (row.modal || !modalOnly))
            closing.emplace_back(entry->kind, entry->screen);
    }
    for (const auto& [kind, screen] : closing) {
        // One closed before it may have taken it along.
        if (IsStanding(screen))
            CloseOverWorldScreen(kind, screen);
    }
}

std::vector<std::string> ScreensOverWorld::StandingNames() const
{
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) {
        if (entry.screen)
            names.emplace_back(RowOf(entry.kind).name);
    }
    return names;
}

void ScreensOverWorld::OnScreenDeleted(Entity* screen)
{
    // Gone without its close (its parent went, or a newer screen of its kind replaced it): it stands no
    // more. The tree may be coming down around it, so the HUD follows with the next delivery.
    const auto found = FindEntry(screen);
    if (found == m_entries.end())
        return;
    found->deleted.release();
    // Taken down to be built anew: its place waits for the new screen.
    if (found->id == m_layingOut) {
        found->screen = nullptr;
        return;
    }
    m_entries.erase(found);
    if (IsBaseAppAlive())
        ScheduleGiveBack();
}

void ScreensOverWorld::ScheduleGiveBack()
{
    GetMessageManager()->CallStaticFunction(&GiveBackLater, 0, nullptr, TIMER_SYSTEM);
}

ScreensOverWorld& GetScreensOverWorld()
{
    static ScreensOverWorld screens;
    return screens;
}

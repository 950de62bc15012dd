// The screens over the world and what they hide; see ScreensOverWorld.h.
#include "source/hud/ScreensOverWorld.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "source/hud/HudBar.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/TouchControls.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"

#include <algorithm>
#include <iterator>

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
};

constexpr uint8_t kPanels = kInventoryPart | kConsolePart | kTouchControlsPart;

constexpr ScreenKindRow kScreenKinds[] = {
    {OverWorldScreen::kPauseMenu, "pause menu", kPanels, 0, true, true},
    {OverWorldScreen::kOptionsMenu, "options menu", kPanels, 0, false, true},
    {OverWorldScreen::kDialog, "dialog", kEveryHudPart, 0, true, false},
    {OverWorldScreen::kTabbedStore, "store", kEveryHudPart, 0, true, true},
    {OverWorldScreen::kClassicStore, "classic store", kPanels, 0, true, true},
    {OverWorldScreen::kHelpMenu, "help menu", kPanels, 0, true, true},
    {OverWorldScreen::kClubRewardsMenu, "club rewards menu", kPanels, 0, true, true},
    {OverWorldScreen::kCommunityHub, "community hub", kPanels, 0, true, true},
    {OverWorldScreen::kTrade, "trade window", kTouchControlsPart, 0, false, false},
    {OverWorldScreen::kItemPick, "item picker", kTouchControlsPart, kInventoryPart, false, true},
    {OverWorldScreen::kLogFilterMenu, "chat filter menu", kPanels, 0, false, true},
    {OverWorldScreen::kWorldSelect, "world select menu", kHudBarPart | kInventoryPart | kTouchControlsPart, 0, false,
     false},
};

const ScreenKindRow& RowOf(OverWorldScreen kind)
{
    const auto* row = std::find_if(std::begin(kScreenKinds), std::end(kScreenKinds),
                                   [kind](const ScreenKindRow& candidate) { return candidate.kind == kind; });
    return row != std::end(kScreenKinds) ? *row : kScreenKinds[0];
}

void GiveBackLater(VariantList*) { GetScreensOverWorld().GiveBackWhatNothingHides(); }

Entity* FindGameMenu()
{
    Entity* root = GetEntityRoot();
    Entity* worldGui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    return worldGui ? worldGui->GetEntityByName("GameMenu") : nullptr;
}

// The bar comes back in a world other than the exit, where it is not standing already.
void BringHudBarBack()
{
    Entity* root = GetEntityRoot();
    GameLogicComponent* logic = GetGameLogic();
    World* world = logic ? logic->GetWorld() : nullptr;
    if (!root || !world || world->GetName() == "EXIT" || root->GetEntityByName("MENU"))
        return;
    RebuildHudBar(FindGameMenu());
}

}  // namespace

void ScreensOverWorld::Open(OverWorldScreen kind, Entity* screen)
{
    if (!screen || std::any_of(m_entries.begin(), m_entries.end(), [screen](const Entry& e) { return e.screen == screen; }))
        return;
    const ScreenKindRow& row = RowOf(kind);
    LogMessage("Over the world: the %s opens", row.name);
    Entry entry{kind, screen, {}};
    entry.deleted = screen->GetDeletionSignal().connect([this](Entity* gone) { OnScreenDeleted(gone); });
    m_entries.push_back(std::move(entry));
    // What it brings back over the screens below it comes at once, as it stands.
    Apply(row.shows);
}

void ScreensOverWorld::Close(Entity* screen)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [screen](const Entry& e) { return e.screen == screen; });
    if (!screen || found == m_entries.end())
        return;
    const ScreenKindRow& row = RowOf(found->kind);
    LogMessage("Over the world: the %s closes", row.name);
    m_clearServerHides |= row.clearsServerHides;
    m_entries.erase(found);
    // The panels slide back at once (and what a screen below it hides, which it brought back, goes);
    // the bar, a whole build, comes with the next delivery unless a screen takes it by then.
    Apply(kPanels);
    ScheduleGiveBack();
}

bool ScreensOverWorld::IsOpen(OverWorldScreen kind) const { return Find(kind) != nullptr; }

Entity* ScreensOverWorld::Find(OverWorldScreen kind) const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->kind == kind)
            return entry->screen;
    }
    return nullptr;
}

bool ScreensOverWorld::IsModalOpen() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return RowOf(e.kind).modal; });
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
    return hidden;
}

void ScreensOverWorld::OnHudBuilt()
{
    // What was away stays away: the new blocks go at once, without a slide from their places.
    const uint8_t hidden = HiddenParts();
    if (hidden & (kInventoryPart | kConsolePart))
        PutInventoryAndConsoleAway((hidden & kConsolePart) == 0, (hidden & kInventoryPart) == 0);
    m_away = hidden & (kInventoryPart | kConsolePart);
    Apply(0);
}

void ScreensOverWorld::GiveBackWhatNothingHides() { Apply(kEveryHudPart); }

void ScreensOverWorld::Apply(uint8_t giveBack)
{
    const uint8_t hidden = HiddenParts();
    const uint8_t hide = hidden & ~m_away;
    const uint8_t show = m_away & ~hidden & giveBack;
    m_away = static_cast<uint8_t>((m_away | hide) & ~show);
    if (hide & kHudBarPart)
        KillHudBarItems(true, true, true, true, true, true, true, true, true);
    if (hide & (kInventoryPart | kConsolePart))
        HideInventoryAndConsole((hide & kConsolePart) == 0, (hide & kInventoryPart) == 0, false, false);
    if (hide & kTouchControlsPart)
        SetTouchControlsVisible(false);
    if (show & (kInventoryPart | kConsolePart))
        RestoreInventoryAndConsole((show & kConsolePart) == 0, (show & kInventoryPart) == 0, m_clearServerHides, false);
    if (show & kHudBarPart)
        BringHudBarBack();
    if ((show & kTouchControlsPart) && GetGameLogic())
        SetTouchControlsVisible(true);
    if (show)
        m_clearServerHides = false;
}

void ScreensOverWorld::OnScreenDeleted(Entity* screen)
{
    // Gone without its close (its parent went, or a newer screen of its kind replaced it): it stands no
    // more. The tree may be coming down around it, so the HUD follows with the next delivery.
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [screen](const Entry& e) { return e.screen == screen; });
    if (found == m_entries.end())
        return;
    found->deleted.release();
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

// The screens that stand over the world and what each hides of its HUD: the one place that knows
// whether the pause menu, a dialog, the store or any other of them is open. Each screen enters the
// list when it stands (a screen its full parent refuses never does) and leaves it when it starts to
// close, or when its entity goes; a closing screen, fading out, is no longer open and has given back
// what it hid. What the HUD shows is derived from the list alone: the bar's buttons, the inventory
// panel, the console and the touch controls each go as soon as a standing screen hides them and come
// back as soon as no standing screen does; the bar, a whole build, comes back with the next delivery
// of messages (so a dialog that replaces another in the same frame leaves it away). A HUD built anew (a world entered, a new screen size)
// reports it and is brought to the list's word at once. Game thread only.
#pragma once

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <vector>

class Entity;

enum class OverWorldScreen : uint8_t {
    kPauseMenu,
    // The options menu opened from the pause menu in a world.
    kOptionsMenu,
    // A server dialog (the daily reward and winter rally menus among them) or a dialog of the game's.
    kDialog,
    kTabbedStore,
    kClassicStore,
    kHelpMenu,
    kClubRewardsMenu,
    kCommunityHub,
    kTrade,
    // The item picker over a dialog: it brings the inventory back for the pick.
    kItemPick,
    kLogFilterMenu,
    kWorldSelect,
};

// The parts of the HUD a screen may hide.
enum HudPart : uint8_t {
    kHudBarPart = 1,
    kInventoryPart = 2,
    kConsolePart = 4,
    kTouchControlsPart = 8,
};
inline constexpr uint8_t kEveryHudPart = kHudBarPart | kInventoryPart | kConsolePart | kTouchControlsPart;

class ScreensOverWorld {
public:
    ScreensOverWorld() = default;
    ScreensOverWorld(const ScreensOverWorld&) = delete;
    ScreensOverWorld& operator=(const ScreensOverWorld&) = delete;

    // `screen` stands over the world as a screen of `kind`; what the kind hides goes at once. A screen
    // already in the list is not added twice.
    void Open(OverWorldScreen kind, Entity* screen);
    // `screen` starts to close: it leaves the list, and what no standing screen hides comes back (the
    // bar with the next delivery of messages). Nothing for a screen that is not in the list.
    void Close(Entity* screen);

    bool IsOpen(OverWorldScreen kind) const;
    // The newest standing screen of `kind`; null for none.
    Entity* Find(OverWorldScreen kind) const;
    // Whether a modal screen stands: a dialog, a store, the help, club rewards or community hub menu,
    // or the pause menu. Requests for menus from the server and the HUD's buttons wait for none.
    bool IsModalOpen() const;
    // Whether the part is hidden: the newest standing screen that has a word on it hides it.
    bool Hides(HudPart part) const;

    // The HUD was built anew and shows every part: what the list hides goes again at once.
    void OnHudBuilt();
    // The deferred give-back: what no standing screen hides comes back now.
    void GiveBackWhatNothingHides();

private:
    struct Entry {
        OverWorldScreen kind;
        Entity* screen;
        boost::signals2::scoped_connection deleted;
    };

    uint8_t HiddenParts() const;
    // Hides at once what is hidden and not yet away, and brings back the parts of `giveBack` that are
    // away and no longer hidden.
    void Apply(uint8_t giveBack);
    void OnScreenDeleted(Entity* screen);
    void ScheduleGiveBack();

    std::vector<Entry> m_entries;
    // The parts as the HUD shows them now, by this list's last word.
    uint8_t m_away = 0;
    // A closing screen that lets blocks the server slid away come back (the pause menu's way).
    bool m_clearServerHides = false;
};

ScreensOverWorld& GetScreensOverWorld();

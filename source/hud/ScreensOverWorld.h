// The screens that stand over the world and what each hides of its HUD: the one place that knows
// whether the pause menu, a dialog, the store or any other of them is open. Each screen enters the
// list when it stands (a screen its full parent refuses never does) and leaves it when it starts to
// close, or when its entity goes; a closing screen, fading out, is no longer open and has given back
// what it hid. What the HUD shows is derived from the list alone: the bar's buttons, the inventory
// panel, the console and the touch controls each go as soon as a standing screen hides them and come
// back as soon as no standing screen does (the console's pull tab fades with the screens that hide
// it); the bar, a whole build, comes back with the next delivery
// of messages (so a dialog that replaces another in the same frame leaves it away). A HUD built anew (a world entered, a new screen size)
// reports it and is brought to the list's word at once.
//
// Beside the screens, the holds on the HUD that no screen makes: the server's hiding of the inventory
// and the console, and the tutorial's start pop-up hiding the bar's buttons. Each hold hides its parts
// as a screen does and is given back by what its table row says (the server's show, a closing screen
// that clears the server's hides, a world entered, or one that replaces it), never by a HUD built anew
// at a new size. Each screen may give the way it is laid out anew at a new size, which the size notice
// runs bottom first; a screen built anew takes the place of the one it replaces, in the list and among
// its parent's children, so that what stood over it (drawn after it, answering the back key first)
// still does. A key goes to the screen the player sees: a screen a newer one stands over takes none,
// and the newest answers the back key alone where it has a Back of its own. Game thread only.
#pragma once

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Entity;

enum class OverWorldScreen : uint8_t {
    kPauseMenu,
    // The options menu opened from the pause menu in a world.
    kOptionsMenu,
    // The resolution and data-sharing menus the options menu in a world gives its place to.
    kResolutionMenu,
    kDataSharingMenu,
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
// Every kind, in the table's order.
std::vector<OverWorldScreen> AllOverWorldScreens();
const char* OverWorldScreenName(OverWorldScreen kind);

// What hides part of the HUD without being a screen.
enum class HudHold : uint8_t {
    // "OnHideMenusRequest" and "OnHideInventoryRequest": away, their drag switched off, until the
    // server shows them, a screen that clears the server's hides closes, or a world is entered.
    kServerHides,
    // "OnHideChatRequest": the console slid away until anything gives it back.
    kServerSlidConsole,
    // The tutorial's start pop-up: the bar's buttons go until a world is entered.
    kTutorialPopUp,
};

// The parts of the HUD a screen may hide.
enum HudPart : uint8_t {
    kHudBarPart = 1,
    kInventoryPart = 2,
    kConsolePart = 4,
    kTouchControlsPart = 8,
    // The bar's buttons the tutorial's pop-up hides (the menu, chat, friends and encyclopedia buttons
    // and the gem counter); the rest of the bar stands.
    kBarButtonsPart = 16,
    // The console's pull tab, which stays at the screen's top when the console slides away: a screen
    // that hides it fades it out (the server's hides leave it, for the player to pull the console back).
    kConsoleTabPart = 32,
};
inline constexpr uint8_t kEveryHudPart = kHudBarPart | kInventoryPart | kConsolePart | kTouchControlsPart |
                                         kBarButtonsPart | kConsoleTabPart;

class ScreensOverWorld {
public:
    ScreensOverWorld() = default;
    ScreensOverWorld(const ScreensOverWorld&) = delete;
    ScreensOverWorld& operator=(const ScreensOverWorld&) = delete;

    // Lays a standing screen out anew for the screen's new size, keeping what the player entered or
    // chose in it; it may build the screen anew in place of the one it is given.
    using LayOutAnew = std::function<void(Entity* screen)>;

    // `screen` stands over the world as a screen of `kind`; what the kind hides goes at once. A screen
    // already in the list is not added twice (its way of being laid out anew is replaced, when given).
    void Open(OverWorldScreen kind, Entity* screen, LayOutAnew layOut = {});
    // `screen` starts to close: it leaves the list, and what no standing screen hides comes back (the
    // bar with the next delivery of messages). Nothing for a screen that is not in the list.
    void Close(Entity* screen);

    bool IsOpen(OverWorldScreen kind) const;
    // Whether `screen` stands in the list: a closing screen takes no presses or keys.
    bool IsStanding(const Entity* screen) const;
    // Whether `entity` is part of a standing screen that a newer one stands over: its keys wait, as a
    // key goes to the screen the player sees.
    bool IsUnderANewerScreen(const Entity* entity) const;
    // The newest standing screen of `kind`; null for none.
    Entity* Find(OverWorldScreen kind) const;
    // Whether a modal screen stands: a dialog, a store, the help, club rewards or community hub menu,
    // or the pause menu. Requests for menus from the server and the HUD's buttons wait for none.
    bool IsModalOpen() const;
    // Whether the newest standing screen answers the back key itself (the options and the menus they
    // give their place to, the chat filter and world select menus): nothing else answers that key.
    bool NewestAnswersBackKey() const;
    // Whether a modal panel of the session stands: a dialog, a store, the help, club rewards or community
    // hub menu, what the server put before the player. The pause menu is the player's own, and is none.
    bool IsSessionPanelOpen() const;
    // Whether the part is hidden: the newest standing screen that has a word on it hides it.
    bool Hides(HudPart part) const;

    // The HUD was built anew and shows every part: what the list hides goes again at once. A HUD built
    // for a world entered gives back the holds a world entered ends.
    void OnHudBuilt(bool worldEntered);
    // A world took the place of the one that stood, under the HUD it keeps: the holds a world entered
    // ends are given back.
    void OnWorldReplaced();
    // A hold of `parts` (those the hold's row allows) starts; nothing when it holds them already.
    void Hold(HudHold hold, uint8_t parts);
    // The server shows `parts` again: its holds on them end, and the blocks nothing hides come to their
    // places. Without `reenableDrag` a block whose drag the server switched off comes back still fixed.
    void ShowForServer(uint8_t parts, bool reenableDrag);
    uint8_t HeldParts(HudHold hold) const;
    // Every standing screen laid out anew for the new size, bottom first.
    void LayOutForScreen();
    // `screen` alone laid out anew in its place (a switch of its own changed what it shows); nothing
    // for a screen that is not standing or gave no way of being laid out anew.
    void LayOutScreenAnew(const Entity* screen);
    // The screens of a session that was lost, newest first: each is closed by its own close.
    void CloseScreensOfTheSession();
    // The modal panels of the session (those IsSessionPanelOpen counts), newest first, each by its own
    // close: the server that showed them sent the player on to another.
    void CloseSessionPanels();
    // What stands, bottom first: a kind's name each, for logs and tests.
    std::vector<std::string> StandingNames() const;
    // The deferred give-back: what no standing screen hides comes back now.
    void GiveBackWhatNothingHides();
    // The application that showed the screens goes: nothing stands, holds or is away for the next one,
    // whose HUD is built whole.
    void ForgetTheApplication();

private:
    struct Entry {
        OverWorldScreen kind;
        // Null while the screen is built anew in its place.
        Entity* screen;
        uint32_t id;
        LayOutAnew layOut;
        boost::signals2::scoped_connection deleted;
    };

    // Lays out the entry of `id` anew, keeping its screen's place among its parent's children.
    void LayOutEntryAnew(uint32_t id);
    // Closes the screens of the session, newest first: the modal ones alone, or all.
    void CloseScreensWhere(bool modalOnly);
    uint8_t HiddenParts() const;
    uint8_t HeldParts() const;
    // Hides at once what is hidden and not yet away, and brings back the parts of `giveBack` that are
    // away and no longer hidden.
    void Apply(uint8_t giveBack);
    // Ends the holds on `parts` that the cause ends (a row's flag), or every hold on them.
    void Release(uint8_t parts, bool (*endedBy)(HudHold));
    void OnScreenDeleted(Entity* screen);
    void ScheduleGiveBack();
    std::vector<Entry>::iterator FindEntry(const Entity* screen);

    std::vector<Entry> m_entries;
    // The parts each hold keeps away, by HudHold.
    uint8_t m_held[3] = {};
    // The parts as the HUD shows them now, by this list's last word.
    uint8_t m_away = 0;
    uint32_t m_nextId = 1;
    // The entry whose screen is being laid out anew: a screen built in its place takes it.
    uint32_t m_layingOut = 0;
    // Whether the screen laid out was built anew: the new one may take the freed one's address, so
    // the two cannot be told apart by address.
    bool m_builtAnew = false;
};

ScreensOverWorld& GetScreensOverWorld();

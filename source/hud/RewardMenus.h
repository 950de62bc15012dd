// The daily reward and winter rally menus: server dialogs (the dialog mark-up) with one line of
// their own, "add_countdown|text|-|enable", that puts a countdown on the dialog's picture and makes
// the claim button usable; the claim (and the daily reward's reset-claim) buttons send their own
// actions and close the dialog. One object per menu for the whole run; while one is open a second
// request for it builds nothing. Game thread only.
#pragma once

#include <string>

class Entity;
class VariantList;

class RewardMenu {
public:
    enum class Kind { DailyReward, WinterRally };

    explicit RewardMenu(Kind kind);

    // Builds the dialog under `parent` from the mark-up; null while the menu is open, and when its
    // parent refuses the dialog (nothing changes then).
    Entity* Create(Entity* parent, const std::string& markup);
    bool IsOpen() const { return m_open; }
    void ClearOpen() { m_open = false; }

private:
    Entity* Build(Entity* parent, const std::string& markup);
    // The countdown and the claim buttons' own handling on the dialog's elements.
    void AddOwnParts(Entity* dialog, const std::string& markup);
    // The countdown on the dialog's picture.
    void AddCountdown(Entity* image, const std::string& text);
    void SetupClaimButton(Entity* dialog, bool enabled);
    void OnClaim(VariantList* list);
    void OnResetClaim(VariantList* list);
    void Close(Entity* button);

    Kind m_kind;
    std::string m_name;
    bool m_open = false;
};

RewardMenu& GetDailyRewardMenu();
RewardMenu& GetWinterRallyMenu();
Entity* CreateDailyRewardMenu(Entity* parent, const std::string& markup);
Entity* CreateWinterRallyMenu(Entity* parent, const std::string& markup);
// Any server dialog closing closes both menus.
void ClearRewardMenusOpen();

// Small game logic utilities the dispatcher and the menus share: the selected item and the
// item-pick mode, the currency display, the server clock, and the radio-button behaviour of the
// checkbox groups of two server dialogs.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/DialogCheckbox.h"
#include "source/hud/TradeMenu.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/StoreHeader.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The server dialogs whose checkbox groups behave as radio buttons, by their "returnName".
struct CheckboxGroup {
    const char* dialogName;
    // The position in this list is the index remembered in m_checkboxGroups, so the order matters
    // while a choice is remembered.
    std::vector<std::string> checkboxNames;
};

const std::vector<CheckboxGroup>& CheckboxGroups()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const std::vector<CheckboxGroup> groups = {
        {"dialog_rift_cape", {"checkbox_aura_1st", "checkbox_aura_2nd", "checkbox_aura_3rd"}},
        {"dialog_cernuous_mask",
         {"checkbox_none", "checkbox_spring", "checkbox_summer", "checkbox_autumn", "checkbox_winter"}},
    };
    return groups;
}

// Each group is enforced once per suffix.
constexpr const char* kGroupSuffixes[] = {"0", "1"};

}  // namespace

void GameLogicComponent::SetSelectedItem(int32_t itemID)
{
    // At the beginning of the tutorial the wrench cannot be selected. Quick slot 0 is set to the
    // fist instead, and both the selected item and the pick mode stay as they were.
    if (ftueBeginningState && itemID == kWrenchItem) {
        m_playerItems.SetQuickSlot(0, kFistItem);
        return;
    }
    m_selectedItem = itemID;
    if (m_itemPickMode == 0)
        return;
    // Selecting an item ends the pick mode. The trade menu holds its own copy of the mode, so both
    // must be changed together.
    m_itemPickMode = 0;
    if (m_pTradeMenu)
        m_pTradeMenu->m_itemPickMode = 0;
}

void GameLogicComponent::SetItemPickMode(int32_t mode)
{
    if (mode == m_itemPickMode)
        return;
    m_itemPickMode = mode;
    if (m_pTradeMenu)
        m_pTradeMenu->m_itemPickMode = mode;
}

bool GameLogicComponent::HasTutorialStateFlag()
{
    // Without a local player, or with m_ftueWorldSwitch set, the answer is false whatever the
    // avatar's flags say.
    if (m_ftueWorldSwitch || !m_pLocalPlayer)
        return false;
    return (m_pLocalPlayer->m_stateFlags2 & NetAvatar::kStateFlagTutorial) != 0;
}

void GameLogicComponent::UpdateCurrencyDisplay()
{
    // Shown as 0 when the server does not speak the extended protocol, whatever m_eventCurrency
    // holds.
    const int32_t eventCurrency = IsExtendedServerProtocol() ? m_eventCurrency : 0;
    UpdateStoreHeaderCounters(m_gems, GetTokenCount(), eventCurrency);
}

int32_t GameLogicComponent::GetServerTimeOfDaySeconds() const
{
    // Unsigned subtraction stays right when the tick counter wraps: a stamp of 4294967000 and a
    // tick of 704 give 1000 ms.
    const uint32_t elapsedMs = GetTick(TIMER_SYSTEM) - m_timeOfDayStamp;
    // Wraps past midnight: 86390 plus 15000 ms is 86405, which becomes 5. The remainder keeps the
    // sign of a negative m_timeOfDay, so the next line adds a day and -10 becomes 86390.
    const int64_t seconds = (int64_t{m_timeOfDay} + elapsedMs / 1000) % kSecondsPerDay;
    return static_cast<int32_t>(seconds < 0 ? seconds + kSecondsPerDay : seconds);
}

void GameLogicComponent::GetServerClock(int32_t* hour, int32_t* minute, int32_t* second, bool* afternoon) const
{
    const int32_t seconds = GetServerTimeOfDaySeconds();
    *hour = seconds / 3600;
    *minute = (seconds % 3600) / 60;
    *second = seconds - *hour * 3600 - *minute * 60;
    *afternoon = *hour >= 12;
    // The afternoon mark is taken before this, while the hour is still 0 to 23. 47109 seconds
    // gives 13:05:09, returned as hour 1 with afternoon true; noon stays 12 and midnight stays 0.
    if (*hour >= 13)
        *hour -= 12;
}

void GameLogicComponent::UpdateDialogCheckboxGroups()
{
    for (const CheckboxGroup& group : CheckboxGroups()) {
        for (const char* suffix : kGroupSuffixes)
            EnforceDialogCheckboxGroup(group.dialogName, group.checkboxNames, suffix);
    }
}

// Keeps at most one box of a group checked by comparing the boxes now with the choice remembered
// from an earlier call. It works by polling, so it has to be called again after the player changes
// a box.
void GameLogicComponent::EnforceDialogCheckboxGroup(const std::string& dialogName,
                                                    const std::vector<std::string>& checkboxNames,
                                                    const std::string& suffix)
{
    Entity* root = GetEntityRoot();
    Entity* dialog = root ? root->GetEntityByName("GenericDialog") : nullptr;
    if (!dialog)
        return;
    Entity* scroll = dialog->GetEntityByName("scroll");
    Entity* scrollChild = scroll ? scroll->GetEntityByName("scroll_child") : nullptr;
    // Another dialog may be open under the same entity name; only the returnName tells them apart.
    // On a mismatch the remembered choice is kept.
    if (!scrollChild || scrollChild->GetVar("returnName")->GetString() != dialogName)
        return;
    const std::string key = dialogName + suffix;
    const auto remembered = m_checkboxGroups.find(key);
    // -1 matches no index, so with nothing remembered the first checked box counts as the new
    // choice.
    const int32_t lastChosen = remembered == m_checkboxGroups.end() ? -1 : remembered->second;

    struct Member {
        int32_t index;
        Entity* entity;
    };
    std::vector<Member> members;
    for (size_t i = 0; i < checkboxNames.size(); ++i) {
        // A box the dialog lacks is skipped, but the others keep their index from the name list,
        // so the remembered number still points to the same name.
        if (Entity* box = dialog->GetEntityByName("input_checkbox|" + checkboxNames[i] + suffix))
            members.push_back({static_cast<int32_t>(i), box});
    }
    for (const Member& chosen : members) {
        // The remembered box is passed over so that a newly checked one wins. With 0 remembered
        // and boxes 0 and 2 checked, 2 is stored and 0 is unchecked. If only the remembered box is
        // checked, nothing changes.
        if (!IsCheckboxChecked(chosen.entity) || chosen.index == lastChosen)
            continue;
        m_checkboxGroups[key] = chosen.index;
        for (const Member& other : members) {
            if (other.entity != chosen.entity && IsCheckboxChecked(other.entity))
                UncheckCheckboxEntity(other.entity);
        }
        return;
    }
}

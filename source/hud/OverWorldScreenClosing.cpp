// Each kind's close; see OverWorldScreenClosing.h.
#include "source/hud/OverWorldScreenClosing.h"

#include "source/dialogs/GenericDialog.h"
#include "source/hud/CustomLogFilterMenu.h"
#include "source/hud/ItemPickMenu.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/TradeMenu.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/menus/LegalSummaryMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/HelpMenu.h"
#include "source/store/StoreMenu.h"

// Passes a screen to the close that belongs to its kind, picked by a switch without a default.
// Some closes take the entity, and for those `screen` has to be the one that was opened as `kind`.
// For the others, such as the dialog, the stores, the help and the trade, `screen` is not used at
// all.
void CloseOverWorldScreen(OverWorldScreen kind, Entity* screen)
{
    // One case a kind: a kind added to the list without its close does not build.
    switch (kind) {
    case OverWorldScreen::kPauseMenu: KillPauseMenu(screen); break;
    case OverWorldScreen::kOptionsMenu: CloseOptionsMenu(screen); break;
    case OverWorldScreen::kResolutionMenu: LeaveResolutionMenuOverWorld(screen); break;
    case OverWorldScreen::kDataSharingMenu: CloseLegalSummaryMenu(screen); break;
    // The dialog's close is given null and two false flags, not `screen`.
    case OverWorldScreen::kDialog: GenericDialogClose(nullptr, false, false); break;
    case OverWorldScreen::kTabbedStore:
    // Both kinds of store share this close, so the label above runs into it.
    case OverWorldScreen::kClassicStore: KillStoreMenu(); break;
    case OverWorldScreen::kHelpMenu: CloseHelpMenu(); break;
    case OverWorldScreen::kClubRewardsMenu: CloseClubRewardsMenu(); break;
    case OverWorldScreen::kCommunityHub: KillCommunityHubMenu(); break;
    case OverWorldScreen::kTrade: ForceTradeEnd(); break;
    case OverWorldScreen::kItemPick: KillItemPickMenu(screen); break;
    case OverWorldScreen::kLogFilterMenu: CloseCustomLogFilterMenu(); break;
    case OverWorldScreen::kWorldSelect: KillWorldSelectMenu(); break;
    }
}

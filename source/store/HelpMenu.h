// The help menu and the club rewards menu, which is built from the same pieces, as far as the game
// session drives them: the server's requests to open them and closing an open one. Their lists
// (mark-up, entries and descriptions) are not built in this client: a request is accepted and
// shows nothing.
#pragma once

#include <string>

class Entity;

// "OnHelpRequest" and "OnCorclubRequest" with "WorldSpecificGUI" as `parent`; null (nothing built).
Entity* CreateHelpMenu(Entity* parent, const std::string& markup);
Entity* CreateClubRewardsMenu(Entity* parent, const std::string& markup);
// Closes the first open "HelpMenu"; nothing when none is open.
void CloseHelpMenu();

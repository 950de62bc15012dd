// The community hub, as far as the game session and the dialogs drive it: the server's request to
// open a hub page and closing an open hub. The hub's pages (its mark-up, tabs and buttons) are not
// built in this client: a request is accepted and shows nothing.
#pragma once

#include <string>

class Entity;

// "OnCommunityHubRequest" with "WorldSpecificGUI" as `parent`; null (nothing built).
Entity* OpenCommunityHub(Entity* parent, const std::string& markup);
// Closes the open "CommunityHubMenu" and its tab bar; logs "KillCommunityHubMenu() dialog not
// active" when there is none.
void KillCommunityHubMenu();

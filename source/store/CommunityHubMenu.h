// The community hub: a server-fed panel over the world with a bar of tab buttons above a scrolling
// area of world, tutorial-video and influencer buttons, and a description area with a Back button
// below. The server opens and refreshes it ("OnCommunityHubRequest" with its mark-up); the player's
// clicks ask the server for other pages. A refresh changes content and tabs in place. The hub's
// current page and its Back button's target live for the whole run. Game thread only.
#pragma once

#include <string>

class Entity;
class VariantList;

struct CommunityHubState {
    // The hub's current page: from "community_hub_type", select_item and every tab or item click.
    std::string currentPage;
    // The page the Back button asks for; cleared at the start of every content parse.
    std::string backTarget;
};

CommunityHubState& GetCommunityHubState();

// "OnCommunityHubRequest" with "WorldSpecificGUI" as `parent`: null when the parent is null. The
// world-list page types show the server dialog's elements of their mark-up.
Entity* OpenCommunityHub(Entity* parent, const std::string& markup);
// The "CommunityHubMenu" entity, built on the first request and refreshed by later ones; null when
// nothing could be built.
Entity* CreateCommunityHubMenu(Entity* parent, const std::string& markup);
void CreateCommunityHubDescriptionArea(Entity* container);
// The description; `entity` sits three levels below the hub's container.
void SetCommunityHubDescriptionText(Entity* entity, const std::string& text);
// The entity under "CommunityHubMenu" named by the current page; null (with "Error finding %s"
// logged when the name names nothing) when there is no page or no hub.
Entity* GetCommunityHubPage();
// Closes the open hub; logs "KillCommunityHubMenu() dialog not active" when there is none.
void KillCommunityHubMenu();
// The Back button's "OnButtonSelected": item 1 the button.
void OnCommunityBackButton(VariantList* list);

// The help menu and its sibling, the club rewards menu: in-world screens the server fills with a
// scrolling grid of picture buttons, a description along the bottom of the screen and the side
// buttons Select and Back, over a shaded world.
//
// Both read the same mark-up, one command a line, fields split at "|":
//   add_button|name|display name|image file|description|frame column|frame row|(unused)
//   set_description_text|text
// Any other command is ignored; an add_button line with fewer fields is skipped with "Error with
// add_button parms", and a page builds at most kGridMenuMaxButtons buttons. A help entry is named by
// its first field, which is also its web address: pressing it highlights it and, for a non-empty
// address, offers the description with Launch and Cancel (the address opens through the web-page
// opener, so only http and https addresses open). A club reward is named by its first field and "1",
// carries the club rewards page's address (the shared setting "clubRewardsPageURL") and does nothing
// when pressed. Back closes either menu; the club menu also closes on legend input 2.
#pragma once

#include <span>
#include <string>

#include "engine/core/CL_Vec2.h"

class Entity;
struct MarkupNumber;
class VariantList;

inline constexpr int kGridMenuMaxButtons = 500;

// The help menu.
// "OnHelpRequest" with "WorldSpecificGUI" as `parent`; returns the panel "HelpMenu", or null. A help
// menu already there (open or fading out) is replaced at once.
Entity* CreateHelpMenu(Entity* parent, const std::string& markup);
// Starts closing the first open "HelpMenu"; nothing when none is open.
void CloseHelpMenu();
void CreateHelpMenuControls(Entity* container);
void ParseHelpMenuMarkup(Entity* panel, const std::string& markup);
// Every number the help and club rewards menus take from their mark-up.
std::span<const MarkupNumber> GetGridMenuMarkupNumbers();
// Adds one entry at `cursor` (moved on: two entries a row in `rowSize`'s width); null when its picture
// cannot be loaded ("Error loading %s" in the console, the cursor unmoved).
Entity* AddHelpMenuButton(Entity* list, CL_Vec2<float>* cursor, CL_Vec2<float> rowSize, const std::string& name,
                          const std::string& displayName, const std::string& imageFile, const std::string& description,
                          int32_t frameX, int32_t frameY, const std::string& unused);
void ShowHelpMenuDescription(Entity* list, const std::string& text);
// "OnButtonSelected" of every entry and both side buttons (item 1 the pressed entity).
void OnHelpMenuButton(VariantList* list);
void SelectHelpMenuButton(Entity* pressed);
// The entry named by the last pressed button's name in "HelpMenu"; null (logged when the name names
// nothing there).
Entity* GetSelectedHelpMenuButton();
// The name of the last pressed help-menu button, for the whole process ("" at first).
std::string& HelpMenuSelectedName();

// The club rewards menu.
// "OnCorclubRequest" with "WorldSpecificGUI" as `parent`; returns the panel "CorclubMenu", or null;
// it replaces one already there as the help menu does.
Entity* CreateClubRewardsMenu(Entity* parent, const std::string& markup);
void CloseClubRewardsMenu();
void CreateClubRewardsControls(Entity* container);
void ParseClubRewardsMarkup(Entity* panel, const std::string& markup);
Entity* AddClubRewardsButton(Entity* list, CL_Vec2<float>* cursor, CL_Vec2<float> rowSize, const std::string& name,
                             const std::string& displayName, const std::string& imageFile,
                             const std::string& description, int32_t frameX, int32_t frameY,
                             const std::string& unused);
void ShowClubRewardsDescription(Entity* list, const std::string& text);
void OnClubRewardsButton(VariantList* list);
// "OnLegendInput" of the rewards list: item 2 equal to 2 closes the menu.
void OnClubRewardsLegendInput(VariantList* list);
// The address club rewards carry.
std::string GetClubRewardsPageAddress();

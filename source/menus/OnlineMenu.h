// The online (login) menu: a plain player name, or the name and password of an account, then
// Connect hands over to the game session. Game thread only.
#pragma once

#include <string>

class Entity;
class VariantList;

// Builds "OnlineMenu" under `parent` and returns it.
Entity* CreateOnlineMenu(Entity* parent);
// "OnButtonSelected" of Connect ("Start"), Back and the account check box; item 1 is the entity. With
// the account ticked and its name or password empty, Connect (and Enter) sends nothing and says
// under the empty field what to enter.
void OnlineMenuOnButton(VariantList* list);
// The connect step from `menu` (its fields stored, the menu leaving), whatever the fields hold: the
// player's Connect or Enter on that menu, or a server's move on the menu it showed.
void OnlineMenuOnConnect(Entity* menu);
// Enables the account fields when the account box is checked, the name field otherwise (and not
// for players younger than 14).
void UpdateOnlineMenuFields(Entity* menu);
// Copies the fields of `menu` into the settings (the password sealed) and writes "save.dat".
void SaveOnlineMenuSettings(Entity* menu);
// The text without every character outside A-Z, a-z and 0-9.
std::string StripNonAlphanumeric(const std::string& text);

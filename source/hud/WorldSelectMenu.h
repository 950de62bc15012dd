// The world select menu between the login and a world: the world-name input with a delayed server
// validation of the typed name, the status line saying what Start will do, the Start and Back
// buttons, the server's world buttons (WorldSelectMarkup.h) and the join request. Validation and
// joining use the same trimmed name; a validation answer for another name than the current text
// is dropped, a name typed back to the one answered last shows that answer without asking again,
// and each opening of the menu asks afresh.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class VariantList;

// Builds the menu under the parent ("GUI") and reads the mark-up into it; with a menu already open
// only the mark-up is read again and the result is null.
Entity* CreateWorldSelectMenu(Entity* parent, const std::string& markup);
void KillWorldSelectMenu();
// The server's answer to a validation: -1 invalid, 1 can be created, anything else exists.
void OnWorldValidated(const std::string& name, int32_t state);
// After a failed world entry: Start works again.
void WorldSelectRestoreStart();
// Asks the server to enter the world; "lastworld" keeps the name's letters and digits.
void SendJoinWorldRequest(const std::string& name);
void JoinWorld(std::string name);
void UpdateWorldSelectStatus(const std::string& name, int32_t state);
// The status line and Start as a menu built now shows them: the menu may have been built beside a
// world whose player (in the tutorial or not) has left since.
void RefreshWorldSelectStatus();
void WorldSelectOnNameInputChange(VariantList* list);
void WorldSelectOnUpdate(VariantList* list);
// The handler of Start, Back and every mark-up button; item 1 is the button.
void WorldSelectOnButton(VariantList* list);
void WorldSelectEnterWorld(const std::string& name);
void SendValidateWorld(const std::string& name);
void SendWorldButton(const std::string& name);
void RememberWorldCategory(const std::string& name);
void CreateWorldMenuFTUEMessage();
void KillWorldMenuFTUEMessage();
// A client text sent as message type 3 to the game server.
void SendGameTextAction(const std::string& text);
// Forgets the typed-name validation state (a new visit of the menu starts afresh).
void ResetWorldSelectValidation();

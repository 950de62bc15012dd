// The main menu's entry point; the menu itself comes with the front-end menus. Until its online menu
// offers Connect, a server given on the command line is connected to at once.
#include "source/menus/MainMenu.h"

#include "source/session/LogonFlow.h"

void CreateMainMenu(Entity*) { BeginConnection(); }

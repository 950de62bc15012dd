// The main menu's entry point; the menu itself comes with the front-end menus.
#include "source/menus/MainMenu.h"

void CreateMainMenu(Entity*) {}

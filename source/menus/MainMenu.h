// The front end's main menu, as far as the application object uses it: built under "GUI" on the
// first update. The front-end menus fill it; until then it starts the connection to a server given
// on the command line.
#pragma once

class Entity;

void CreateMainMenu(Entity* parent);

// The front end's main menu, as far as the application object uses it: built under "GUI" on the
// first update. The front-end menus fill it.
#pragma once

class Entity;

void CreateMainMenu(Entity* parent);

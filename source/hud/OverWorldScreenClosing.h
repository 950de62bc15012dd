// How each kind of screen over the world is closed by the game rather than the player (a lost
// session closes its panels): each kind's own close, which takes it out of the list. Game thread only.
#pragma once

#include "source/hud/ScreensOverWorld.h"

class Entity;

void CloseOverWorldScreen(OverWorldScreen kind, Entity* screen);

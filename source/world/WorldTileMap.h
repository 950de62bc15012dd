// The world's grid of tiles, as far as the game session reaches it: the world model fills it.
#pragma once

class WorldTileMap {};

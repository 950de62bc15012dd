// The manager of the item and tile sheets, held by the application object; the world renderer
// fills it.
#pragma once

class TileSheetManager {};

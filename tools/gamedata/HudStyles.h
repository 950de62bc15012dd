// The pictures of the HUD, the menus and the dialogs: round buttons with a gradient, a highlight
// band and a symbol; icons (gems, coins, role marks); the chat tabs with their names; the
// inventory's tab and search cells; frames, check boxes, handles and knobs that look like a game's.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/Picture.h"

// A button whose symbol and colour the file's name chooses ("menu_button", "chat_button"...).
void DrawHudButton(Picture& picture, const PictureRow& row);
// An icon without a button round it, chosen by the file's name.
void DrawHudIcon(Picture& picture, const PictureRow& row);
// The chat tabs: a column of chosen and a column of other tabs, a tab's name on each (`caption`
// letters them; without it the tabs stay blank).
void DrawChatTabSheet(Picture& picture, const PictureRow& row, const GlyphRasterizer* caption);
// The inventory's tab backgrounds with their icons to their left, and the search switch's cells.
void DrawInventoryTabSheet(Picture& picture, const PictureRow& row);
// Nine-part frames: a rounded white border (`raised` shades its lower half, `glow` haloes it).
void DrawBorderBox(Picture& picture, bool raised, bool glow);
// An empty box and a ticked one.
void DrawCheckbox(Picture& picture, const PictureRow& row);
// Frames drawn around something else, each in its own colour, clear inside.
void DrawFrameSheet(Picture& picture, const PictureRow& row);
// A grab handle (a tab with grip lines) or a slider knob, by the picture's shape.
void DrawHandle(Picture& picture);
void DrawKnob(Picture& picture);
// The marks laid over tiles around the player (white, each its own pattern: an outline, corner
// brackets, a dotted frame, a double frame) and, in the third cell, the tappable icon beside a name.
void DrawTileOverlaySheet(Picture& picture, const PictureRow& row);
// A flag of stripes with a starred corner.
void DrawFlag(Picture& picture);
// A shade that darkens toward the picture's top and bottom edges.
void DrawShadeOverlay(Picture& picture);

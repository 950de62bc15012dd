// The screens a player may have open over the world when the screen's size changes: the server's
// dialog, the store and the pause menu, every other screen over the world by the way it gave its
// owner (the help, club rewards and world select menus, the community hub, trade, the item picker,
// the chat filter), and what stands over them (the purchase's question or any
// other pop-up, the purchase's waiting screens), are each laid out anew for the new size, keeping what
// the player entered or chose in them. Connected to the size notice before the world's HUD, which then
// finds them open and keeps itself out of their way. Game thread only.
#pragma once

void LayOutOpenScreensForScreen();

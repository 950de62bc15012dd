// The way back to the options menu, as far as the front-end menus are built: the resolution menu
// queues ReturnToOptionsMenu when it closes. The options menu itself (and so its rebuilding) comes
// with the rest of the front-end menus.
#pragma once

class VariantList;

// Item 0 the from-main-menu flag, item 1 the resolution-changed flag (unset items count as 0). In
// the game a changed resolution makes the game reconnect (reported in the console), which rebuilds
// every menu at its new size.
void ReturnToOptionsMenu(VariantList* list);

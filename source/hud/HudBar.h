// The HUD bar: the column of square buttons right of the console log ("MENU", "CHAT", "FRIENDS",
// "EVENTS") over the gem counter's touch area "GemTouch" and "BuxEnt", built under the game menu.
// The buttons' presses go to OnHudButton. Game thread only.
#pragma once

class Entity;
class VariantList;

// 45 (of 1024) from the console's right edge; 55 on a 1920 x 1080 screen or one at least 2000 x 1080.
float GetHudSideGap();
// The buttons' side: the room right of the console and its gap, less 10 (of 1024) on either side
// and the UI offsets.
float GetHudButtonSize();
// Builds the bar under `gameMenu`; nothing without the root and the game logic.
void GameMenuAddControls(Entity* gameMenu);
// Kills at once each of "MENU", "CHAT", "FRIENDS", "GemTouch", "BuxEnt", "EVENTS",
// "AddMainMenuControlsBG", "progressUIBackground" and "BRAMPEDIA" whose flag is set.
void KillHudBarItems(bool menu, bool chat, bool friends, bool gemTouch, bool buxEnt, bool events, bool barBackground,
                     bool progressWidget, bool brampedia);
// Builds the bar under `gameMenu` again after a menu that took it away; whatever of the old bar is
// still there (left standing or only tagged for deletion) goes at once, so one bar is left.
void RebuildHudBar(Entity* gameMenu);
// The tutorial's start pop-up's way: "MENU", "CHAT", "FRIENDS" and "BRAMPEDIA" made invisible, the
// gem counter ("GemTouch", "BuxEnt") and "progressUIBackground" killed. Only the screens over the
// world call it, for their tutorial hold.
void HideBarButtonsForTutorial();
// After a change of the UI offsets: the bar's background, its buttons and "BuxEnt" move to their new
// x, each keeping its y, and the gem counter places "GemTouch" again.
void MoveHudBarToUIOffsets();
// "GemTouch" pressed: bumps the gem counter and asks the server for the store, unless a modal menu
// is open.
void OnGemTouch(VariantList* list);

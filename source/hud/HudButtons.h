// What the HUD bar's buttons do, picked by the pressed entity's name: the chat input on the
// client, the menus the server shows on request. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class VariantList;

// "OnButtonSelected" of a HUD button: item 1 is the pressed entity. Ignored while a modal menu is
// open; a name without an action logs an error.
void OnHudButton(VariantList* list);
// Sends a client action text to the server; nothing without a connection.
void SendHudAction(const std::string& text);
void ToggleChatInput();
// The menu requests are refused while the options or pause menu is open.
void RequestFriendsMenu(int32_t delayMs);
void RequestEventMenu();
void RequestDailyRewardMenu();
void RequestWinterRallyMenu();
void RequestBrampedia();
void OpenStoreFromHud();
// Opens the pause menu under "GUI" unless it or the options menu is open already.
void OpenPauseMenuFromHud();
// The item in hand: dropped (not a power card during a card battle), trashed or looked up; without
// it in the inventory the refusal sound plays and nothing is sent.
void DropItemInHand();
void TrashItemInHand();
void RequestItemInfo();

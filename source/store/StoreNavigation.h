// What a press on a store button does: Back (and the "CLOSE_" buttons) navigates to the back target
// or closes the store, a page button ("..._menu") asks the server for that page, the offer buttons
// request their advertising placements and silence the store, and an item is selected and, where the
// layout allows, bought after a confirmation: for gems, tokens, video credits, vouchers or dungeon
// tokens by one "action|buy" to the server, for money through the real-money purchase screen. Also
// the selection highlight. Nothing happens while a confirmation ("ConfirmMenu" or a pop-up) stands;
// a pop-up that a press closed holds nothing while it fades out. Game thread only.
#pragma once

class Entity;
class VariantList;

// The "OnButtonSelected" handler of every store button; item 1 the pressed entity.
void OnStoreButtonSelected(VariantList* list);
// Moves the highlight "SelectedOverlay" to the button and shows its description.
void StoreMenuSelectButton(Entity* button);
// Opens the confirmation where the layout allows it.
void StoreBuyButtonPressed(Entity* button);
// The confirmation pop-up of the selected item.
void ShowStoreBuyConfirmation();
// The confirmation's "OnStoreBuyConfirm": the purchase of the selected item.
void StoreBuyConfirmed(VariantList* list);

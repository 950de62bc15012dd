// The waiting screen of a real-money purchase, "IAPPurchaseMenu": it darkens the screen, shows
// "Please wait" with moving dots, starts the purchase through the purchase manager half a second
// later and reads the result of that purchase every frame. A purchase that ends bought or already
// owned becomes a pending order for the game server (unless the purchase manager says its answer
// named the receipt of an order made before); every result is told in a pop-up and closes the
// screen. A Cancel button (also the Escape key) shows after the caller's delay; cancelling closes
// the screen without stopping the purchase; whatever closes the screen, a purchase that completes
// after it is kept by the purchase manager as an unexpected one, and a screen that closes before its
// purchase started starts none. No screen opens, and a pop-up says why, for a product id that names
// no product, or while a screen is open or an earlier purchase still waits for its answer. Game
// thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class VariantList;

// Builds the screen under `parent` and schedules the purchase of `productId`; `displayName` names the
// product in the pop-ups, `itemName` (the store item) goes into the order record. Null when refused.
Entity* CreateIAPPurchaseMenu(Entity* parent, int32_t cancelDelayMs, const std::string& productId,
                              const std::string& displayName, const std::string& itemName);
void KillIAPPurchaseMenu(Entity* menu);
// For a new size of the screen: the open screen covers it again, its parts where they belong, as they
// stand (the purchase it waits for, its Cancel's delay).
void LayOutIAPPurchaseMenuForScreen();
// "IAPStart": item 0 the product id, item 1 the screen that asked for it.
void IAPPurchaseMenuOnStart(VariantList* list);
// "OnUpdate": acts on the manager's result.
void IAPPurchaseMenuOnUpdate(VariantList* list);
// The Cancel button's "OnButtonSelected": item 1 the pressed entity.
void IAPPurchaseMenuOnSelect(VariantList* list);

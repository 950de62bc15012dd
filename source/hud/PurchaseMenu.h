// The store's "Please wait" screen while a purchase is with the server, and the pop-up that shows
// the server's answer in its place. The screen is found again only by its name "PurchaseMenu";
// its Cancel button appears after a delay and only closes the screen, so a later answer is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Entity;
class VariantList;

enum class PurchaseOutcome { Success, Failure };

// The outcome of an answer: by the server's result code when it sends one (0 success), else by the
// failure sentence the text begins with, or ends with for "... slots free to buy that!".
PurchaseOutcome ClassifyPurchaseResult(const std::string& text, std::optional<int32_t> code);

Entity* CreatePurchaseMenu(Entity* parent, uint32_t cancelDelayMs);
// A waiting screen's status text ("statusMsg") on `screen`: "Please wait" with its dots typed on and
// on, in the middle of the screen.
Entity* CreateWaitMessage(Entity* screen);
// The status text shows `text` in place of "Please wait" (no dots), its widest line in the middle of
// the screen and longer lines wrapped.
void ShowWaitMessage(Entity* status, const std::string& text);
// A waiting screen's parts for the screen's size: the screen covers it, "Please wait" ("statusMsg") and
// the Cancel button ("back") stand where they belong, each as it is (its dots, its fade, its delay).
void PlaceWaitScreenParts(Entity* screen);
// For a new size of the screen: the open waiting screen is laid out anew.
void LayOutPurchaseMenuForScreen();
void PurchaseMenuOnResult(const std::string& text, std::optional<int32_t> code = std::nullopt);
void ClosePurchaseMenu(Entity* menu);
void OnPurchaseMenuButton(VariantList* list);

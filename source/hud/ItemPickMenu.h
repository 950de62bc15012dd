// The item pick menu a server dialog opens from its item picker: a caption, a Cancel button and the
// inventory panel brought back into view. The next item the player selects in the inventory answers
// the dialog with the line varName|itemID; the confirming variant first asks "Yes!" or "No!" in a
// "Confirmation" box. Cancel brings the dialog back without an answer. The menu itself sends
// nothing: the answer goes with the dialog's own. Game thread only.
#pragma once

#include <string>

class Entity;
class VariantList;

// The plain picker "ItemPick" under `parent` (the dialog's parent); returns it.
Entity* CreateSimpleItemPickMenu(Entity* parent, const std::string& varName, const std::string& caption);
// The confirming picker: keeps `confirmText` in the menu's "ConfirmMsg".
Entity* CreateConfirmItemPickMenu(Entity* parent, const std::string& varName, const std::string& caption,
                                  const std::string& confirmText);
// The shared builder: `onItem` receives every item the inventory selects while the menu lives.
Entity* CreateItemPickMenu(Entity* parent, const std::string& varName, const std::string& caption,
                           void (*onItem)(VariantList*));
// Closes "ItemPick" or "Confirmation": the inventory slides away again and the item-pick flag clears.
void KillItemPickMenu(Entity* menu);

// The handlers; item 0 of a selection is the item id, item 1 of a press the button.
void OnItemPicked(VariantList* list);
void OnItemPickedConfirm(VariantList* list);
void OnItemPickCancel(VariantList* list);
void OnConfirmationYes(VariantList* list);
void OnConfirmationNo(VariantList* list);

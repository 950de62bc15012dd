// What the item pick and player pick menus share: the caption and Cancel button in their boxes, the
// slide out that closes them, and the answer written into the server dialog beside them. The menus
// live next to the dialog (under its parent), which waits off screen while they are open. Game
// thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class VariantList;

// A caption label in a panel box at (x, y), top-centred, in font 1 at the dialog font scale.
Entity* AddPickMenuCaption(Entity* menu, float x, float y, const std::string& caption);
// The "cancel" text button in its box at (x, y), top-centred, connected to `onCancel`.
Entity* AddPickMenuCancelButton(Entity* menu, float x, float y, void (*onCancel)(VariantList*));
// Disables the menu's buttons, renames it "BeingDeleted" so lookups miss it, slides it out to the
// right and deletes it 500 ms later.
void SlideOutPickMenu(Entity* menu);
// The "GenericDialog" beside a picker: under its parent, or under the parent's parent.
Entity* FindPickerDialog(Entity* picker);
// Adds `varName` + "|" + `value` to the dialog's answer and submits it; nothing without a dialog.
void SubmitPickerAnswer(Entity* dialog, const std::string& varName, int32_t value);
// Logs the Cancel press of a pick menu and returns the button (item 1 of the press), or null.
Entity* LogPickMenuCancel(VariantList* list);

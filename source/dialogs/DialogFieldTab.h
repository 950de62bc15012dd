// Tab in a server dialog: the keyboard moves from the dialog's text field that has it to the next one
// (Shift+Tab: the one before), in the order of the dialog's mark-up, from the last round to the first,
// at once: the keys typed after the Tab in the same frame go to the field it moved to (a click moves
// the keyboard a frame later). The text of each stays as typed. A disabled field is passed over;
// while no field of the dialog has the keyboard, or a screen stands over the dialog, Tab moves
// nothing. The fields are looked up at each press, so a dialog laid out anew for a new screen size is
// served alike. Game thread only.
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class VariantList;

class DialogFieldTabComponent : public EntityComponent {
public:
    DialogFieldTabComponent();
    void OnAdd(Entity* entity) override;

private:
    // The application's raw keys: a Tab pressed, with its modifier mask.
    void OnRawKey(VariantList* list);
};

std::unique_ptr<DialogFieldTabComponent> MakeDialogFieldTabComponent();

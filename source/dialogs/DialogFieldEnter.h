// Enter in a server dialog's one-line text field sends the dialog as its answering button would: when
// the dialog has exactly one enabled button whose press sends its answer (DialogButtonSendsTheAnswer),
// Enter pressed while one of its one-line fields has the keyboard clicks that button, through the
// button's own click, so the server gets what a click sends. With none or several such buttons, in a
// multi-line field, or while a screen stands over the dialog, Enter only ends the field's typing.
// Only the key's press counts, never its repeats: a held Enter sends once. Game thread only.
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class VariantList;

class DialogFieldEnterComponent : public EntityComponent {
public:
    DialogFieldEnterComponent();
    void OnAdd(Entity* entity) override;

private:
    // The application's raw keys, which come only for a key's press and its release.
    void OnRawKey(VariantList* list);
};

std::unique_ptr<DialogFieldEnterComponent> MakeDialogFieldEnterComponent();

// What the player entered or chose in a dialog: the text of its inputs, the state of its check boxes
// and check icons, and the data its answer carries (the mark-up's and what pickers added), read from
// the dialog's elements and written back into the same dialog laid out anew from its mark-up. Each
// element is matched by its name and its place among the elements of that name. Game thread only.
#pragma once

#include <map>
#include <string>
#include <utility>

class Entity;
class EntityComponent;

struct DialogEntries {
    using Key = std::pair<std::string, int>;
    std::string embedData;
    std::map<Key, std::string> texts;
    std::map<Key, bool> checks;
};

// From the elements below `scrollChild`; empty for null.
DialogEntries ReadDialogEntries(Entity* scrollChild);
// Into the elements below `scrollChild` that match; nothing for null.
void WriteDialogEntries(Entity* scrollChild, const DialogEntries& entries);
// The text component of a dialog's text field (one-line or multi-line); null for any other element.
EntityComponent* DialogFieldTextComponent(Entity* entity);

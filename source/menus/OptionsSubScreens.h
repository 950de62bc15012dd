// The screens that open over the options menu: the hotkey settings, the personal settings and their
// password question, and the player tribute. When the options menu is laid out anew for a new window,
// the one standing over it is built again over the new menu with every box as the player left it (the
// keys in the key boxes, the text of the entries, the ticks of the check boxes), standing in its place
// without its slide; one that is closing is not. Game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Entity;

// A box of a screen, by its name: an entry's text and captured key, or a check box's tick.
struct KeptOptionsBox {
    std::string name;
    bool entry = false;
    std::string text;
    // A key box's key.
    bool capturesKey = false;
    uint32_t key = 0;
    bool checked = false;
};

struct KeptOptionsSubScreen {
    // The row of the screen's table; negative for none standing.
    int kind = -1;
    std::vector<KeptOptionsBox> boxes;
};

// The screen standing over `optionsMenu` and its boxes; none when none stands (or it is closing).
KeptOptionsSubScreen KeepOptionsSubScreen(Entity* optionsMenu);
// Builds the kept screen over `optionsMenu`, whose buttons it takes as its open did, with its boxes
// as they were; nothing for none.
void RebuildOptionsSubScreen(Entity* optionsMenu, const KeptOptionsSubScreen& kept);
// `subScreen` starts to close: a new window does not build it again.
void MarkOptionsSubScreenClosing(Entity* subScreen);

// What the full-screen front-end menus share: the menu picture stretched over the screen with the
// focus components and a scroll area in the standard place, and their framed text buttons.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class Scroll;
class VariantList;

struct FrontEndScreen {
    Entity* menu = nullptr;
    Scroll* scroll = nullptr;
};

// The overlay `name` under `parent` with its scroll area; both null when the picture entity cannot
// be made.
FrontEndScreen CreateFrontEndScreen(Entity* parent, const std::string& name, bool fingerTracking);
// The menu named `name` that holds `part` (the part itself or one of its ancestors), null when none
// does: the menu a button pressed belongs to, where a lookup by name could find another of that name
// still sliding away.
Entity* FrontEndMenuHolding(Entity* part, const std::string& name);
// The scroll limits after the content was built.
void ResizeFrontEndScroll(Scroll* scroll);
// A text button in the font of `lines` lines a screen, framed in `color` with `padding`, its
// caption shadowed; `handler` hears its presses. Null when it cannot be made.
Entity* AddFrontEndButton(Entity* parent, const std::string& name, const std::string& caption, float x, float y,
                          float lines, uint32_t color, float padding, void (*handler)(VariantList*));

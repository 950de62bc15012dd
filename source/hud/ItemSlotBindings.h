// What the tool slots and the trade window's slots share: the slot entity's variables they read and
// the touch handler that makes the slot a button.
#pragma once

class Entity;
class Variant;

struct ItemSlotBindings {
    Variant* pos2d = nullptr;
    Variant* size2d = nullptr;
    Variant* color = nullptr;
    Variant* colorMod = nullptr;
    Variant* alpha = nullptr;
};

// Binds "pos2d", "size2d", "color", "colorMod" and "alpha" (made with their defaults when missing)
// and adds a touch handler whose area reaches half the button margin sideways and the whole margin
// above and below.
ItemSlotBindings BindItemSlotEntity(Entity* entity);

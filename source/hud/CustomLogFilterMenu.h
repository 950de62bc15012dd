// The custom log filter menu the chat's "Setting" tab opens: six check boxes, one per chat category,
// that choose what the "Custom" tab shows. Each box changes the App's "ClientChat" flags at once;
// OK saves them and tells the server, Cancel puts back the flags the menu opened with. Game thread
// only.
#pragma once

#include <array>
#include <cstdint>

class Entity;
class VariantList;

// Darkens the screen and builds "CustomLogFilterMenu" under the root; null while it is open.
Entity* OpenCustomLogFilterMenu();
// Fills the menu panel.
void CreateCustomLogFilterMenu(Entity* menu);
// Every box and button of the menu; item 1 is the pressed entity, a box already flipped.
void OnCustomLogFilterButton(VariantList* list);
// Takes the darkening and the menu away (also when the connection drops); saves and restores nothing.
void CloseCustomLogFilterMenu();

// The box scales, text scales and button scales by screen size.
struct CustomLogFilterScales {
    float box;
    float text;
    float button;
};
CustomLogFilterScales GetCustomLogFilterScales();
// The flags Cancel puts back, one per box in the menu's order: the boxes' states as it opened.
const std::array<int32_t, 6>& GetCustomLogFilterRecord();

// The about menu: the product and its version, the link buttons and the credits with the licence
// notices of the libraries the client uses; Back (or Escape) returns to the main menu. Game thread
// only.
#pragma once

class Entity;
class VariantList;

Entity* CreateAboutMenu(Entity* parent);
// "OnButtonSelected" of Back and the link buttons; item 1 the button.
void AboutMenuOnButton(VariantList* list);

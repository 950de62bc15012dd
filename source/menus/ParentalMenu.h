// The personal settings (parental) menus: the restriction check boxes with the password that guards
// them, and the password question shown first when a password is set. Both open over the options
// menu and give its buttons back when they close. Game thread only.
#pragma once

class Entity;
class VariantList;

Entity* CreateParentalMenu(Entity* parent);
Entity* CreateParentalVerifyMenu(Entity* parent);
// "OnButtonSelected" of the menus' buttons (and the parental menu's check boxes); item 1 the entity.
void ParentalMenuOnButton(VariantList* list);
void ParentalVerifyMenuOnButton(VariantList* list);

// The legal menu: the notice a new player accepts before the first connection. Accept decides the
// consent state from age and region, records the step, saves, and opens the online menu with the
// game rules shown over it. Game thread only.
#pragma once

class Entity;
class VariantList;

Entity* CreateLegalMenu(Entity* parent);
// "OnButtonSelected" of "Accept" and of the content buttons; item 1 the button.
void LegalMenuOnButton(VariantList* list);
// The rules dialog over the online menu went away: the online menu is usable again.
void OnRulesDialogRemoved(Entity* dialog);

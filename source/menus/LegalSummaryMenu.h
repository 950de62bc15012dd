// The consent menu ("LegalSummaryMenu"): what data the game collects, and the one consent the
// player gives or withdraws. Back drops the choice; Accept keeps it (and in a game sends it).
// Opened from the legal menu or the options menu, it returns to where it came from. Game thread only.
#pragma once

class Entity;
class VariantList;

Entity* CreateLegalSummaryMenu(Entity* parent, bool fromOptions, bool inGame);
// "OnButtonSelected" of the consent check box; item 1 the box.
void OnGDPRCheckboxChanged(VariantList* list);
// "OnButtonSelected" of Back, Accept and Support; item 1 the button.
void LegalSummaryMenuOnButton(VariantList* list);

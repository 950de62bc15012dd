// The consent menu ("LegalSummaryMenu"): what data the game collects, and the one consent the
// player gives or withdraws. Back drops the choice; Accept keeps it (and in a game sends it).
// Opened from the legal menu or the options menu, it returns to where it came from. Opened from the
// options of a world it is a screen over the world (ScreensOverWorld.h), laid out anew in its place at
// a new size with the choice kept. Its buttons stand inside the window at every size. Game thread only.
#pragma once

class Entity;
class VariantList;

Entity* CreateLegalSummaryMenu(Entity* parent, bool fromOptions, bool inGame);
// The menu of a world leaves for a session that was lost, as its Back leaves it, the options not built
// again.
void CloseLegalSummaryMenu(Entity* menu);
// "OnButtonSelected" of the consent check box; item 1 the box.
void OnGDPRCheckboxChanged(VariantList* list);
// "OnButtonSelected" of Back, Accept and Support; item 1 the button.
void LegalSummaryMenuOnButton(VariantList* list);

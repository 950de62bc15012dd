// The HUD's EVENTS button handler, which the game logic connects while a clash event runs. The HUD
// gives it its body (opening the events menu); until then a press does nothing.
#pragma once

class VariantList;

void OnEventsButtonSelected(VariantList* list);

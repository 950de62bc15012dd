// The EVENTS button handler; see EventsButton.h.
#include "source/hud/EventsButton.h"

void OnEventsButtonSelected(VariantList*) {}

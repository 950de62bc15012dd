// Switching a dialog's buttons on and off. A dialog opens with its buttons off, so that the press that
// opened it cannot reach them, and switches them on once it has stood a moment; it does so again when
// a picker it slid away for gives it back, and the world select menu under it when it closes. An
// element the server switched off (an "off" button, a picture that takes no press) and a dialog that
// closes are kept off: no later switching on reaches them or what they hold.
#pragma once

#include <cstdint>

class Entity;

// Switches every button of `element` and its children off now and keeps them so.
void KeepButtonsOff(Entity* element);
// Switches every button under `root` on now, but those kept off.
void SwitchButtonsOn(Entity* root);
// The same after `delayMs` on `timing`, with the elements kept off by then; nothing once `root` is gone.
void SwitchButtonsOnLater(Entity* root, uint32_t delayMs, uint32_t timing);

// The mark-up commands that shape a dialog's rhythm and its end: the layout spacer that takes the
// place of one image in a row of image buttons, the close cross on the dialog's top-right corner and
// the end of the dialog with its return name and its Cancel and OK buttons. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

// One step of the image-button row of `layout` ("3imageslayout", "5imageslayout", else a row of one).
void AddDialogLayoutSpacer(CL_Vec2<float>* cursor, const std::string& layout, int32_t* rowIndex, float* rowHeight);
// "button_quick_exit" under the dialog window at (the scroll area's width, -12); the window places
// it for good once it knows its size.
void AddDialogQuickExit(Entity* dialog, const CL_Vec2<float>& scrollSize);
// Sets the parent's "returnName" and adds "button_cancel" and "button_ok" for the captions that are
// not empty; the cursor moves down to the buttons' row but not past it.
void AddDialogEndButtons(Entity* parent, CL_Vec2<float>* cursor, const std::string& returnName,
                         const std::string& cancelCaption, const std::string& okCaption);

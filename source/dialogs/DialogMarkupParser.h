// The dialog mark-up parser: turns the server's mark-up text (one command a line, fields split by
// "|", the keyword first) into the elements of one dialog through an element builder, and keeps the
// placement state that the builders share. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class DialogElementBuilder;
class Entity;

// Layout values that live for the whole run: a dialog that sets them changes the layout of every
// later dialog that does not set them again.
struct DialogLayoutState {
    float customStartX = 5.0f;
    float customSpacingX = 0.0f;
    float customSpacingY = 0.0f;
    // Emptied by every new dialog window.
    std::string textScalingString;
    // Raised by the check-icon rows, never lowered.
    float iconListWidth = 0.0f;
    // The picture address add_embedded_url_button puts in place of its field 4.
    std::string embeddedImageUrl;
};

DialogLayoutState& GetDialogLayoutState();

// The side of a dialog icon: the line height of the font of 13 lines a screen at 1.5 times its
// scale (the "pre_icon" bars and the custom icons); 0 without an application.
float DialogPreIconSide();

// Parses `markup` into the scroll_child under `dialog` (its "size2d" less 60 in width is the usable
// area). Returns false for a null dialog (nothing built) and when the mark-up held disable_resize
// (everything still built); `textInputCount` receives the number of text inputs made.
bool DialogMarkupParse(Entity* dialog, const std::string& markup, int32_t* textInputCount,
                       DialogElementBuilder& builder);
// The same through the game's GUI builder.
bool DialogMarkupParse(Entity* dialog, const std::string& markup, int32_t* textInputCount);

// The index of a colour name of custom elements ("blue" 0 ... "pink" 9), -1 for any other.
int DialogColorIndex(const std::string& name);

// Moves the cursor past a custom element just placed at it, by the display word: "inline",
// "block", "inline_free"; any other word leaves it.
void FlowCustomElement(Entity* element, CL_Vec2<float>* cursor, Entity* container, const CL_Vec2<float>& areaSize,
                       const std::string& display);

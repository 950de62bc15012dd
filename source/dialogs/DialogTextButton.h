// The framed text button of dialogs: caption in font 1 with its "<CR>" line breaks, the dialog's
// button handler, a background of one colour behind it and a shadowed caption; the text buttons and
// check boxes of the mark-up and the small spacer. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class VariantList;

inline constexpr uint32_t kDialogButtonColor = 0xCCB887FF;

// The font scale of ordinary dialog buttons (font 1 at 15.6 lines per screen height).
float DialogButtonFontScale();
// Null, with nothing left behind, when the button or its background cannot be made; `background`
// (when given) receives the background. `handler` hears the presses (the dialog's button handler
// unless given).
Entity* MakeDialogTextButton(Entity* parent, const std::string& name, const CL_Vec2<float>& position,
                             const std::string& caption, uint32_t color, float scale, Entity** background,
                             void (*handler)(VariantList*) = nullptr);
// The same button in the dialog's colour 20 right of the cursor, after the cursor moved down 5; the
// cursor moves below its background. Null (the cursor moved by the 5) when it cannot be made.
Entity* PlaceDialogTextButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                              const std::string& caption, float scale, void (*handler)(VariantList*) = nullptr);

struct DialogButtonSpec {
    std::string name;
    std::string caption;
    std::string options;
    std::string url;
    std::string prompt;
};

// "_button_" + name at the cursor, which moves below it; "off" keeps the button switched off and
// dimmed.
Entity* AddDialogButton(Entity* parent, CL_Vec2<float>* cursor, const DialogButtonSpec& spec);
// The same in a smaller font; its options and address are not read.
Entity* AddDialogSmallFontButton(Entity* parent, CL_Vec2<float>* cursor, const DialogButtonSpec& spec);
// "input_checkbox|" + name; a dud box cannot be toggled and is not heard by the dialog.
Entity* AddDialogCheckbox(Entity* parent, CL_Vec2<float>* cursor, const std::string& name, const std::string& caption,
                          bool checked, bool dud);
// Moves the cursor down one line of font 1 (`big`) or font 0 at scale 1; returns its new y.
float AddDialogSpacer(CL_Vec2<float>* cursor, bool big);

// What the dialog mark-up parser hands on: every visible mark-up command becomes one call of the
// element builder with the command's keyword and its decoded values in a fixed order (the order of
// the command table in DialogCommandTable.cpp). The game's builder makes GUI entities
// (GuiDialogBuilder); tests record the calls.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

class Entity;

// Where an element goes and the placement state it may move.
struct DialogBuildContext {
    // The entity the element is built into (the dialog's scroll_child, or its tab bar); null for
    // commands that have none.
    Entity* target = nullptr;
    // The dialog rectangle ("GenericDialog").
    Entity* dialog = nullptr;
    // The cursor the element is placed at and moves past (DialogCursor, or InlineCursor for
    // add_inline_label).
    CL_Vec2<float>* cursor = nullptr;
    // The DialogCursor when `cursor` is the InlineCursor (add_inline_label), else `cursor`.
    CL_Vec2<float>* dialogCursor = nullptr;
    // The usable area (DialogAreaSize).
    CL_Vec2<float> areaSize;
    // The current image row (add_image_button, add_layout_spacer).
    int32_t* imageRowIndex = nullptr;
    float* imageRowHeight = nullptr;
};

class DialogElementBuilder {
public:
    virtual ~DialogElementBuilder() = default;
    // Builds the element of `keyword` from `values` and returns it, or null when it made nothing.
    // start_custom_tabs returns the tab bar, which becomes the parser's target.
    virtual Entity* BuildElement(const std::string& keyword, DialogBuildContext& context,
                                 const std::vector<Variant>& values) = 0;
};

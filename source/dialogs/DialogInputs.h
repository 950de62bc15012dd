// The dialog elements the player answers with: one-line and password text inputs, the multi-line
// text box input, the item pickers and the player picker. Each is placed at the cursor, moves it
// below itself and names the entity that carries the answer by a fixed prefix and the mark-up's
// name field ("input_string|", "multi_input_string|", "item_picker_", "confirm_item_picker_" + the
// name, "player_picker_"). Each returns that entity, or null with what it made tagged for deletion.
// Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

Entity* AddDialogTextInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                           const std::string& label, const std::string& text, int32_t maxLength);
// The same input showing one '*' a character.
Entity* AddDialogPasswordInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                               const std::string& name, const std::string& label, const std::string& text,
                               int32_t maxLength);
// A framed multi-line input of at least `minLines` lines that scrolls once its text is longer.
Entity* AddDialogTextBoxInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                              const std::string& name, const std::string& text, int32_t maxLength, int32_t minLines);
// The button prefix + name, keeping the pick menu's caption in "LabelName"; it lets the inventory
// take touches while the dialog is open.
Entity* AddDialogPickerButton(Entity* parent, const std::string& prefix, CL_Vec2<float>* cursor,
                              const std::string& name, const std::string& label, const std::string& caption);
Entity* AddDialogItemPicker(Entity* parent, CL_Vec2<float>* cursor, const std::string& name, const std::string& label,
                            const std::string& caption);
// Its button's name holds the name twice; the message is kept in "ConfirmMsg".
Entity* AddDialogConfirmItemPicker(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                   const std::string& label, const std::string& caption, const std::string& message);
Entity* AddDialogPlayerPicker(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                              const std::string& label);

// Dialog labels: plain labels with an optional item icon before the text and a small element icon
// on its right end, labels that flow side by side on one line, labels with a back and a front item
// icon, and the label that counts the characters of a text box input. Each places its entities at
// the cursor and moves it past them; nothing of a label is part of the dialog's answer. Game thread
// only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/dialogs/DialogText.h"

#include <cstdint>
#include <string>

class Entity;

inline constexpr int32_t kDialogNoIcon = -1;

// Where a label goes and how big its box is: anchored at half the area's width for alignment 5,
// else 10 right of `anchor`; the box as wide as the wrapped text + 10, at most the area less a line.
struct DialogLabelLayout {
    DialogFont font;
    std::string text;
    CL_Vec2<float> position;
    CL_Vec2<float> boxSize;
};
DialogLabelLayout LayOutDialogLabel(const CL_Vec2<float>& anchor, const CL_Vec2<float>& area, bool big,
                                    const std::string& text, uint32_t alignment);
// The text box "label" of the layout; null when it cannot be made.
Entity* MakeDialogLabel(Entity* parent, const DialogLabelLayout& layout, uint32_t alignment);
// The unboxed icon of item `itemID` (an id that names no item shows item 0).
Entity* MakeLabelItemIcon(Entity* parent, int32_t itemID, const CL_Vec2<float>& position);
// Scales the icon to `height` keeping its aspect; returns its new size.
CL_Vec2<float> FitIconToHeight(Entity* icon, float height);

// `itemID` kDialogNoIcon: no item icon; `elementIcon` kDialogNoIcon or 4: no element icon, else
// achievement icon elementIcon + 101. `options` "state:disabled" dims label and icon to 0.2.
Entity* AddDialogLabel(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                       const std::string& text, uint32_t alignment, int32_t itemID, int32_t elementIcon,
                       const std::string& options);
// Placed at `inlineCursor`, which moves right past the label and its icon; past the area's right
// edge the label starts a new line at the cursor's x, one label lower.
void AddDialogInlineLabel(Entity* parent, CL_Vec2<float>* cursor, CL_Vec2<float>* inlineCursor,
                          const CL_Vec2<float>& area, bool big, const std::string& text, uint32_t alignment,
                          int32_t itemID);
// Ids of 0 or less show no icon of their layer; the front icon is centred on the back one at 0.6 of
// its size. The cursor moves by the icon's height, and not at all without icons.
void AddDialogDualLayerIconLabel(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                 const std::string& text, uint32_t alignment, int32_t backItemID,
                                 int32_t frontItemID, float iconScale, bool iconAfterText);
// A label whose text becomes the length of the input "multi_input_string|" + inputName against its
// maximum.
Entity* AddDialogLabelWithCounter(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                  const std::string& text, uint32_t alignment, const std::string& inputName);

// The text box "textbox" 10 right of the cursor, after the cursor moved down 5, wrapped at the
// area's width; the cursor moves below it. Ordinary text has 20 lines a screen height, small text
// 27; forced small text is font 0 at 1.5 times the small scale and shows every emoticon alias as
// its emoticon before the text as written.
Entity* AddDialogTextBox(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                         uint32_t alignment);
Entity* AddDialogSmallText(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                           uint32_t alignment);
void AddDialogForcedSmallText(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                              const std::string& text, uint32_t alignment);
// `alpha` is held between 0 and 1.
void AddDialogForcedSmallTextAlpha(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                                   const std::string& text, uint32_t alignment, float alpha);

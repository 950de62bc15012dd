// The framed text button of dialogs; see DialogTextButton.h.
#include "source/dialogs/DialogTextButton.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogText.h"

namespace {

constexpr uint32_t kDialogButtonShadowAlpha = 150;

}  // namespace

float DialogButtonFontScale() { return ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 15.6f); }

Entity* MakeDialogTextButton(Entity* parent, const std::string& name, const CL_Vec2<float>& position,
                             const std::string& caption, uint32_t color, float scale, Entity** background)
{
    Entity* button = CreateTextButtonEntity(parent, name, position.x, position.y, DialogLineBreaks(caption), false, 0);
    if (!button)
        return nullptr;
    SetupTextEntity(button, 1, scale);
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
    Entity* frame = AddBGRectBehindEntity(button, color, color, 10.0f, true, scale, 1);
    if (!frame) {
        button->TagForDeletion();
        return nullptr;
    }
    SetTextShadowColorEntity(button, kDialogButtonShadowAlpha);
    if (background)
        *background = frame;
    return button;
}

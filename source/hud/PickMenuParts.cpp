// The parts the pick menus share; see PickMenuParts.h.
#include "source/hud/PickMenuParts.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/GenericDialog.h"

namespace {

// Builds the boxed caption and Cancel text of a pick menu, closes such a menu and hands its answer
// to a dialog. Closing runs in a fixed order: buttons off, new name, slide, then a timed delete.
// The answer takes another path: the dialog is looked up from the picker's place in the entity
// tree, one line is appended to it and it is submitted. Nothing is stored here, as the state sits
// on the entities passed in.
constexpr uint32_t kPickPanelFill = 0x9F7D27A0;
constexpr uint32_t kPickPanelBorder = 0xCCB887FF;
constexpr uint32_t kPickCancelColor = 0x0703F0FF;
constexpr float kPickCaptionPadding = 20.0f;
constexpr float kPickButtonPadding = 10.0f;
constexpr uint32_t kPickSlideMs = 500;

}  // namespace

Entity* AddPickMenuCaption(Entity* menu, float x, float y, const std::string& caption)
{
    Entity* label = CreateTextLabelEntity(menu, "label", x, y, caption);
    if (!label)
        return nullptr;
    const float scale = GetDialogFontScale();
    SetupTextEntity(label, 1, scale);
    SetAlignmentEntity(label, kAlignTopCenter);
    AddBGRectBehindEntity(label, kPickPanelFill, kPickPanelBorder, kPickCaptionPadding, false, scale, 1);
    return label;
}

Entity* AddPickMenuCancelButton(Entity* menu, float x, float y, void (*onCancel)(VariantList*))
{
    Entity* button = CreateTextButtonEntity(menu, "cancel", x, y, "Cancel");
    if (!button)
        return nullptr;
    const float scale = GetDialogFontScale();
    SetupTextEntity(button, 1, scale);
    SetAlignmentEntity(button, kAlignTopCenter);
    SetButtonStyleEntity(button, 1);
    button->GetFunction("OnButtonSelected")->sig_function.connect(onCancel);
    AddBGRectBehindEntity(button, kPickCancelColor, kPickCancelColor, kPickButtonPadding, true, scale, 1);
    return button;
}

void SlideOutPickMenu(Entity* menu)
{
    if (!menu)
        return;
    // Off before the slide starts, so a second press on Cancel during the 500 ms does not run its
    // handler again.
    DisableAllButtonsEntity(menu, true);
    // OnPlayerPickClicked looks its picker up by name, so a second touch during the slide finds
    // none and sends no second answer.
    menu->SetName("BeingDeleted");
    SlideScreenEntity(menu, false, kPickSlideMs, 0);
    // The delay equals the length of the slide. Until it ends the menu keeps its parent and
    // variables, which the callers still read after this call.
    GetMessageManager()->CallEntityFunction(menu, kPickSlideMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

Entity* FindPickerDialog(Entity* picker)
{
    Entity* parent = picker ? picker->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    // The dialog under the nearer parent wins; the grandparent is asked only when the parent holds
    // none.
    if (Entity* dialog = parent->GetEntityByName("GenericDialog"))
        return dialog;
    Entity* grandparent = parent->GetParent();
    return grandparent ? grandparent->GetEntityByName("GenericDialog") : nullptr;
}

void SubmitPickerAnswer(Entity* dialog, const std::string& varName, int32_t value)
{
    if (!dialog)
        return;
    // With varName "who" and value 42 the line is "who|42". It has to be appended before the
    // submit to be part of the answer.
    AppendDialogEmbedData(dialog, varName + "|" + std::to_string(value));
    GenericDialogSubmit(dialog);
}

Entity* LogPickMenuCancel(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (button)
        LogMessage("Clicked %s entity at %s", button->GetName().c_str(), list->Get(1).Print().c_str());
    return button;
}

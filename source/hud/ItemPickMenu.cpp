// The item pick menu; see ItemPickMenu.h.
#include "source/hud/ItemPickMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/PickMenuParts.h"
#include "source/session/GameLogicComponent.h"

#include <boost/bind/bind.hpp>

namespace {

// Lets the next inventory selection answer a server dialog. CreateItemPickMenu puts up the
// "ItemPick" entity and links the game logic's "OnItemClicked" to the menu's own function of that
// name, which calls the handler chosen by the plain or the confirming variant. The plain handler
// closes the menu and submits the item; the confirming one closes it and builds a "Confirmation"
// box whose buttons both end in AnswerConfirmation. Between these steps the answer's name and item
// travel as variables on the menu and box entities, and the handlers find those entities again by
// name.
constexpr uint32_t kConfirmYesColor = 0xCCB887FF;
constexpr uint32_t kConfirmNoColor = 0x04CCFDFF;
constexpr float kConfirmButtonPadding = 10.0f;
constexpr uint32_t kConfirmShadowColor = 150;
constexpr float kConfirmButtonGap = 15.0f;
constexpr uint32_t kItemPickSlideMs = 500;

Entity* FindItemPickEntity(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

// The y of the button row below a caption: its measured bottom, 10 (of 768) and `extra`.
float ButtonRowBelow(Entity* label, float extra)
{
    // Measured rather than assumed, because a long caption can be higher. On a screen 768 high, a
    // caption at y 76.8 that measures 30 high, with an extra of 25, puts the row at 76.8 + 30 + 10
    // + 25 = 141.8. The extra is added as given, without scaling to the screen.
    const CL_Rect<float> extent = MeasureEntityAndChildren(label, nullptr, true);
    return GetPos2DEntity(label).y + (extent.bottom - extent.top) + MapYFrom768(10.0f) + extra;
}

// Passes the selection on to the menu's own function, so the game logic's signal needs no
// knowledge of which handler this picker uses.
void ForwardItemToPicker(Entity* menu, VariantList* list) { menu->GetFunction("OnItemClicked")->Call(list); }

Entity* AddConfirmButton(Entity* box, const char* name, const char* text, float x, float y, uint32_t color,
                         void (*onPress)(VariantList*))
{
    Entity* button = CreateTextButtonEntity(box, name, x, y, text);
    if (!button)
        return nullptr;
    const float scale = GetDialogFontScale();
    SetupTextEntity(button, 1, scale);
    button->GetFunction("OnButtonSelected")->sig_function.connect(onPress);
    AddBGRectBehindEntity(button, color, color, kConfirmButtonPadding, true, scale, 1);
    SetTextShadowColorEntity(button, kConfirmShadowColor);
    return button;
}

void BuildConfirmation(Entity* parent, const std::string& varName, const std::string& question, int32_t itemID)
{
    Entity* box = parent->AddEntity(new Entity("Confirmation"));
    if (!box)
        return;
    // These variables are all the box knows about the pick: by the time a button is pressed the
    // picker has been closed, so AnswerConfirmation reads the name and the item from here.
    box->GetVar("returnName")->SetString("No!");
    box->GetVar("ItemID")->SetInt32(itemID);
    box->GetVar("varName")->SetString(varName);
    const float W = GetScreenWidthF();
    Entity* label = AddPickMenuCaption(box, W * 0.5f, GetScreenHeightF() * 0.1f, question);
    if (!label)
        return;
    const float y = ButtonRowBelow(label, 40.0f);
    const float x = W * 0.5f + kConfirmButtonGap;
    Entity* yes = AddConfirmButton(box, "button_ok", "Yes!", x, y, kConfirmYesColor, &OnConfirmationYes);
    if (!yes)
        return;
    // Needs the finished "Yes!" button, whose width sets the place of "No!". With a screen 1000
    // wide and a button 60 wide, "Yes!" starts at 515 and "No!" at 515 - (60 + 15) = 440, so a
    // "No!" of the same width would end at the centre, 15 short of "Yes!".
    AddConfirmButton(box, "button_cancel", "No!", x - (GetSize2DEntity(yes).x + kConfirmButtonGap), y,
                     kConfirmNoColor, &OnConfirmationNo);
}

// Closes "Confirmation" and submits its dialog, with the chosen item when asked.
void AnswerConfirmation(bool withItem)
{
    Entity* box = FindItemPickEntity("Confirmation");
    if (!box)
        return;
    // The box is still used after this call, for its dialog and its variables, so closing must
    // leave the entity alive at least until this function returns. The same holds for the menu in
    // the item handlers below.
    KillItemPickMenu(box);
    Entity* dialog = FindPickerDialog(box);
    // "Yes!" submits the dialog with the stored name and item; "No!" also submits it, but without
    // adding an item line.
    if (withItem)
        SubmitPickerAnswer(dialog, box->GetVar("varName")->GetString(), box->GetVar("ItemID")->GetInt32());
    else if (dialog)
        GenericDialogSubmit(dialog);
}

}  // namespace

Entity* CreateSimpleItemPickMenu(Entity* parent, const std::string& varName, const std::string& caption)
{
    return CreateItemPickMenu(parent, varName, caption, &OnItemPicked);
}

Entity* CreateConfirmItemPickMenu(Entity* parent, const std::string& varName, const std::string& caption,
                                  const std::string& confirmText)
{
    Entity* menu = CreateItemPickMenu(parent, varName, caption, &OnItemPickedConfirm);
    // Set on the finished menu and read back by OnItemPickedConfirm when an item is picked.
    if (menu)
        menu->GetVar("ConfirmMsg")->SetString(confirmText);
    return menu;
}

namespace {

void AddItemPickParts(Entity* menu, const std::string& caption)
{
    // Reads the screen size on each call, because it serves both the first build and the new
    // layout after a size change. Without a caption there is nothing to measure from, so the
    // Cancel button is left out too.
    const float W = GetScreenWidthF();
    Entity* label = AddPickMenuCaption(menu, W * 0.5f, GetScreenHeightF() * 0.1f, caption);
    if (label)
        AddPickMenuCancelButton(menu, W * 0.5f, ButtonRowBelow(label, 25.0f), &OnItemPickCancel);
}

}  // namespace

Entity* CreateItemPickMenu(Entity* parent, const std::string& varName, const std::string& caption,
                           void (*onItem)(VariantList*))
{
    GameLogicComponent* logic = GetGameLogic();
    if (!parent || !logic)
        return nullptr;
    Entity* menu = parent->AddEntity(new Entity("ItemPick"));
    if (!menu)
        return nullptr;
    menu->GetVar("varName")->SetString(varName);
    AddItemPickParts(menu, caption);
    menu->GetFunction("OnItemClicked")->sig_function.connect(onItem);
    // The connection ends with the menu.
    logic->GetFunction("OnItemClicked")
        ->sig_function.connect(boost::bind(&ForwardItemToPicker, menu, boost::placeholders::_1));
    SlideScreenEntity(menu, true, kItemPickSlideMs, 0);
    // Standing over the dialog, it brings the inventory back for the pick. A new size lays its caption
    // and Cancel out anew; the pick goes on.
    GetScreensOverWorld().Open(OverWorldScreen::kItemPick, menu, [caption](Entity* standing) {
        // Removes only the child entities. The variables and the item connection belong to the
        // menu itself, which is why the pick can go on. The caption is captured by value since
        // this runs long after the builder has returned.
        standing->RemoveAllEntities();
        AddItemPickParts(standing, caption);
    });
    SelectFistIfOwned();
    // Set after the fist is in hand: putting an item in hand ends an item pick.
    logic->SetItemPickMode(1);
    return menu;
}

void KillItemPickMenu(Entity* menu)
{
    if (!menu)
        return;
    // Takes the menu off the open screens and clears the pick mode as well as sliding it out, so
    // every way of closing a picker has to come through here.
    GetScreensOverWorld().Close(menu);
    SlideOutPickMenu(menu);
    if (GameLogicComponent* logic = GetGameLogic())
        logic->SetItemPickMode(0);
}

void OnItemPicked(VariantList* list)
{
    Entity* menu = FindItemPickEntity("ItemPick");
    if (!menu)
        return;
    KillItemPickMenu(menu);
    // A missing list is submitted as item 0.
    SubmitPickerAnswer(FindPickerDialog(menu), menu->GetVar("varName")->GetString(),
                       list ? list->Get(0).GetInt32() : 0);
}

void OnItemPickedConfirm(VariantList* list)
{
    Entity* menu = FindItemPickEntity("ItemPick");
    // The parent is needed below: the confirmation box is put beside the closing menu, not inside
    // it, and so does not go away with it.
    if (!menu || !menu->GetParent())
        return;
    KillItemPickMenu(menu);
    BuildConfirmation(menu->GetParent(), menu->GetVar("varName")->GetString(), menu->GetVar("ConfirmMsg")->GetString(),
                      list ? list->Get(0).GetInt32() : 0);
}

void OnItemPickCancel(VariantList* list)
{
    Entity* button = LogPickMenuCancel(list);
    // The menu is taken from the pressed button, so Cancel must stay a direct child of the menu
    // for this to work.
    Entity* menu = button ? button->GetParent() : nullptr;
    if (!menu)
        return;
    KillItemPickMenu(menu);
    // Goes back to the dialog without submitting it, unlike "No!" in the confirmation box.
    ReturnFromSubMenu(FindPickerDialog(menu));
}

void OnConfirmationYes(VariantList*) { AnswerConfirmation(true); }

void OnConfirmationNo(VariantList*) { AnswerConfirmation(false); }

// The purchase waiting screen; see PurchaseMenu.h.
#include "source/hud/PurchaseMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/PopUpTitledMenu.h"
#include "source/store/StoreLayoutChoice.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Covers the screen while a purchase is being answered, then replaces the cover with a pop-up that
// shows the answer. No pointer to the screen is kept: the result, the Cancel button and a resize
// each look it up by name and do nothing to it when it is gone. The status text functions work on
// whatever screen they are given. They share the "widestText" variable on the status entity, which
// must be set before CentreWaitMessage reads it.
constexpr uint32_t kPurchaseScreenColor = 0x000000B4;
constexpr uint32_t kPurchaseFadeMs = 500;
constexpr uint32_t kPurchaseBackKey = 500000;

enum class PhrasePlace { Start, End };

// A phrase counts only at its stated end of the text, so the same words in the middle do not make
// a failure.
struct PurchaseFailurePhrase {
    const char* phrase;
    PhrasePlace place;
};

// The server's failure sentences; a success message may quote one elsewhere in its text.
constexpr std::array<PurchaseFailurePhrase, 4> kPurchaseFailurePhrases{{
    {"You can't afford", PhrasePlace::Start},
    {"You already have too many of those", PhrasePlace::Start},
    {"slots free to buy that!", PhrasePlace::End},
    {"You don't have enough space", PhrasePlace::Start},
}};

// Null when there is no root or no waiting screen; callers take that as nothing to do.
Entity* FindPurchaseMenu()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName("PurchaseMenu") : nullptr;
}

// The status text's box: as wide as a line may run before it wraps.
constexpr float kWaitMessageWidth1024 = 500.0f;
constexpr float kWaitMessageHeight768 = 600.0f;
constexpr const char* kWaitText = "Please wait";
constexpr const char* kWaitDots = "...";

// Puts the status text's box where its widest line (the "widestText" it was given) stands in the
// middle of the screen, its lines starting at one place so that the dots typed on move nothing.
void CentreWaitMessage(Entity* status)
{
    const float boxWidth = MapXFrom1024(kWaitMessageWidth1024);
    EntityComponent* box = status->GetComponentByName("TextBoxRender");
    // Without a text box component or its font nothing can be measured. The full box width and a
    // height of 0 are then used, which still centres the box from side to side.
    HXFont* font = box ? GetGuiFont(box->GetVar("font")->GetUint32()) : nullptr;
    CL_Vec2<float> widest = {boxWidth, 0.0f};
    // Measures the stored widest text and not the text on show, which changes as the dots are
    // typed.
    if (font)
        widest = font->MeasureText(status->GetVar("widestText")->GetString(), box->GetVar("fontScale")->GetFloat());
    // On a screen 1024 wide the box is 500: a text of 180 starts at (1024 - 180) / 2 = 422, while
    // one of 800 wraps, counts as 500 and starts at 262.
    const float width = std::min(boxWidth, widest.x);
    SetPos2DEntity(status, {(GetScreenWidthF() - width) * 0.5f, (GetScreenHeightF() - widest.y) * 0.5f});
}

}  // namespace

Entity* CreateWaitMessage(Entity* screen)
{
    Entity* status = CreateTextBoxEntity(screen, "statusMsg", {0.0f, 0.0f},
                                         MapFrom1024x768(kWaitMessageWidth1024, kWaitMessageHeight768), kWaitText,
                                         1.0f);
    if (!status)
        return nullptr;
    SetupTyperEntity(status, 0, 150, 1, kWaitDots);
    // The dots are counted from the start although the box opens without them, so the line is
    // centred for its full length.
    status->GetVar("widestText")->SetString(std::string(kWaitText) + kWaitDots);
    CentreWaitMessage(status);
    return status;
}

void ShowWaitMessage(Entity* status, const std::string& text)
{
    // The typer has to go first, or it would go on adding dots to the new text.
    status->RemoveComponentByName("Typer");
    SetTextEntity(status, text);
    status->GetVar("widestText")->SetString(text);
    CentreWaitMessage(status);
}

void PlaceWaitScreenParts(Entity* screen)
{
    SetSize2DEntity(screen, GetScreenSize());
    if (Entity* status = screen->GetEntityByName("statusMsg"))
        CentreWaitMessage(status);
    if (Entity* back = screen->GetEntityByName("back")) {
        // The same place and font fit as in CreatePurchaseMenu; a change to one must be made in
        // the other, or the button jumps at the first resize.
        SetPos2DEntity(back, {MapXFrom480(5.0f), GetScreenHeightF() - MapYFrom320(40.0f)});
        SetupTextEntity(back, 1, ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 6.6f));
    }
}

void LayOutPurchaseMenuForScreen()
{
    if (Entity* menu = FindPurchaseMenu())
        PlaceWaitScreenParts(menu);
}

PurchaseOutcome ClassifyPurchaseResult(const std::string& text, std::optional<int32_t> code)
{
    // A code settles it without the text being read: code 0 is a success even if the text begins
    // with "You can't afford".
    if (code)
        return *code == 0 ? PurchaseOutcome::Success : PurchaseOutcome::Failure;
    for (const PurchaseFailurePhrase& row : kPurchaseFailurePhrases) {
        const bool found = row.place == PhrasePlace::Start ? text.starts_with(row.phrase) : text.ends_with(row.phrase);
        if (found)
            return PurchaseOutcome::Failure;
    }
    // Text that matches no row, empty text included, is a success, so a new failure sentence sent
    // without a code needs a row in the table.
    return PurchaseOutcome::Success;
}

// Null means no screen was made. A screen whose Cancel button could not be made is still returned,
// and then goes only when a result arrives or a caller closes it.
Entity* CreatePurchaseMenu(Entity* parent, uint32_t cancelDelayMs)
{
    if (!parent)
        return nullptr;
    Entity* menu = CreateRectEntity(parent, {0.0f, 0.0f}, GetScreenSize(), kPurchaseScreenColor, 0);
    if (!menu)
        return nullptr;
    menu->SetName("PurchaseMenu");
    CreateWaitMessage(menu);
    FadeInEntity(menu, true, kPurchaseFadeMs, 0, 1.0f, TIMER_SYSTEM);

    Entity* back = CreateTextButtonEntity(menu, "back", MapXFrom480(5.0f), GetScreenHeightF() - MapYFrom320(40.0f),
                                          "Cancel");
    if (!back)
        return menu;
    SetupTextEntity(back, 1, ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 6.6f));
    back->GetFunction("OnButtonSelected")->sig_function.connect(&OnPurchaseMenuButton);
    AddHotKeyToButtonEntity(back, kPurchaseBackKey);
    // The button shows only after the delay and works once it has faded in, so that a purchase the
    // server is still answering is not abandoned by a stray touch.
    DisableComponentByName(back, "Button2D", 0);
    FadeInEntity(back, false, kPurchaseFadeMs, cancelDelayMs, 1.0f, TIMER_SYSTEM);
    // The enabling is timed to the end of the fade: with a delay of 5000 the button starts to show
    // at 5000 ms and can be pressed at 5500.
    EnableComponentByName(back, "Button2D", cancelDelayMs + kPurchaseFadeMs);
    return menu;
}

void PurchaseMenuOnResult(const std::string& text, std::optional<int32_t> code)
{
    Entity* menu = FindPurchaseMenu();
    if (!menu) {
        LogMessage("Ignoring purchase result, they must have canceled");
        return;
    }
    // The pop-up goes under the screen's parent, not the screen, which is deleted shortly after
    // and would take its children along.
    Entity* parent = menu->GetParent();
    if (UseNewStoreButtons()) {
        // The outcome picks the title and the highlight, so the button is green after a success
        // and tan after a failure. The plain pop-up below shows the text alone and needs no
        // outcome.
        const bool success = ClassifyPurchaseResult(text, code) == PurchaseOutcome::Success;
        CreateTitledPopUpMenu(parent, success ? "Thank you for your purchase!" : "Purchase Unsuccessful.", text,
                              "cancel", "Continue", "cancel", "", -1, -1, success, 1, "", 0, 3, false);
    } else {
        CreatePopUpMenu(parent, text, "", "cancel", "Continue", "", "", false, "", "", 3, "");
    }
    // Closed whether or not a pop-up was made, since creation returns null while another one is
    // open.
    ClosePurchaseMenu(menu);
}

void ClosePurchaseMenu(Entity* menu)
{
    // Null is accepted because the Cancel handler passes on what FindPurchaseMenu returns.
    if (!menu)
        return;
    // Buttons are disabled before the fade so that a second press cannot start the closing again.
    DisableAllButtonsEntity(menu, true);
    FadeOutEntity(menu, true, kPurchaseFadeMs, 0, TIMER_SYSTEM);
    // Deletion waits as long as the fade lasts, on the same timer; an earlier one would cut the
    // fade short.
    GetMessageManager()->CallEntityFunction(menu, kPurchaseFadeMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

void OnPurchaseMenuButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    LogMessage("Clicked %s entity at %s", button->GetName().c_str(), list->Get(1).Print().c_str());
    // Presses of buttons with other names are logged and have no further effect.
    if (button->GetName() == "back")
        ClosePurchaseMenu(FindPurchaseMenu());
}

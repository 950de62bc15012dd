// The age select menu; see AgeSelectMenu.h.
#include "source/menus/AgeSelectMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SliderComponent.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/LegalMenu.h"
#include "source/menus/MainMenu.h"
#include "source/menus/SavedChanges.h"

#include <algorithm>
#include <cmath>

namespace {

// Lets the player set an age with a slider and confirm it before the legal menu opens. The
// application holds the age: the screen is built from it, OnAgeSliderChanged stores each new value
// there and refreshes the label and the confirm button, and AgeSelectMenuOnButton reads it back.
// Age 0 stands for not chosen throughout, greying the button and making the handler refuse it. The
// slider handler finds its entities by name from the root, so those names must match the ones used
// in building.
constexpr uint32_t kAgeReadyColor = 0xCCB887FF;
constexpr uint32_t kAgeGreyColor = 0x5050507F;
// The slider's full scale and the highest age stored, which stands for this age or more. The "60+"
// caption at the slider's end is a separate text and has to be changed with it.
constexpr int32_t kOldestAge = 60;

// Without an application this gives 0, the same value as an age not yet chosen.
int32_t CurrentPlayerAge()
{
    App* app = GetExistingApp();
    return app ? app->GetPlayerAge() : 0;
}

// The plus sign appears at the top age alone: 25 gives "Set your age: 25", 60 gives "Set your age:
// 60+".
std::string AgeLabelText(int32_t age)
{
    return "Set your age: " + std::to_string(age) + (age == kOldestAge ? "+" : "") + "\n";
}

// Both versions carry the same words; the colour code in front is what changes when an age is set.
const char* AgeButtonText(int32_t age) { return age != 0 ? "`wConfirm Age" : "`sConfirm Age"; }

uint32_t AgeButtonColor(int32_t age) { return age != 0 ? kAgeReadyColor : kAgeGreyColor; }

// The left offset the application reserves for its interface, added to each x of this screen so
// that text, slider and button shift together; 0 without an application.
float AgeMenuLeft()
{
    App* app = GetExistingApp();
    return app ? app->GetLeftUIOffset() : 0.0f;
}

Entity* AddAgeTextBox(Entity* content, const char* name, float y, const std::string& text)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 20.0f);
    Entity* box = CreateTextBoxEntity(content, name, {AgeMenuLeft() + MapXFrom480(5.0f), y},
                                      {MapXFrom480(434.0f), MapYFrom320(200.0f)}, text, 1.0f);
    SetupTextEntity(box, font, scale);
    return box;
}

// Stacks intro, age label and slider, each placed from the measured height of the one above.
void AddAgeSelectMenuContent(Entity* content)
{
    content->RemoveAllEntities();
    Entity* intro = AddAgeTextBox(
        content, "TextBox1", 0.0f,
        "Please confirm your age below. This is a privacy setting and will not impact gameplay:\n");
    // The intro stands at y 0, so its height is also its lower edge.
    const float ageY = GetSize2DEntity(intro).y + MapYFrom320(20.0f);
    Entity* label = AddAgeTextBox(content, "PLAYER_AGE", ageY, AgeLabelText(CurrentPlayerAge()));
    const float sliderY = ageY + GetSize2DEntity(label).y + 3.0f * MapYFrom320(20.0f);
    SliderComponent* slider = CreateSliderEntity(content, AgeMenuLeft() + MapXFrom480(10.0f), sliderY,
                                                 MapXFrom480(360.0f), "interface/slider_button.hxtex", "0", "Age", "60+",
                                                 "", 0, "", "AgeSlider");
    if (slider) {
        // The slider runs from 0 to 1, so a stored age of 30 puts it at 0.5.
        slider->GetVar("progress")->SetFloat(static_cast<float>(CurrentPlayerAge()) / kOldestAge);
        // Connected after the starting position is set, so that first assignment does not run the
        // handler while the confirm button is still to be made.
        slider->GetVar("progress")->GetChangedSignal()->connect(1, &OnAgeSliderChanged);
    }
}

}  // namespace

// Cuts fractions off: 0.5 gives 30, 0.99 gives 59 and 1.0 gives 60. Anything below one sixtieth
// gives 0, which counts as no age.
int32_t AgeFromSliderProgress(float progress)
{
    // Converting a NaN or an infinity to an integer is undefined in C++, so these give 0 before
    // the cast.
    if (!std::isfinite(progress))
        return 0;
    return std::clamp(static_cast<int32_t>(progress * kOldestAge), 0, kOldestAge);
}

Entity* CreateAgeSelectMenu(Entity* parent)
{
    App* app = GetExistingApp();
    if (!parent || !app)
        return nullptr;
    // Started before the screen is built, and so also when the screen then cannot be made.
    app->StartRegionQuery();
    const FrontEndScreen screen = CreateFrontEndScreen(parent, "AgeSelectMenu", true);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    if (Entity* content = screen.scroll->GetScrollChild())
        AddAgeSelectMenuContent(content);
    ResizeFrontEndScroll(screen.scroll);
    // Read from the application, so a player whose age is already set finds the button ready
    // without touching the slider.
    const int32_t age = app->GetPlayerAge();
    AddFrontEndButton(menu, "Accept", AgeButtonText(age), AgeMenuLeft() + MapXFrom480(5.0f),
                      GetScreenHeightF() - MapYFrom320(40.0f), 13.0f, AgeButtonColor(age), MapYFrom768(20.0f),
                      &AgeSelectMenuOnButton);
    SlideScreenEntity(menu, true, 500, 0);
    return menu;
}

void OnAgeSliderChanged(Variant* changed)
{
    // A null or non-float variant is taken as progress 0, which sets the age back to 0 and greys
    // the button.
    const int32_t age = AgeFromSliderProgress(changed && changed->GetType() == kVariantFloat ? changed->GetFloat() : 0.0f);
    App* app = GetExistingApp();
    Entity* root = GetEntityRoot();
    if (!app || !root)
        return;
    // Stored before the entities are looked up, so the age is kept even when the label or the menu
    // is not found.
    app->SetPlayerAge(age);
    if (Entity* label = root->GetEntityByName("PLAYER_AGE")) {
        if (EntityComponent* text = label->GetComponentByName("TextBoxRender"))
            text->GetVar("text")->SetString(AgeLabelText(age));
    }
    Entity* menu = root->GetEntityByName("AgeSelectMenu");
    if (!menu)
        return;
    // Recolours the first direct child that has a RectRender component, then stops. Child order
    // matters: another such child placed earlier would take the colour instead.
    for (Entity* child : menu->GetChildren()) {
        EntityComponent* rect = child->GetComponentByName("RectRender");
        if (!rect)
            continue;
        rect->GetVar("borderColor")->SetUint32(AgeButtonColor(age));
        child->GetVar("color")->SetUint32(AgeButtonColor(age));
        break;
    }
    if (Entity* accept = menu->GetEntityByName("Accept"))
        SetTextEntity(accept, AgeButtonText(age));
}

void AgeSelectMenuOnButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    App* app = GetExistingApp();
    // The grey button can still be pressed; the age test here is what holds the player on this
    // screen until an age is set.
    if (!button || !app || button->GetName() != "Accept" || app->GetPlayerAge() == 0)
        return;
    // Saves before the menu is left, so the chosen age is already handed over when the legal menu
    // opens.
    SaveMenuChanges();
    Entity* menu = button->GetParent();
    LeaveFrontEndMenu(menu);
    CreateLegalMenu(menu ? menu->GetParent() : nullptr);
}

// The pop-up menu; see PopUpMenu.h.
#include "source/hud/PopUpMenu.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/platform/LaunchURL.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/ChatInput.h"
#include "source/hud/TrackingEvents.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// Shows one message box at a time with one to three buttons over a darkened screen, and acts on
// the button pressed. CreatePopUpMenu adds the darkening, then the box, and keeps the content in a
// function on the box so that a new screen size can rebuild it. OnPopUpButton starts the fades and
// then opens an address, only closes, or calls a function on the parent entity. Two marks on the
// entities carry the state: the darkening's name tells that a pop-up is open, and the "closing"
// variable tells that a box is on its way out.
constexpr uint32_t kPopUpPanelColor = 0x9F7D27A0;
constexpr uint32_t kPopUpBorderColor = 0xCCB887FF;
constexpr uint32_t kPopUpButtonColor = 0xCCB887FF;
constexpr uint32_t kPopUpFadeInMs = 300;
constexpr uint32_t kPopUpCloseMs = 500;
constexpr uint32_t kPopUpDarkenCloseMs = 400;
constexpr float kPopUpDarkenAlpha = 0.7f;
constexpr float kPopUpLayout2Shift = 250.0f;
// Set on a pop-up once a press closes it: it fades away as it stands.
constexpr const char* kPopUpClosingVar = "closing";
constexpr const char* kPopUpLayOutFunction = "LayOutForScreen";

// Positions count from the pop-up's own corner, as the button boxes are its children. One button
// uses onlyButtonX and two use the pair; with three only buttonRowY counts, and ThirdButtonRowX
// gives the x of each.
struct PopUpLayout {
    CL_Vec2<float> size;
    float buttonRowY;
    float firstOfTwoX;
    float secondOfTwoX;
    float onlyButtonX;
};

PopUpLayout GetPopUpLayout()
{
    const float w = GetScreenWidthF();
    const float h = GetScreenHeightF();
    if (IsTabletSize())
        return {{0.6f * w, 0.6f * h}, MapYFrom768(350.0f), MapXFrom480(10.0f), MapXFrom480(180.0f),
                MapXFrom480(100.0f)};
    return {{0.8f * w, 0.8f * h}, MapYFrom768(520.0f), MapXFrom480(50.0f), MapXFrom480(240.0f),
            MapXFrom480(150.0f)};
}

// The name and label are references, so a spec must not outlive the PopUpContent it was made from;
// the specs here last for one AddPopUpButton call. `box` names the frame, while `name` goes to the
// button inside and decides what a press does.
struct PopUpButtonSpec {
    const char* box;
    const std::string& name;
    const std::string& label;
    uint32_t fadeDelayMs;
};

// What the pop-up was asked to show, kept for a new size of the screen.
struct PopUpContent {
    std::string text;
    std::string url;
    std::string button1Name;
    std::string button1Label;
    std::string button2Name;
    std::string button2Label;
    std::string button3Name;
    std::string button3Label;
    // Only the value 2 has an effect: it shifts the message to the right and leaves the buttons
    // where they are.
    int layout;
};

Entity* AddPopUpButton(Entity* menu, const PopUpButtonSpec& spec, float x, float y, const CL_Vec2<float>& boxSize,
                       uint32_t fontId, float fontScale, const std::string& url, bool opening)
{
    Entity* box = CreateRectEntity(menu, {x, y}, boxSize, kPopUpButtonColor);
    if (!box)
        return nullptr;
    box->SetName(spec.box);
    SetMenuBoxBorder(box, "game/gui_box_upwhite.hxtex", kPopUpButtonColor);
    // The button is a child of its box and the box a child of the menu. OnPopUpButton and
    // GetPopUpFinishEntity climb exactly these two steps, so another level in between would break
    // both.
    Entity* button =
        CreateTextButtonEntity(box, spec.name, 0.5f * boxSize.x, 0.45f * boxSize.y, "`w" + spec.label);
    if (button) {
        SetupTextEntity(button, fontId, fontScale);
        SetAlignmentEntity(button, kAlignCenter);
        button->GetFunction("OnButtonSelected")->sig_function.connect(&OnPopUpButton);
        SetButtonStyleEntity(button, 1);
        // Each button gets the address, but it is read only when the pressed button is named
        // "url".
        button->GetVar("url")->SetString(url);
    }
    // A rebuild for a new screen size skips the fade, so buttons already in view do not blink.
    if (opening)
        FadeInEntity(box, true, kPopUpFadeInMs, spec.fadeDelayMs, 1.0f, TIMER_SYSTEM);
    return box;
}

// Three boxes share the row with equal gaps, so none covers another on any screen.
float ThirdButtonRowX(float popUpWidth, float boxWidth, int index)
{
    // The free width is split into four gaps: left, right and two between. A pop-up 800 wide with
    // boxes of 200 has gaps of (800 - 600) / 4 = 50, which puts the boxes at 50, 300 and 550 and
    // ends the last at 750.
    const float gap = (popUpWidth - 3.0f * boxWidth) / 4.0f;
    return gap + static_cast<float>(index) * (boxWidth + gap);
}

// The box centred on the screen with its message and buttons, for the screen's size; at the opening
// the buttons fade in one after another.
void LayOutPopUpParts(Entity* menu, const PopUpContent& content, bool opening)
{
    const PopUpLayout look = GetPopUpLayout();
    const CL_Vec2<float> size = look.size;
    SetSize2DEntity(menu, size);
    // On a 1000 by 800 screen that is not tablet size the box is 800 by 640, so its corner lands
    // at (100, 80).
    SetPos2DEntity(menu, {0.5f * GetScreenWidthF() - 0.5f * size.x, 0.5f * GetScreenHeightF() - 0.5f * size.y});
    const float textX = 0.5f * size.x + (content.layout == 2 ? kPopUpLayout2Shift : 0.0f);
    Entity* message = CreateTextBoxEntity(menu, "pop_up_text", {textX, 0.5f * size.y + ScaleForLargeScreen(-17.0f)},
                                          {size.x - MapXFrom480(20.0f), size.y}, content.text);
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 23.0f);
    SetupTextEntity(message, font, scale);
    SetAlignmentEntity(message, kAlignCenter);

    const CL_Vec2<float> boxSize = MapFrom1024x768(200.0f, 66.0f);
    // Overwrites the font and scale chosen for the message, so the message must be set up before
    // this. The labels are fitted to 0.7 of the box height.
    FitFontToPixelHeight(&font, &scale, 0.7f * boxSize.y);
    Entity* first = AddPopUpButton(menu, {"button1", content.button1Name, content.button1Label, 250}, look.firstOfTwoX,
                                   look.buttonRowY, boxSize, font, scale, content.url, opening);
    // The first button is built at its place for two and moved here when it stands alone. An empty
    // second label also drops the third button, whatever its label holds.
    if (content.button2Label.empty()) {
        SetPos2DEntity(first, {look.onlyButtonX, look.buttonRowY});
        return;
    }
    Entity* second = AddPopUpButton(menu, {"button2", content.button2Name, content.button2Label, 350},
                                    look.secondOfTwoX, look.buttonRowY, boxSize, font, scale, content.url, opening);
    if (content.button3Label.empty())
        return;
    AddPopUpButton(menu, {"button3", content.button3Name, content.button3Label, 450},
                   ThirdButtonRowX(size.x, boxSize.x, 2), look.buttonRowY, boxSize, font, scale, content.url, opening);
    // The first two were placed for a row of two, so they move to the three-box row once the third
    // exists.
    SetPos2DEntity(first, {ThirdButtonRowX(size.x, boxSize.x, 0), look.buttonRowY});
    SetPos2DEntity(second, {ThirdButtonRowX(size.x, boxSize.x, 1), look.buttonRowY});
}

std::string PopUpSetting(const char* name, const char* address)
{
    App* app = GetExistingApp();
    // A value held in the app's shared variables wins over the built-in address; without an app
    // the built-in one is used.
    return app ? app->GetShared()->GetVarWithDefault(name, VariantFromString(address))->GetString() : address;
}

void TrackPopUpAddress(const std::string& url)
{
    App* app = GetExistingApp();
    TrackHandlerComponent* tracker = app ? app->GetTrackHandler() : nullptr;
    if (!tracker)
        return;
    // Compares whole strings with the addresses set at this moment. An address that equals none of
    // the three opens without a tracking event.
    if (url == GetSupportPageAddress())
        TrackGameCsEvent(tracker);
    else if (url == GetAndroidStorePageAddress())
        TrackRatePopupClickEvent(tracker, 0);
    else if (url == GetIosStorePageAddress())
        TrackRatePopupClickEvent(tracker, 1);
}

// The page the player asked for could not be shown: its address, for a browser of their own.
void TellPageNotOpened(Entity* parent, const std::string& url)
{
    // Opens only because the pressed pop-up's darkening has lost its name by now; otherwise
    // CreatePopUpMenu would refuse. The single button is named "cancel", so pressing it just
    // closes the box.
    CreatePopUpMenu(parent, "This computer could not open the page. Visit it in a web browser:<CR>" + url, "",
                    "cancel", "`wOK", "", "", false, "", "", 0, "");
}

}  // namespace

std::string GetSupportPageAddress() { return PopUpSetting("supportPageURL", "https://bramblia.example/support"); }

std::string GetAndroidStorePageAddress()
{
    return PopUpSetting("androidStorePageURL", "https://bramblia.example/store/android");
}

std::string GetIosStorePageAddress() { return PopUpSetting("iosStorePageURL", "https://bramblia.example/store/ios"); }

// Does nothing for a null box or one without a "RectRender" component, so callers need not check
// first.
void SetMenuBoxBorder(Entity* box, const char* image, uint32_t color)
{
    EntityComponent* rect = box ? box->GetComponentByName("RectRender") : nullptr;
    if (!rect)
        return;
    rect->GetVar("bmpBorderFileName")->SetString(image);
    rect->GetVar("borderColor")->SetUint32(color);
}

// Goes by the darkening and not by the box, so it turns false as soon as a press starts the fade,
// while the box is still in view for up to 500 ms.
bool IsPopUpOpen()
{
    Entity* root = GetEntityRoot();
    return root && root->GetEntityByName("pop_up_darken");
}

namespace {

// Searches depth first and skips whole branches tagged for deletion. A box marked as closing does
// not end the search, so a new pop-up opened during an old one's fade is still found. The
// darkening plays no part here, unlike in IsPopUpOpen.
bool HoldsAStandingPopUp(Entity* entity)
{
    if (entity->IsTaggedForDeletion())
        return false;
    if (entity->GetName() == "PopUpMenu" && entity->GetVar(kPopUpClosingVar)->GetUint32() == 0)
        return true;
    const std::vector<Entity*>& children = entity->GetChildren();
    return std::any_of(children.begin(), children.end(), HoldsAStandingPopUp);
}

}  // namespace

bool IsPopUpStanding()
{
    Entity* root = GetEntityRoot();
    return root && HoldsAStandingPopUp(root);
}

// Must be set when a close begins: LayOutOpenPopUpForScreen and IsPopUpStanding pass over a box
// only by this mark, as its name stays "PopUpMenu" during the fade.
void MarkPopUpClosing(Entity* menu)
{
    if (menu)
        menu->GetVar(kPopUpClosingVar)->SetUint32(1);
}

Entity* CreatePopUpDarkening(Entity* parent)
{
    Entity* darken = parent->AddEntity(new Entity("pop_up_darken"));
    Entity* overlay = FadeScreenEntity(darken, 0.0f, kPopUpDarkenAlpha, kPopUpDarkenCloseMs, false);
    // The touch handler sits on the overlay, so FadePopUpDarkeningAway has to find the overlay
    // again to switch it off.
    if (overlay)
        overlay->AddComponent(CreateTouchHandlerArcadeComponent());
    return darken;
}

void FadePopUpDarkeningAway(Entity* darken, uint32_t timing)
{
    if (!darken)
        return;
    // The darkening that fades away covers nothing any more: the press the player gives on what
    // shows through it is that screen's.
    if (Entity* overlay = darken->GetEntityByName("black_overlay")) {
        if (EntityComponent* touch = overlay->GetComponentByName("TouchHandlerArcade"))
            touch->GetVar("disabled")->SetUint32(1);
    }
    FadeScreenEntity(darken, 0.0f, 0.0f, kPopUpDarkenCloseMs, true);
    // The delay equals the fade, so the darkening goes when it has become invisible. The caller's
    // timing value picks the clock for the delete.
    KillEntity(darken, kPopUpDarkenCloseMs, timing);
    // Unnamed at once, so that the next pop-up can open during the fade.
    darken->SetName("");
}

void RemovePopUpDarkening(Entity* parent, Entity* darken)
{
    // Just added, so no walk over the parent's children holds it yet: it may go at once.
    if (parent && darken)
        parent->RemoveEntityByAddress(darken);
}

Entity* CreatePopUpMenu(Entity* parent, std::string text, std::string url, std::string button1Name,
                        std::string button1Label, std::string button2Name, std::string button2Label, bool,
                        std::string button3Name, std::string button3Label, int layout, std::string description)
{
    if (!parent || IsPopUpOpen())
        return nullptr;
    // Done before the text moves into the content, so a rebuild shows the same line breaks:
    // "A<CR>B" stays two lines.
    StringReplaceAll("<CR>", "\n", &text);
    Entity* darken = CreatePopUpDarkening(parent);

    // The position is a placeholder; LayOutPopUpParts sets the size and place below.
    Entity* menu = CreateRectEntity(parent, {0.0f, 0.0f}, GetPopUpLayout().size, kPopUpPanelColor);
    if (!menu) {
        // A darkening left behind would keep IsPopUpOpen true, so no later pop-up could open, and
        // it would go on covering the screen.
        RemovePopUpDarkening(parent, darken);
        return nullptr;
    }
    menu->GetVar("PopUpDescription")->SetString(description);
    SetMenuBoxBorder(menu, "game/gui_box_white.hxtex", kPopUpBorderColor);
    // Stored as a name and looked up at the press, so no pointer to the parent is kept that could
    // go stale. The parent's name must therefore lead to it from the root.
    menu->GetVar("finishMenuName")->SetString(parent->GetName());
    menu->SetName("PopUpMenu");
    FadeInEntity(menu, true, kPopUpFadeInMs, 0, 1.0f, TIMER_SYSTEM);
    // The string parameters are moved from here on and must not be read below; the content holds
    // them now.
    const PopUpContent content{std::move(text),         std::move(url),          std::move(button1Name),
                               std::move(button1Label), std::move(button2Name),  std::move(button2Label),
                               std::move(button3Name),  std::move(button3Label), layout};
    LayOutPopUpParts(menu, content, true);
    // The function captures its own copy of the content, because the local one ends with this
    // call.
    OnPopUpLaidOutAnew(menu, [content](Entity* shown) { LayOutPopUpParts(shown, content, false); });
    return menu;
}

// The given layout function gets the pop-up without any children and must build all its parts
// again. It should use the entity passed to it, which is item 0 of the call.
void OnPopUpLaidOutAnew(Entity* menu, std::function<void(Entity*)> layOut)
{
    menu->GetFunction(kPopUpLayOutFunction)->sig_function.connect([layOut](VariantList* list) {
        if (Entity* shown = list ? list->Get(0).GetEntity() : nullptr) {
            // Without this the old message and buttons would remain beneath the new ones.
            shown->RemoveAllEntities();
            layOut(shown);
        }
    });
}

void LayOutOpenPopUpForScreen()
{
    Entity* root = GetEntityRoot();
    Entity* darken = root ? root->GetEntityByName("pop_up_darken") : nullptr;
    Entity* parent = darken ? darken->GetParent() : nullptr;
    if (!parent)
        return;
    if (Entity* shade = darken->GetEntityByName("black_overlay"))
        SetSize2DEntity(shade, GetScreenSize());
    // The open pop-up is the newest of its parent's; one fading away is left to go.
    const std::vector<Entity*>& children = parent->GetChildren();
    // Walks from the last child added to the first and stops at the first pop-up not marked as
    // closing, so one box at most is laid out. With an old box fading and a new one open, the new
    // one is taken.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->GetName() != "PopUpMenu" || (*child)->GetVar(kPopUpClosingVar)->GetUint32() != 0)
            continue;
        // The pop-up passes itself as item 0, which is where the function connected in
        // OnPopUpLaidOutAnew looks for it.
        VariantList self = VariantListFromOne(VariantFromEntity(*child));
        (*child)->GetFunction(kPopUpLayOutFunction)->Call(&self);
        return;
    }
}

Entity* GetPopUpFinishEntity(Entity* button)
{
    Entity* box = button ? button->GetParent() : nullptr;
    Entity* menu = box ? box->GetParent() : nullptr;
    Entity* root = GetEntityRoot();
    if (!menu || !root)
        return nullptr;
    // Null when no entity has that name any more; OnPopUpButton then closes the box and calls
    // nothing.
    return root->GetEntityByName(menu->GetVar("finishMenuName")->GetString());
}

// Closes the pop-up first and acts on the press afterwards, so whatever the action opens meets a
// pop-up already on its way out. The button's name picks the action: "url" opens the stored
// address, "cancel" does nothing more, and another name is called as a function on the finish
// entity.
void OnPopUpButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    Entity* box = button ? button->GetParent() : nullptr;
    Entity* menu = box ? box->GetParent() : nullptr;
    if (!menu)
        return;
    LogMessage("Clicked %s entity at %s", button->GetName().c_str(), list->Get(0).Print().c_str());
    MarkPopUpClosing(menu);
    FadeOutEntity(menu, true, kPopUpCloseMs, 0, TIMER_SYSTEM);
    DisableAllButtonsEntity(menu, true);
    Entity* root = GetEntityRoot();
    // A menu of another name whose buttons lead here keeps its darkening, which is then not
    // touched by this handler.
    if (root && menu->GetName() == "PopUpMenu")
        FadePopUpDarkeningAway(root->GetEntityByName("pop_up_darken"), TIMER_SYSTEM);
    Entity* finish = GetPopUpFinishEntity(button);
    // The box lives on for the 500 ms of its fade, so the button, its variables and the menu's
    // parent can still be read below.
    GetMessageManager()->CallEntityFunction(menu, kPopUpCloseMs, "OnDelete", nullptr, TIMER_SYSTEM);
    const std::string name = button->GetName();
    if (name == "url") {
        const std::string url = button->GetVar("url")->GetString();
        TrackPopUpAddress(url);
        LogMessage("Launch url: %s", url.c_str());
        // Only http(s) pages are opened; any other address is refused with a log line. A desktop that
        // cannot show the page leaves the player with nothing on the screen but this pop-up's fade.
        const platform::WebOpenResult opened = LaunchURL(url);
        if (opened == platform::WebOpenResult::OpenerMissing || opened == platform::WebOpenResult::Failed)
            TellPageNotOpened(menu->GetParent(), url);
    } else if (name != "cancel" && finish) {
        // For a button named "yes" the finish entity's function "yes" is called with that entity
        // as item 0 and the text "yes" as item 1.
        VariantList answer;
        answer.Get(0).SetEntity(finish);
        answer.Get(1).SetString(name);
        finish->GetFunction(name)->Call(&answer);
    }
    ConsoleGrabMoveToTop();
}

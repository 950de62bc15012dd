/*
 * Builds the hub's pop-up about a link and acts on the player's choice. The pop-up is a darkened
 * screen, a centred panel with a message, and one or two buttons that carry the link and a display
 * key as their own variables, so the click handler needs no shared state. The handler closes the
 * pop-up first and then goes by the pressed button's name: "url" opens the link, "cancel" only
 * reports the choice. The entity "pop_up_darken" marks a pop-up as standing: creation refuses
 * while it exists, and the handler stops after closing when it is gone. Links can also be shown
 * through the general pop-up builder, with the same two button names.
 */
#include "source/store/CommunityHubPopUp.h"

#include "engine/core/BaseApp.h"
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
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/platform/LaunchURL.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/hud/TrackingEvents.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/ServerPanelParts.h"

namespace {

constexpr uint32_t kHubPopUpColor = 0x9F7D27A0;
constexpr int kHubPopUpLayout = 3;

// Sizes and positions in screen units; the positions are relative to the pop-up. Both buttons
// share buttonY, and loneX replaces firstX when there is no second button.
struct PopUpPlaces {
    CL_Vec2<float> size;
    float buttonY;
    float firstX;
    float secondX;
    float loneX;
};

PopUpPlaces HubPopUpPlaces()
{
    const CL_Vec2<float> screen = GetScreenSize();
    // On a screen of 1000 by 500 a tablet gets a pop-up of 600 by 300, placed at (200, 100); other
    // devices get 800 by 400 at (100, 50).
    if (IsTabletSize())
        return {screen * 0.6f, MapYFrom768(350.0f), MapXFrom480(10.0f), MapXFrom480(180.0f), MapXFrom480(100.0f)};
    return {screen * 0.8f, MapYFrom768(520.0f), MapXFrom480(50.0f), MapXFrom480(240.0f), MapXFrom480(150.0f)};
}

// Returns the box and not the text button inside it, so that moving the result moves both. The
// click handler relies on this nesting: it climbs from button to box to pop-up.
Entity* AddHubPopUpButton(Entity* popUp, const char* boxName, const std::string& name, const std::string& label,
                          const CL_Vec2<float>& pos, uint32_t fadeDelayMs, const std::string& link,
                          const std::string& displayKey)
{
    const CL_Vec2<float> size = MapFrom1024x768(200.0f, 66.0f);
    Entity* box = CreatePanelRect(popUp, boxName, pos, size, kPanelButtonColor, nullptr);
    if (!box)
        return nullptr;
    if (EntityComponent* render = box->GetComponentByName("RectRender"))
        render->GetVar("bmpBorderFileName")->SetString(kPanelButtonBorderImage);
    Entity* button = CreateTextButtonEntity(box, name, 0.5f * size.x, 0.45f * size.y, "`w" + label);
    if (!button)
        return nullptr;
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToPixelHeight(&fontId, &scale, 0.7f * size.y);
    SetupTextEntity(button, fontId, scale);
    SetAlignmentEntity(button, 1);
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnCommunityHubPopUpButton);
    SetButtonStyleEntity(button, 1);
    // Each button gets its own copy of the link and key, "cancel" included, because its click is
    // tracked with the same key.
    button->GetVar("url")->SetString(link);
    button->GetVar("displayKey")->SetString(displayKey);
    FadeInEntity(box, true, 300, fadeDelayMs, 1.0f, GetTiming());
    return box;
}

// Reports the choice as one event and drops it silently without a local player or a tracker. For
// user 42, key "abc" and a launch, the packet has "bramid|42", "link|^^abc" and "button|1"; a
// cancel differs only in "button|0".
void TrackLaunchChoice(Entity& button, bool launched)
{
    App* app = GetExistingApp();
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    TrackHandlerComponent* tracker = app ? app->GetTrackHandler() : nullptr;
    if (!player || !tracker)
        return;
    tracker->HandleTrackPacket("eventType|0\neventName|hubinfluencerslaunch\nbramid|" + std::to_string(player->m_userID) +
                               "\nlink|^^" + button.GetVar("displayKey")->GetString() +
                               "\nbutton|" + (launched ? "1" : "0") + "\n");
}

}  // namespace

Entity* CreateCommunityHubPopUp(Entity* parent, const std::string& text, const std::string& link,
                                const std::string& firstName, const std::string& firstLabel,
                                const std::string& secondName, const std::string& secondLabel,
                                const std::string& displayKey)
{
    Entity* root = GetEntityRoot();
    // The search starts at the root, so a pop-up under any parent blocks a second one.
    if (!root || !parent || root->GetEntityByName("pop_up_darken"))
        return nullptr;
    // The caller's text is const, so the line breaks are put into a copy: "a<CR>b" is shown on two
    // lines.
    std::string shown = text;
    StringReplaceAll("<CR>", "\n", &shown);
    Entity* darken = parent->AddEntity(new Entity("pop_up_darken"));
    if (!darken)
        return nullptr;
    if (Entity* overlay = FadeScreenEntity(darken, 0.0f, 0.7f, 400, false))
        overlay->AddComponent(CreateTouchHandlerArcadeComponent());
    const PopUpPlaces places = HubPopUpPlaces();
    const CL_Vec2<float> screen = GetScreenSize();
    Entity* popUp = CreatePanelRect(parent, "PopUpMenu", (screen - places.size) / 2.0f, places.size, kHubPopUpColor,
                                    kPanelBorderImage);
    if (!popUp) {
        // A darkening left behind would keep the screen dark and make every later call return at
        // the check above.
        darken->TagForDeletion();
        return nullptr;
    }
    popUp->GetVar("finishMenuName")->SetString(parent->GetName());
    Entity* message = CreateTextBoxEntity(popUp, "pop_up_text",
                                          {places.size.x / 2.0f, places.size.y / 2.0f + ScaleForLargeScreen(-17.0f)},
                                          {places.size.x - MapXFrom480(20.0f), places.size.y}, shown, 1.0f);
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&fontId, &scale, 23.0f);
    SetupTextEntity(message, fontId, scale);
    SetAlignmentEntity(message, 1);
    FadeInEntity(popUp, true, 300, 0, 1.0f, GetTiming());
    // The buttons start to fade in after 250 and 350 ms, while the panel's own 300 ms fade starts
    // at once.
    Entity* first = AddHubPopUpButton(popUp, "button1", firstName, firstLabel, {places.firstX, places.buttonY}, 250,
                                      link, displayKey);
    if (!first || !message) {
        popUp->TagForDeletion();
        darken->TagForDeletion();
        return nullptr;
    }
    // An empty second label means a single button. The first one has already been placed for a
    // pair, so it is moved to its lone position; secondName is then ignored.
    if (secondLabel.empty())
        SetPos2DEntity(first, {places.loneX, places.buttonY});
    else
        AddHubPopUpButton(popUp, "button2", secondName, secondLabel, {places.secondX, places.buttonY}, 350, link,
                          displayKey);
    return popUp;
}

void OnCommunityHubPopUpButton(VariantList* list)
{
    Entity* root = GetEntityRoot();
    if (!root || !GetGameLogic() || !list)
        return;
    Entity* button = list->Get(1).GetEntity();
    LogMessage("Clicked %s entity at %s", button ? button->GetName().c_str() : "", list->Get(1).Print().c_str());
    if (!button)
        return;
    LogMessage("%s", button->GetVar("displayName")->GetString().c_str());
    Entity* box = button->GetParent();
    if (Entity* popUp = box ? box->GetParent() : nullptr) {
        // The closing comes before the choice is looked at, so a button with any other name simply
        // dismisses the pop-up. The fade takes 300 ms and the deletion follows at 500 ms; the
        // buttons are disabled so that they take no further clicks in between.
        MarkPopUpClosing(popUp);
        FadeOutEntity(popUp, true, 300, 0, GetTiming());
        GetMessageManager()->CallEntityFunction(popUp, 500, "OnDelete", nullptr, GetTiming());
        DisableAllButtonsEntity(popUp, true);
    }
    Entity* darken = root->GetEntityByName("pop_up_darken");
    if (!darken)
        return;
    FadePopUpDarkeningAway(darken, GetTiming());
    const std::string name = button->GetName();
    if (name == "url") {
        // Tracked before the launch, so "button|1" records the player's choice and not that the
        // page really opened.
        TrackLaunchChoice(*button, true);
        const std::string url = button->GetVar("url")->GetString();
        LogMessage("Launch url: %s", url.c_str());
        LaunchURL(url);
        App* app = GetExistingApp();
        // Opening the support page is reported as an event of its own, on top of the launch
        // choice.
        if (app && url == GetSupportPageAddress())
            TrackGameCsEvent(app->GetTrackHandler());
    } else if (name == "cancel") {
        TrackLaunchChoice(*button, false);
    }
}

Entity* CreatePopUpMenuForHubLink(const std::string& text, const std::string& link)
{
    Entity* root = GetEntityRoot();
    // The pop-up hangs on the hub's container, beside the panel and the tabs, and not inside the
    // scrolling panel.
    Entity* container = root ? root->GetEntityByName("CommunityHubContainer") : nullptr;
    return CreatePopUpMenu(container, text, link, "cancel", "`wCancel", "url", "`wLaunch", true, "", "",
                           kHubPopUpLayout, "");
}

// The server's notifications; see Notification.h.
#include "source/hud/Notification.h"

#include "engine/core/Alignment.h"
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
#include "engine/util/FileNameUtils.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/MakeRoomForChild.h"

namespace {

// Builds a picture with a text under "GUI" in two forms that share one entity name, and so share
// one bound: a new banner can push out an old pop-up and the other way round. Both builders place
// the picture first, derive the rest from its size, then queue the motion, the sound and the
// dismiss handler. The banner's departure is queued while it is built, so a tap only brings it
// forward; the pop-up has no such timer and waits for its handler.
constexpr uint32_t kNotificationShade = 0x00000096;
constexpr uint32_t kNotificationDarken = 0x000000A0;
constexpr uint32_t kNotificationSlideMs = 800;
constexpr uint32_t kNotificationLeaveMs = 600;
constexpr uint32_t kBannerStayMs = 3300;
constexpr uint32_t kPopupInputDelayMs = 1300;
constexpr uint32_t kTypingMsPerCharacter = 25;
constexpr uint32_t kEaseIn = 1;
constexpr uint32_t kEaseOut = 3;
constexpr float kBannerTextLines = 13.0f;
constexpr const char* kTapHintImage = "interface/tutorial/taptocontinue.hxtex";
constexpr const char* kNotificationName = "Notification";
// Notifications shown at once. A banner stays four seconds; more than a few at a time cover each
// other unread, and a flood of them would fill the interface with entities. A new one beyond the
// bound takes the place of the oldest.
constexpr size_t kMaxShownNotifications = 4;

// Null without a root or without "GUI"; both builders test this before they make anything.
Entity* NotificationGui()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName("GUI") : nullptr;
}

// A name from the server, as the file to load: empty when it is not a plain relative path.
std::string ResolveServerFile(const std::string& name)
{
    if (name.empty())
        return {};
    // The check is made on the name as the server sent it, before ResolveFilePath turns it into
    // another path. A refused name becomes an empty string, which PlayLater takes as no sound.
    if (!IsSafeRelativePath(name)) {
        LogMessage("Notification file name refused: %s", name.c_str());
        return {};
    }
    App* app = GetExistingApp();
    // Without an App the name is used as it stands.
    return app ? app->ResolveFilePath(name) : name;
}

void PlayLater(const std::string& file, uint32_t delayMs)
{
    // An empty file covers both a notification sent without a sound and a refused name, so callers
    // need no test of their own.
    if (!file.empty())
        GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_SOUND, file, delayMs, TIMER_SYSTEM);
}

float EntityHeight(Entity* entity) { return GetSize2DEntity(entity).y; }

}  // namespace

Entity* ShowNotification(const std::string& image, const std::string& message, const std::string& sound, bool popup)
{
    return popup ? CreateNotificationPopup(image, message, sound) : CreateNotificationBanner(image, message, sound);
}

Entity* CreateNotificationBanner(const std::string& image, const std::string& message, const std::string& sound)
{
    Entity* gui = NotificationGui();
    if (!gui)
        return nullptr;
    const float w = GetScreenWidthF();
    const float h = GetScreenHeightF();
    // Comes before the new entity is added: with four standing, the oldest goes and three are
    // left, so the new one makes four again. A notification on its way out still has the name and
    // still counts.
    MakeRoomForChild(gui, kNotificationName, kMaxShownNotifications);
    Entity* banner = gui->AddEntity(new Entity(kNotificationName));
    if (!banner)
        return nullptr;
    // The button is made at the origin without an image, because centring needs the size that the
    // image gives it. On a screen 1000 wide, a picture 200 wide ends up at x 400.
    Entity* picture = CreateOverlayButtonEntity(banner, "NotificationPic", "", 0.0f, 0.0f);
    SetOverlayImageEntity(picture, ResolveServerFile(image), 0, false);
    const CL_Vec2<float> pictureSize = GetSize2DEntity(picture);
    SetPos2DEntity(picture, {w / 2.0f - pictureSize.x / 2.0f, 0.3f * h});
    // Buttons go off at once and come back after 800 ms, the length of the slide, so a tap made
    // while the banner is still moving does not dismiss it.
    DisableAllButtonsEntity(banner, true);
    EnableAllButtonsEntity(banner, true, kNotificationSlideMs, GetTiming());
    AddFocusEntity(banner, false, 0, 0);

    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, kBannerTextLines);
    // The text hangs below the picture: on a screen 600 high with a picture 100 high it starts at
    // 180 + 100 + 34 = 314. The picture's size must be known by now.
    const CL_Vec2<float> textAt(0.1f * w, 0.3f * h + pictureSize.y + 34.0f);
    Entity* text = CreateTextBoxEntity(banner, "text", textAt, {0.8f * w, h}, message, scale, kAlignTopCenter);
    SetupTextEntity(text, font, scale);
    SetTextShadowColorEntity(text, kNotificationShade);
    const CL_Vec2<float> margin(MapXFrom1024(20.0f), MapYFrom768(20.0f));
    const CL_Vec2<float> textSize = GetSize2DEntity(text);
    // The rectangle starts one margin up and left of the text, so its size grows by two margins: a
    // text 800 wide with a margin of 20 gets 840.
    Entity* shade = CreateRectEntity(banner, textAt - margin, textSize + margin * 2.0f, kNotificationShade);
    // Drawn first, behind the text and the picture.
    banner->MoveChildToBack(shade);

    // One distance serves both ways: negative for the way in, positive for the way out.
    const float rise = h + EntityHeight(banner) / 2.0f;
    MoveToPositionEntity(banner, {0.0f, -rise}, kNotificationSlideMs, kEaseIn, 0);
    picture->GetFunction("OnButtonSelected")->sig_function.connect(&DismissNotificationBanner);
    PlayLater(ResolveServerFile(sound), kNotificationSlideMs);
    AnimateVariableEntity(banner, "pos2d", {0.0f, rise}, kNotificationLeaveMs, kEaseOut, kBannerStayMs);
    // Deletion falls at 3300 + 600 = 3900 ms, the moment the queued leaving motion ends; anything
    // earlier would cut that motion short.
    KillEntity(banner, kBannerStayMs + kNotificationLeaveMs, GetTiming());
    return banner;
}

// Reads the pressed entity from argument 1 and works from there to the banner; without a list or
// an entity nothing happens. The banner then leaves in 600 ms from the tap: tapped at 1000 ms, it
// is gone at 1600 instead of 3900.
void DismissNotificationBanner(VariantList* list)
{
    Entity* pressed = list ? list->Get(1).GetEntity() : nullptr;
    // The picture is the banner's button: the whole banner leaves with it.
    Entity* banner = pressed && pressed->GetName() == "NotificationPic" ? pressed->GetParent() : pressed;
    if (!banner)
        return;
    LogMessage("Clicked %s entity", banner->GetName().c_str());
    // Turned off before the motion starts, so that a second tap on the leaving banner does not
    // start it over.
    DisableAllButtonsEntity(banner, true);
    AnimateVariableEntity(banner, "pos2d", {0.0f, GetScreenHeightF() + EntityHeight(banner) / 2.0f},
                          kNotificationLeaveMs, kEaseOut, 0);
    KillEntity(banner, kNotificationLeaveMs, GetTiming());
}

Entity* CreateNotificationPopup(const std::string& image, const std::string& message, const std::string& sound)
{
    Entity* gui = NotificationGui();
    if (!gui)
        return nullptr;
    const float w = GetScreenWidthF();
    const float h = GetScreenHeightF();
    MakeRoomForChild(gui, kNotificationName, kMaxShownNotifications);
    // The pop-up is itself the darkened rectangle over the whole screen. The picture and the hint
    // are its children, and a touch on the dark part reaches its own "OnTouchStart".
    Entity* popup = CreateRectEntity(gui, {0.0f, 0.0f}, {w, h}, kNotificationDarken);
    if (!popup)
        return nullptr;
    // MakeRoomForChild counts by name, so without this the pop-up would escape the bound.
    popup->SetName(kNotificationName);
    popup->AddComponent(CreateTouchHandlerArcadeComponent());
    Entity* picture = CreateOverlayEntity(popup, "NotificationImage", "", w / 2.0f, h / 2.0f);
    SetOverlayImageEntity(picture, ResolveServerFile(image), 0, false);
    SetUnloadImageOnKillEntity(picture);
    DisableAllButtonsEntity(popup, false);
    // Input opens 500 ms after the 800 ms slide has ended, so a touch already under way does not
    // dismiss a picture nobody has seen.
    EnableAllButtonsEntity(popup, false, kPopupInputDelayMs, GetTiming());
    AddFocusEntity(popup, false, 0, 0);
    GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_SOUND, "audio/swoosh.wav", 400, TIMER_SYSTEM);

    const CL_Vec2<float> imageSize = GetSize2DEntity(picture);
    const bool shrunk = imageSize.y > h - 120.0f;
    // A picture higher than the screen less 120 is scaled to stand 60 short of the screen height,
    // 5 from the top. On a screen 660 high, one 1200 high gets 600 / 1200 = 0.5 and stands 600
    // high. Any other keeps its size and is centred.
    const float s = shrunk ? (h - 60.0f) / imageSize.y : 1.0f;
    SetScale2DEntity(picture, {s, s});
    const CL_Vec2<float> shown = imageSize * s;
    SetPos2DEntity(picture, {w / 2.0f - shown.x / 2.0f, shrunk ? 5.0f : h / 2.0f - shown.y / 2.0f});

    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToPixelHeight(&font, &scale, 30.0f * s);
    // Place, width and font height are given in the picture's own pixels times `s`, so the text
    // stays on the same part of a scaled picture. The box starts empty, as the typer below fills
    // it.
    Entity* text = CreateTextBoxEntity(picture, "NotificationText", {17.0f * s, 390.0f * s}, {481.0f * s, 900.0f}, "",
                                       scale, kAlignCenter);
    SetupTextEntity(text, font, scale);
    // Typing waits for the slide: 100 characters start at 800 ms and take another 2500.
    SetupTyperEntity(text, kNotificationSlideMs, kTypingMsPerCharacter, 0, message);

    // Reads the picture's resting place before the slide is started below; the hint is placed
    // under that.
    const CL_Vec2<float> pictureAt = GetPos2DEntity(picture);
    Entity* tap = CreateOverlayEntity(popup, "NotificationTap", kTapHintImage, w / 2.0f, pictureAt.y + shown.y);
    SetAlignmentEntity(tap, kAlignTopCenter);
    SetScale2DEntity(tap, {s, s});
    // Alpha goes to zero by hand because the fade in waits 800 ms, and the hint would be seen
    // until then.
    SetAlphaEntity(tap, 0.0f);
    FadeInEntity(tap, true, kNotificationSlideMs, kNotificationSlideMs, 1.0f, GetTiming());

    MoveToPositionEntity(picture, {0.0f, -(h + shown.y)}, kNotificationSlideMs, kEaseIn, 0);
    SetAlphaEntity(popup, 0.0f);
    FadeInEntity(popup, false, kNotificationSlideMs, 0, 1.0f, GetTiming());
    popup->GetFunction("OnTouchStart")->sig_function.connect(&DismissNotificationPopup);
    PlayLater(ResolveServerFile(sound), kNotificationSlideMs);
    return popup;
}

// Takes the pop-up from argument 1, the entity that was touched. The hint fades in 300 ms while
// the picture drops and the darkness fades over 600. Either child may be missing, and the rest
// still leaves.
void DismissNotificationPopup(VariantList* list)
{
    Entity* popup = list ? list->Get(1).GetEntity() : nullptr;
    if (!popup)
        return;
    LogMessage("Clicked %s entity", popup->GetName().c_str());
    DisableAllButtonsEntity(popup, true);
    if (Entity* tap = popup->GetEntityByName("NotificationTap"))
        FadeOutAndKillEntity(tap, true, 300, 0, GetTiming());
    if (Entity* picture = popup->GetEntityByName("NotificationImage")) {
        const CL_Vec2<float> at = GetPos2DEntity(picture);
        // The target is one picture height below the bottom edge, with x unchanged, so the picture
        // drops straight out of sight.
        AnimateVariableEntity(picture, "pos2d", {at.x, GetScreenHeightF() + GetSize2DEntity(picture).y},
                              kNotificationLeaveMs, kEaseOut, 0);
    }
    FadeOutAndKillEntity(popup, false, kNotificationLeaveMs, 0, GetTiming());
}

// The event widget; see EventProgressHud.h. The names "proressUIClaimButton" and
// "proressUIAnimIcon" are spelled as the game logic's pulse looks them up.
#include "source/hud/EventProgressHud.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/HudBar.h"
#include "source/hud/HudButtons.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <initializer_list>

namespace {

// Builds and updates an event widget at the left edge of the game menu, in a form chosen by the
// game logic's active holiday. Holiday 5, and holiday 9 on newer protocols, get a single animated
// button; the holidays in the frame table otherwise get a counter with a label, a claim button and
// an icon. Both forms name their background alike, so updates find whichever one stands and then
// branch on the holiday again. New values set the label first and the look second. Presses come
// back through one handler, which sends an action to the server.
constexpr const char* kEventButtonSheet = "interface/large/event_button.hxtex";
constexpr const char* kBackgroundName = "progressUIBackground";
constexpr const char* kLabelName = "progressUILabel";
constexpr const char* kClaimButtonName = "proressUIClaimButton";
constexpr const char* kAnimIconName = "proressUIAnimIcon";
constexpr int32_t kDailyRewardHoliday = 5;
constexpr int32_t kWinterRallyHoliday = 9;
// The last protocol on which holiday 9 still uses the counter: 116 shows the counter, 117 the
// button.
constexpr int32_t kLastOldWinterRallyProtocol = 116;
constexpr float kProgressLabelLines = 40.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kEventButtonFadeMs = 1200;
constexpr float kEventButtonScaleDown = 1.3f;

struct SheetCell {
    uint32_t x;
    uint32_t y;
};

// The progress counter's frames in the 4 x 4 sheet.
struct ProgressFrames {
    int32_t holiday;
    SheetCell background;
    SheetCell claimButton;
    SheetCell icon;
};

// Cells are x and y in the sheet. Holiday 5 has no row because CreateProgressUI sends it to its
// own button. The row for holiday 9 serves the older protocols, with one cell for all three
// images.
constexpr ProgressFrames kProgressFrameRows[] = {
    {6, {0, 2}, {1, 2}, {0, 3}},
    {1, {0, 0}, {1, 0}, {0, 1}},
    {9, {0, 0}, {0, 0}, {0, 0}},
};

// The last system tick a claim was sent at; one claim per tick.
int64_t g_lastClaimTick = -1;

int32_t ActiveHoliday()
{
    const GameLogicComponent* logic = GetGameLogic();
    // Without game logic this gives 0, which matches no row, so no widget is built.
    return logic ? logic->m_activeHoliday : 0;
}

bool IsWinterRallyButtonHoliday()
{
    return ActiveHoliday() == kWinterRallyHoliday && GetServerProtocolVersion() > kLastOldWinterRallyProtocol;
}

const ProgressFrames* FindProgressFrames(int32_t holiday)
{
    for (const ProgressFrames& row : kProgressFrameRows) {
        if (row.holiday == holiday)
            return &row;
    }
    return nullptr;
}

float ProgressLeftEdge()
{
    App* app = GetExistingApp();
    return (app ? app->GetLeftUIOffset() : 0.0f) + MapXFrom1024(10.0f);
}

std::string EventSheetPath()
{
    App* app = GetExistingApp();
    // Without an App the unresolved sheet name is used as it is.
    return app ? app->ResolveFilePath(kEventButtonSheet) : kEventButtonSheet;
}

// An image of the event sheet: the App resolves its name to a whole path on disk (a beta or downloaded copy may
// win), so the overlay must not put the game folder in front of it again.
Entity* CreateEventSheetImage(Entity* parent, const char* name, float x, float y, bool button)
{
    // Created without a file; the resolved path is set in the next step, which is where the
    // prefixing can be turned off.
    Entity* image = button ? CreateOverlayButtonEntity(parent, name, "", x, y) : CreateOverlayEntity(parent, name, "", x, y);
    SetOverlayImageEntity(image, EventSheetPath(), 0, false);
    return image;
}

Entity* FindBackground()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(kBackgroundName) : nullptr;
}

void ScaleToSquare(Entity* entity, float side, bool keepAspect)
{
    CL_Vec2<float> size(side, side);
    SetScaleBySizeEntity(entity, &size, keepAspect, keepAspect);
}

Entity* AddProgressLabel(Entity* background, float x, float y)
{
    // Starts empty; the text arrives through SetProgressUILabelText. With the centre alignment
    // below, x and y are the middle of the text, so it grows evenly to both sides as the numbers
    // get longer.
    Entity* label = CreateTextLabelEntity(background, kLabelName, x, y, "");
    if (!label)
        return nullptr;
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, kProgressLabelLines);
    SetupTextEntity(label, font, scale);
    label->GetVar("color")->SetUint32(kWhite);
    SetAlignmentEntity(label, kAlignCenter);
    return label;
}

Entity* AddSheetImage(Entity* background, const char* name, SheetCell frame, float side, bool button)
{
    Entity* image = CreateEventSheetImage(background, name, 0.0f, 0.0f, button);
    if (!image)
        return nullptr;
    SetupAnimEntity(image, 4, 4, static_cast<int32_t>(frame.x), static_cast<int32_t>(frame.y));
    // Stretched to the full square without keeping its proportions. At position 0, 0 it therefore
    // covers the background exactly, which is scaled in the same way.
    ScaleToSquare(image, side, false);
    return image;
}

EntityComponent* OverlayOf(Entity* entity) { return entity ? entity->GetComponentByName("OverlayRender") : nullptr; }

// Does nothing for a null entity or one without an overlay, so callers may pass the result of a
// failed lookup.
void CallOverlay(Entity* entity, const char* function, VariantList* list)
{
    if (EntityComponent* overlay = OverlayOf(entity))
        overlay->GetFunction(function)->Call(list);
}

void ShowSheetFrame(Entity* button, uint32_t framesX, uint32_t framesY, SheetCell frame)
{
    VariantList none;
    // Frames set by CycleSheetFrames have to go first, or the button would keep cycling instead of
    // showing the single cell.
    CallOverlay(button, "RemoveAnimFrames", &none);
    SetupAnimEntity(button, framesX, framesY, static_cast<int32_t>(frame.x), static_cast<int32_t>(frame.y));
    VariantList size;
    size.Get(0).SetUint32(128);
    size.Get(1).SetUint32(128);
    CallOverlay(button, "SetupAnimBySize", &size);
}

void CycleSheetFrames(Entity* button, std::initializer_list<SheetCell> frames)
{
    // Item 0 is the number of frames and the cells follow from item 1: {3, 0} and {2, 1} become 2,
    // (3, 0), (2, 1). The count must match the cells that follow.
    VariantList list;
    list.Get(0).SetUint32(static_cast<uint32_t>(frames.size()));
    int index = 1;
    for (const SheetCell& frame : frames)
        list.Get(index++).SetVector2({static_cast<float>(frame.x), static_cast<float>(frame.y)});
    CallOverlay(button, "SetupAnimFrames", &list);
}

// The event button's invisible, touch-swallowing square and the button in its middle.
Entity* CreateEventButton(Entity* gameMenu, const char* name, float top, uint32_t framesY, SheetCell frame)
{
    if (!gameMenu)
        return nullptr;
    const float side = GetProgressUISize();
    Entity* background = CreateRectEntity(gameMenu, {ProgressLeftEdge(), top}, {side, side}, 0, 0);
    if (!background)
        return nullptr;
    // Sharing the counter's background name lets FindBackground and UpdateProgressUI work for the
    // buttons too.
    background->SetName(kBackgroundName);
    background->AddComponent(CreateTouchHandlerArcadeComponent());
    ClearTouchPaddingEntity(background);
    // Placed at the middle of the square and centred there below, so the button grows and shrinks
    // around its centre when pressed.
    Entity* button = CreateEventSheetImage(background, name, 0.5f * side, 0.5f * side, true);
    if (!button)
        return nullptr;
    ShowSheetFrame(button, 4, framesY, frame);
    ScaleToSquare(button, side, true);
    SetButtonStyleEntity(button, 2);
    SetAlignmentEntity(button, kAlignCenter);
    button->GetVar("scaleDownValue")->SetFloat(kEventButtonScaleDown);
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnProgressUIButton);
    ClearTouchPaddingEntity(button);
    FadeInEntity(button, true, kEventButtonFadeMs, 0, 1.0f, 0);
    return button;
}

// Under the entity's one named fade: the server may update the counter many times a frame, and only
// the last look counts.
void FadeAlone(Entity* entity, float target)
{
    if (target > 0.0f)
        FadeInEntityNamed(entity, false, 1, 0, target, 0);
    else
        FadeOutEntityNamed(entity, false, 1, 0, 0);
}

// Two separate states: background and label follow `show`, claim button and icon follow
// `claimable`. Nothing changes unless both the claim button and the icon exist.
void UpdateProgressCounterLook(Entity* background, Entity* label, bool show, bool claimable)
{
    Entity* claim = background->GetEntityByName(kClaimButtonName);
    Entity* icon = background->GetEntityByName(kAnimIconName);
    if (!claim || !icon)
        return;
    if (show) {
        FadeAlone(background, 1.0f);
        FadeAlone(label, 1.0f);
    } else {
        // A fade-in still running (the counter shown earlier in the same frame) is turned round too,
        // or it would bring the counter back after the hide.
        for (Entity* entity : {background, label}) {
            // An entity that is neither fully visible nor fading is left alone, so repeated hides
            // do not start a new fade each time.
            if (entity->GetVar("alpha")->GetFloat() == 1.0f || entity->GetComponentByName("ic_fade"))
                FadeAlone(entity, 0.0f);
        }
    }
    if (claimable) {
        // Acts just on the change from hidden to shown. Further claimable updates leave the blink
        // time alone; otherwise frequent updates would keep resetting it.
        if (claim->GetVar("alpha")->GetFloat() == 0.0f) {
            SetAlphaEntity(claim, 1.0f);
            EnableAllButtonsEntity(claim, false, 0, 0);
            if (GameLogicComponent* logic = GetGameLogic())
                logic->m_nextProgressBlink = GetTick(GetTiming());
        }
        return;
    }
    if (claim->GetVar("alpha")->GetFloat() > 0.0f)
        SetAlphaEntity(claim, 0.0f);
    // A blink may still be fading the icon. It is stopped before the alpha is set, or it could
    // write over the 0.
    if (EntityComponent* fade = icon->GetComponentByName("ic_fade")) {
        fade->GetVar("disabled")->SetUint32(1);
        icon->RemoveComponentByName("ic_fade");
    }
    SetAlphaEntity(icon, 0.0f);
}

}  // namespace

float GetProgressUISize() { return GetHudButtonSize(); }

std::string GetProgressUIBackgroundName() { return kBackgroundName; }

std::string GetProgressUIAnimIconName() { return kAnimIconName; }

Entity* CreateProgressUI(Entity* gameMenu)
{
    const int32_t holiday = ActiveHoliday();
    const ProgressFrames* frames = FindProgressFrames(holiday);
    // Holiday 5 has to be let through by hand, as it has no row in the frame table.
    if (!gameMenu || (!frames && holiday != kDailyRewardHoliday))
        return nullptr;
    if (holiday == kDailyRewardHoliday)
        return CreateDailyRewardButton(gameMenu);
    // Must come before the counter is built: holiday 9 has a frame row too and would otherwise get
    // the counter on every protocol.
    if (IsWinterRallyButtonHoliday())
        return CreateWinterRallyButton(gameMenu);
    // A standing counter is returned as it is, so calling this again does not add a second one.
    if (Entity* existing = gameMenu->GetEntityByName(kBackgroundName))
        return existing;
    const float side = GetProgressUISize();
    Entity* background = CreateEventSheetImage(gameMenu, kBackgroundName, ProgressLeftEdge(), 0.0f, false);
    if (!background)
        return nullptr;
    SetupAnimEntity(background, 4, 4, static_cast<int32_t>(frames->background.x),
                    static_cast<int32_t>(frames->background.y));
    ScaleToSquare(background, side, false);
    // For a side of 100 the text is centred at (50, 65), a little below the middle.
    AddProgressLabel(background, side * 0.5f, side * 0.65f);
    if (Entity* claim = AddSheetImage(background, kClaimButtonName, frames->claimButton, side, true)) {
        SetButtonStyleEntity(claim, 1);
        EnableAllButtonsEntity(claim, false, 0, 0);
        claim->GetFunction("OnButtonSelected")->sig_function.connect(&OnProgressUIButton);
    }
    AddSheetImage(background, kAnimIconName, frames->icon, side, false);
    const GameLogicComponent* logic = GetGameLogic();
    // Overrides the enabling above with the server's state. It finds the claim button by name from
    // the root, so it has to come after the button is made, and `gameMenu` must already be under
    // the root.
    SetProgressClaimEnabled(logic && logic->m_progress.visible != 0);
    return background;
}

Entity* CreateDailyRewardButton(Entity* gameMenu)
{
    Entity* button = CreateEventButton(gameMenu, "dailyrewardbutton", MapYFrom768(0.0f), 2, {2, 0});
    // CreateEventButton returns the button, but the label belongs on the square behind it, which
    // is the button's parent.
    Entity* background = button ? button->GetParent() : nullptr;
    if (!background)
        return button;
    const float side = GetProgressUISize();
    if (Entity* label = AddProgressLabel(background, side * 0.5f, side * 0.7f))
        label->GetVar("style")->SetUint32(2);
    return button;
}

Entity* CreateWinterRallyButton(Entity* gameMenu)
{
    // This button gets no label, which is why UpdateProgressUI lets holiday 9 go on without one.
    return CreateEventButton(gameMenu, "winterrallybutton", MapYFrom768(5.0f), 4, {3, 2});
}

// `show` matters to the counter alone; the two event buttons stay visible and just change frames.
// For them `claimable` is tested first and wins over `alternate`, which the holiday 9 button
// ignores.
void UpdateProgressUI(bool show, bool claimable, bool alternate)
{
    Entity* background = FindBackground();
    if (!background)
        return;
    Entity* label = background->GetEntityByName(kLabelName);
    const int32_t holiday = ActiveHoliday();
    if (!label && holiday != kWinterRallyHoliday)
        return;
    if (holiday == kDailyRewardHoliday) {
        Entity* button = background->GetEntityByName("dailyrewardbutton");
        if (claimable) {
            // The two frames alternate while the reward can be claimed. The label is emptied here
            // and in the alternate state, so the numbers show in the plain state alone.
            CycleSheetFrames(button, {{3, 0}, {2, 1}});
            SetTextEntity(label, "");
        } else if (alternate) {
            ShowSheetFrame(button, 4, 2, {3, 1});
            SetTextEntity(label, "");
        } else {
            ShowSheetFrame(button, 4, 2, {2, 0});
        }
        return;
    }
    if (IsWinterRallyButtonHoliday()) {
        Entity* button = background->GetEntityByName("winterrallybutton");
        if (claimable)
            CycleSheetFrames(button, {{2, 2}});
        else
            ShowSheetFrame(button, 4, 4, {3, 2});
        return;
    }
    if (label)
        UpdateProgressCounterLook(background, label, show, claimable);
}

void UpdateProgressUIValue(int32_t current, int32_t goal, bool alternate)
{
    if (!FindBackground())
        return;
    // The text must be set before the look, because the daily reward look may empty the label
    // again. In the other order the numbers would reappear on a claimable button.
    SetProgressUILabelText(std::to_string(current) + "/" + std::to_string(goal));
    // 3 of 10 shows "3/10" and is not claimable; 10 of 10 or 12 of 10 is claimable and drops
    // `alternate`. A goal of 0 counts as reached from the start.
    UpdateProgressUI(true, current >= goal, alternate && current < goal);
}

// The third value is accepted but not used.
void SetProgressUIValues(int32_t current, int32_t goal, uint32_t, bool alternate)
{
    UpdateProgressUIValue(current, goal, alternate);
}

// Affects the counter alone, since the event buttons have no entity with the claim button's name.
void SetProgressClaimEnabled(bool enabled)
{
    Entity* background = FindBackground();
    Entity* claim = background ? background->GetEntityByName(kClaimButtonName) : nullptr;
    if (!claim)
        return;
    if (enabled)
        EnableAllButtonsEntity(claim, true, 0, 0);
    else
        DisableAllButtonsEntity(claim, true);
}

void SetProgressUILabelText(const std::string& text)
{
    Entity* background = FindBackground();
    if (Entity* label = background ? background->GetEntityByName(kLabelName) : nullptr)
        SetTextEntity(label, text);
}

void OnProgressUIButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    // Presses are ignored while a modal screen is open, for all three buttons.
    if (!button || GetScreensOverWorld().IsModalOpen())
        return;
    const std::string name = button->GetName();
    if (name == kClaimButtonName) {
        const GameLogicComponent* logic = GetGameLogic();
        const int64_t now = GetTick(TIMER_SYSTEM);
        // A claim needs a progress the server marks visible, and a second press within the same
        // system tick is dropped. The tick is stored just before sending, so refused presses do
        // not use it up.
        if (!logic || logic->m_progress.visible == 0 || now == g_lastClaimTick)
            return;
        g_lastClaimTick = now;
        SendHudAction("action|claimprogressbar\n");
    } else if (name == "dailyrewardbutton") {
        SendHudAction("action|dailyrewardmenu\n");
    } else if (name == "winterrallybutton") {
        SendHudAction("action|winterrallymenu\n");
    }
}

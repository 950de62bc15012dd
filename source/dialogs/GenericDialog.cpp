// The generic dialog window; see GenericDialog.h. Opening stands it over the world (which takes the
// HUD bar, the inventory and the console away) and tells the server the player is in a menu; closing
// gives all of it back and closes an item picker the dialog left open.
#include "source/dialogs/GenericDialog.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogButtonSwitching.h"
#include "source/dialogs/DialogCustomElements.h"
#include "source/dialogs/DialogEntries.h"
#include "source/dialogs/DialogFieldEnter.h"
#include "source/dialogs/DialogFieldTab.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetControllerBase.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogRows.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/ItemPickMenu.h"
#include "source/hud/MakeRoomForChild.h"
#include "source/hud/RewardMenus.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/DialogTurnClock.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr uint32_t kGenericDialogColor = 0x9f7d27d2;
constexpr uint32_t kGenericDialogBorderColor = 0xccb887ff;
constexpr float kGenericDialogClosedHeight = 21.0f;
constexpr uint32_t kDialogButtonEnableMs = 800;
constexpr const char* kDialogMarkupVar = "markup";
constexpr const char* kDialogOpenedTickVar = "openedTick";
constexpr const char* kDialogAwayVar = "awayForPicker";
constexpr uint32_t kDialogCloseMs = 500;
// Dialogs shrinking away at once. A closing dialog lives on for its half-second shrink, so a server
// that replaces dialogs many times a frame would keep them all alive, and past a thousand children
// the interface's list counts as damaged. The oldest beyond this go at once.
constexpr size_t kMaxClosingDialogs = 4;
constexpr const char* kClosingDialogName = "GenericDialogClosing";
// The tab strips of those dialogs fade out beside them, a few to each.
constexpr size_t kMaxClosingTabStrips = kMaxDialogTabStrips * kMaxClosingDialogs;
constexpr const char* kClosingTabsName = "DialogTabsClosing";
// The activity states the server shows beside the player.
constexpr int32_t kActivityNone = 0;
constexpr int32_t kActivityInMenu = 2;

// The dialogs whose answer is also sent when they close with send-on-close.
constexpr std::string_view kAnswerOnCloseDialogs[] = {"crime_edit",  "prezgob",
                                                       "surgery",     "pve_respawn",
                                                       "pve_dungeon_reward_success", "pve_dungeon_reward_fail"};

Entity* FindUnderRootNamed(const std::string& name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

void PlayDialogSound(const char* file)
{
    if (AudioManager* audio = GetAudioManager())
        audio->Play(file);
}

bool AnswersOnClose(const std::string& returnName)
{
    return std::find(std::begin(kAnswerOnCloseDialogs), std::end(kAnswerOnCloseDialogs), returnName) !=
           std::end(kAnswerOnCloseDialogs);
}

void OnGenericDialogLegendInput(VariantList*) {}

CL_Vec2<float> DialogScrollMargins() { return {MapXFrom480(5.0f), MapYFrom320(5.0f)}; }

bool IsDialogAwayForPicker(Entity* dialog)
{
    Variant* away = dialog->GetShared()->GetVarIfExists(kDialogAwayVar);
    return away && away->GetUint32() != 0;
}

// Shrinks the dialog to its content (the parse asked for auto-size) and centres it.
void FitGenericDialog(Entity* dialog, Entity* scroll, CL_Vec2<float> scrollSize, const CL_Vec2<float>& margins,
                      int32_t textInputCount)
{
    const CL_Rect<float> extent = MeasureEntityAndChildren(scroll->GetEntityByName("scroll_child"), nullptr, true);
    const CL_Vec2<float> content{extent.right - extent.left, extent.bottom - extent.top};
    if (content.x <= scrollSize.x)
        scrollSize.x = content.x;
    if (content.y <= scrollSize.y)
        scrollSize.y = content.y;
    const float tabs = GetDialogTabsHeight();
    scrollSize.x += 10.0f;
    scrollSize.y = scrollSize.y - tabs + 10.0f;
    SetSize2DEntity(scroll, scrollSize);
    const CL_Vec2<float> size{scrollSize.x + margins.x + 20.0f, scrollSize.y + margins.y + 10.0f};
    SetSize2DEntity(dialog, size);
    CL_Vec2<float> position{(GetScreenWidthF() - size.x) * 0.5f, tabs * 0.5f + (GetScreenHeightF() - size.y) * 0.5f};
    if (!IsDesktop() && textInputCount > 0)
        position.y = GetPos2DEntity(dialog).y;
    SetPos2DEntity(dialog, position);
    if (tabs > 0.0f) {
        VariantList list = VariantListFromOne(VariantFromEntity(scroll));
        ResizeScrollBounds(&list);
    }
}

// Keeps the first size, less the tab bar's height when there is one.
void KeepGenericDialogSize(Entity* dialog, Entity* scroll, CL_Vec2<float> scrollSize, const CL_Vec2<float>& margins)
{
    const float tabs = GetDialogTabsHeight();
    if (tabs <= 0.0f)
        return;
    scrollSize.y -= tabs;
    SetSize2DEntity(scroll, scrollSize);
    const CL_Vec2<float> size{scrollSize.x + margins.x + 20.0f, scrollSize.y + margins.y + 10.0f};
    SetSize2DEntity(dialog, size);
    SetPos2DEntity(dialog, {(GetScreenWidthF() - size.x) * 0.5f, tabs * 0.5f + (GetScreenHeightF() - size.y) * 0.5f});
    VariantList list = VariantListFromOne(VariantFromEntity(scroll));
    ResizeScrollBounds(&list);
}

void PlaceQuickExitButton(Entity* dialog)
{
    Entity* quickExit = dialog->GetEntityByName("button_quick_exit");
    if (!quickExit)
        return;
    const float s = GetScreenWidthF() / 1024.0f;
    quickExit->GetVar("scale2d")->SetVector2({s, s});
    SetPos2DEntity(quickExit, {GetSize2DEntity(dialog).x - 32.0f * s, -12.0f * s});
}

// A dialog opened over the world select menu darkened it and took its buttons; both come back.
void GiveWorldSelectMenuBack(Entity* root, App* app)
{
    Entity* worldSelect = root->GetEntityByName("WorldSelectMenu");
    if (!worldSelect || !app->GetENetClient())
        return;
    SwitchButtonsOn(worldSelect);
    if (Entity* fader = worldSelect->GetEntityByName("WorldFader")) {
        FadeOutEntity(fader, true, 500, 400, TIMER_SYSTEM);
        KillEntity(fader, 900, TIMER_SYSTEM);
        if (fader->GetParent() && fader->GetParent()->GetName() == "DialogParent")
            KillEntity(fader->GetParent(), 900, TIMER_SYSTEM);
    }
    // The console comes back to its place over the menu, unless a screen that stands hides it.
    if (!GetScreensOverWorld().Hides(kConsolePart))
        RestoreConsoleGrabY();
}

void SendLocalActivityState(GameLogicComponent* logic, int32_t state)
{
    if (NetAvatar* player = logic->GetLocalPlayer())
        player->SendActivityState(state);
}

// The dialog's place and size on the screen before its elements fit it, and its scroll area; null
// when the scroll area cannot be made.
Scroll* FrameGenericDialog(Entity* dialog, const std::string& markup)
{
    const float width = GetScreenWidthF();
    const float height = GetScreenHeightF();
    const float marginY = MapXFrom1024(28.0f);
    const float marginX = std::max(0.05f * width, marginY);
    CL_Vec2<float> size{width - 2.0f * marginX, height - 2.0f * marginY};
    if (StringContains(markup, "add_text_input") && !IsDesktop())
        size.y = 0.5f * height - marginY;
    SetPos2DEntity(dialog, {marginX, marginY});
    SetSize2DEntity(dialog, size);

    ScrollParams params;
    params.pos = DialogScrollMargins();
    params.size = {size.x - (2.0f * params.pos.x + 10.0f), size.y - 2.0f * params.pos.y};
    auto* scroll = new Scroll(&params);
    if (!scroll->GetScrollChild()) {
        delete scroll;
        return nullptr;
    }
    return static_cast<Scroll*>(dialog->AddEntity(scroll));
}

// The mark-up's elements in the scroll area, the dialog fitted to them and centred, its tab strips and
// its quick exit placed.
void LayOutGenericDialogContent(Entity* dialog, Scroll* scroll, const std::string& markup)
{
    GetDialogLayoutState().textScalingString.clear();
    const CL_Vec2<float> margins = DialogScrollMargins();
    const CL_Vec2<float> scrollSize = GetSize2DEntity(scroll);
    int32_t textInputCount = 0;
    if (DialogMarkupParse(dialog, markup, &textInputCount))
        FitGenericDialog(dialog, scroll, scrollSize, margins, textInputCount);
    else
        KeepGenericDialogSize(dialog, scroll, scrollSize, margins);
    PositionDialogTabs();
    PlaceQuickExitButton(dialog);
    dialog->GetVar("actualSize2D")->SetVector2(GetSize2DEntity(dialog));
}

// The buttons of the dialog's list come on a moment after it opened, a new layout's as soon as the
// old one's would have.
void SwitchListButtonsOnWhenDue(Entity* dialog, Entity* scroll)
{
    const uint32_t openedMs = GetTick(TIMER_GAME) - dialog->GetVar(kDialogOpenedTickVar)->GetUint32();
    if (openedMs >= kDialogButtonEnableMs)
        SwitchButtonsOn(scroll);
    else
        SwitchButtonsOnLater(scroll, kDialogButtonEnableMs - openedMs, TIMER_GAME);
}

void DisableTextEntries(Entity* element)
{
    if (EntityComponent* entry = element->GetComponentByName("InputTextRender"))
        entry->GetVar("disabled")->SetUint32(1);
    for (Entity* child : element->GetChildren())
        DisableTextEntries(child);
}

}  // namespace

Entity* CreateGenericDialog(Entity* parent, const std::string& markup)
{
    GameLogicComponent* logic = GetGameLogic();
    if (!logic || !parent)
        return nullptr;
    MakeRoomForChild(parent, kClosingDialogName, kMaxClosingDialogs);
    MakeRoomForChild(parent, kClosingTabsName, kMaxClosingTabStrips);

    Entity* dialog = CreateRectEntity(parent, CL_Vec2<float>(), CL_Vec2<float>(), kGenericDialogColor, 0);
    if (!dialog)
        return nullptr;
    dialog->SetName("GenericDialog");
    if (EntityComponent* rect = dialog->GetComponentByName("RectRender")) {
        rect->GetVar("bmpBorderFileName")->SetString("game/gui_box_white.hxtex");
        rect->GetVar("borderColor")->SetUint32(kGenericDialogBorderColor);
    }
    dialog->GetFunction("OnLegendInput")->sig_function.connect(&OnGenericDialogLegendInput);
    dialog->AddComponent(MakeDialogFieldTabComponent());
    dialog->AddComponent(MakeDialogFieldEnterComponent());
    // Kept for a new size of the screen, which lays the dialog out anew.
    dialog->GetVar(kDialogMarkupVar)->SetString(markup);
    Scroll* scroll = FrameGenericDialog(dialog, markup);
    if (!scroll) {
        dialog->TagForDeletion();
        return nullptr;
    }
    // Only a dialog that stands takes the interface away: one its full parent refuses leaves the HUD,
    // the player's walk and the server's view of the player as they were.
    GetScreensOverWorld().Open(OverWorldScreen::kDialog, dialog);
    // A direction held when the dialog opened would keep the player walking under it.
    if (NetAvatar* player = logic->GetLocalPlayer(); player && player->GetController())
        player->GetController()->ResetInput();
    SendLocalActivityState(logic, kActivityInMenu);

    LayOutGenericDialogContent(dialog, scroll, markup);

    const CL_Vec2<float> dialogSize = GetSize2DEntity(dialog);
    const CL_Vec2<float> finalScrollSize = GetSize2DEntity(scroll);
    SetSize2DEntity(dialog, {dialogSize.x, kGenericDialogClosedHeight});
    AnimateSizeEntity(dialog, dialogSize, 1000, 6, 0);
    SetSize2DEntity(scroll, {finalScrollSize.x, kGenericDialogClosedHeight});
    AnimateSizeEntity(scroll, finalScrollSize, 900, 6, 0);

    DisableAllButtonsEntity(scroll, true);
    dialog->GetVar(kDialogOpenedTickVar)->SetUint32(GetTick(TIMER_GAME));
    SwitchListButtonsOnWhenDue(dialog, scroll);
    logic->m_dialogState = 1;
    logic->m_dialogOpen = 1;
    PlayDialogSound("audio/dialog_open.wav");
    return dialog;
}

void LayOutOpenDialogForScreen()
{
    Entity* root = GetEntityRoot();
    Entity* dialog = root ? GetScreensOverWorld().Find(OverWorldScreen::kDialog) : nullptr;
    Entity* oldList = dialog ? dialog->GetEntityByName("scroll_child") : nullptr;
    if (!oldList)
        return;
    const DialogEntries entries = ReadDialogEntries(oldList);
    const std::string markup = dialog->GetVar(kDialogMarkupVar)->GetString();
    const bool away = IsDialogAwayForPicker(dialog);
    // Its tab strips come again with its elements; a closing dialog's are renamed and go with it.
    root->RemoveEntitiesByNameNow("DialogTabs");
    for (const char* animation : {"ic_size2d", "ic_pos2d"})
        dialog->RemoveComponentByName(animation);
    dialog->RemoveAllEntities();
    Scroll* scroll = FrameGenericDialog(dialog, markup);
    if (!scroll) {
        LogMessage("The open dialog could not be laid out for the new screen size and closes");
        GenericDialogClose(nullptr, false, false);
        dialog->TagForDeletion();
        return;
    }
    LayOutGenericDialogContent(dialog, scroll, markup);
    WriteDialogEntries(scroll->GetScrollChild(), entries);
    if (away) {
        // Beside the screen, as the picker over it slid it; the way back brings it and its buttons.
        SetPos2DEntity(dialog, GetPos2DEntity(dialog) + CL_Vec2<float>(GetScreenWidthF(), 0.0f));
        DisableAllButtonsEntity(dialog, true);
    } else {
        DisableAllButtonsEntity(scroll, true);
        SwitchListButtonsOnWhenDue(dialog, scroll);
    }
    VariantList self = VariantListFromOne(VariantFromEntity(dialog));
    dialog->GetFunction(kDialogLaidOutAnewFunction)->Call(&self);
}

void FadeOutFtueOverlay()
{
    Entity* overlay = FindUnderRootNamed("FtueOverlay");
    if (!overlay)
        return;
    FadeOutEntity(overlay, true, 499, 0, TIMER_SYSTEM);
    GetMessageManager()->CallEntityFunction(overlay, kDialogCloseMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

void GenericDialogClose(Entity* scrollChild, bool playCancelSound, bool sendOnClose)
{
    FadeOutFtueOverlay();
    App* app = GetExistingApp();
    GameLogicComponent* logic = app ? app->GetGameLogic() : nullptr;
    if (!app || !app->IsFirstUpdateDone() || !logic)
        return;
    logic->m_itemPickMode = 0;
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    logic->m_dialogState = 0;
    logic->m_dialogOpen = 0;
    ClearRewardMenusOpen();
    if (GetDialogTurnClock().IsOpen())
        GetDialogTurnClock().Reset(false);
    // A dialog the server closes while its item picker is open takes the picker with it.
    if (Entity* itemPick = root->GetEntityByName("ItemPick"))
        KillItemPickMenu(itemPick);
    // Every tab strip of the dialog goes with it. Renamed, a strip that fades out is found by no
    // later dialog, whose own strips take the name.
    while (Entity* tabs = root->GetEntityByName("DialogTabs")) {
        tabs->SetName(kClosingTabsName);
        DisableAllButtonsEntity(tabs, true);
        FadeOutAndKillEntity(tabs, true, kDialogCloseMs, 0, TIMER_SYSTEM);
    }
    Entity* closing = nullptr;
    if (!scrollChild) {
        closing = GetScreensOverWorld().Find(OverWorldScreen::kDialog);
        if (!closing)
            return;
        scrollChild = closing->GetEntityByName("scroll_child");
    }
    if (scrollChild) {
        if (sendOnClose && AnswersOnClose(scrollChild->GetVar("returnName")->GetString()))
            GenericDialogSendReturn(scrollChild);
        Entity* scroll = scrollChild->GetParent();
        Entity* dialog = scroll ? scroll->GetParent() : nullptr;
        if (dialog && dialog->GetParent())
            dialog->GetParent()->RemoveEntityByName("PlayerPick", false);
        // Shrinking away, it takes no press: none would answer the dialog the server has been told of.
        KeepButtonsOff(dialog ? dialog : scrollChild);
        // Nor the keyboard: an activation of one of its fields still queued would take it from the
        // entry the player types in next, or overtake the player's own close.
        DisableTextEntries(dialog ? dialog : scrollChild);
        if (dialog) {
            closing = dialog;
            dialog->SetName(kClosingDialogName);
            AnimateSizeEntity(dialog, {GetSize2DEntity(dialog).x, kGenericDialogClosedHeight}, kDialogCloseMs, 3, 0);
            AnimateSizeEntity(scroll, {GetSize2DEntity(scroll).x, kGenericDialogClosedHeight}, 450, 3, 0);
            GetMessageManager()->CallEntityFunction(dialog, kDialogCloseMs, "OnDelete", nullptr, TIMER_SYSTEM);
        }
    }
    // Closing, it stands no more: what it hid comes back, unless another screen takes it by then.
    GetScreensOverWorld().Close(closing);
    GiveWorldSelectMenuBack(root, app);
    // A password typed into the dialog must not outlive it in the platform's text-input buffer.
    SetTextInputBuffer(std::string());
    PlayDialogSound("audio/dialog_close.wav");
    SendLocalActivityState(logic, kActivityNone);
    if (playCancelSound)
        PlayDialogSound("audio/dialog_cancel.wav");
    logic->m_lastDialogCloseTick = app->GetGameTick();
    ConsoleGrabMoveToTop();
}

void GenericDialogSubmit(Entity* entity)
{
    Entity* scrollChild = entity ? entity->GetEntityByName("scroll_child") : nullptr;
    if (!scrollChild)
        return;
    GenericDialogClose(scrollChild, false, false);
    GenericDialogSendReturn(scrollChild);
}

void SlideDialogAway(Entity* dialog)
{
    if (!dialog)
        return;
    MoveByOffsetEntity(dialog, {GetScreenWidthF(), 0.0f}, 400, 1, 0);
    DisableAllButtonsEntity(dialog, true);
    dialog->GetVar(kDialogAwayVar)->SetUint32(1);
}

void ReturnFromSubMenu(Entity* dialog)
{
    if (!dialog)
        return;
    LogMessage("Submenu canceled, showing generic menu again");
    MoveByOffsetEntity(dialog, {-GetScreenWidthF(), 0.0f}, 400, 1, 0);
    dialog->GetVar(kDialogAwayVar)->SetUint32(0);
    SwitchButtonsOnLater(dialog, 400, TIMER_SYSTEM);
}

float GetDialogFontScale() { return ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 15.6f); }

float GetDialogTabsHeight()
{
    Entity* last = LastDialogElement(FindUnderRootNamed("DialogTabs"));
    return last ? GetSize2DEntity(last).y : 0.0f;
}

void PositionDialogTabs(Entity* tabs)
{
    Entity* dialog = FindUnderRootNamed("GenericDialog");
    if (!dialog || !tabs)
        return;
    const CL_Vec2<float> size = GetSize2DEntity(dialog);
    Entity* last = LastDialogElement(tabs);
    const float height = last ? GetSize2DEntity(last).y : 0.0f;
    SetPos2DEntity(tabs, {(GetScreenWidthF() - size.x) * 0.5f + MapXFrom1024(8.0f),
                          (GetScreenHeightF() - size.y) * 0.5f - MapYFrom768(2.0f) - height * 0.5f});
}

void PositionDialogTabs()
{
    Entity* dialog = FindUnderRootNamed("GenericDialog");
    Entity* parent = dialog ? dialog->GetParent() : nullptr;
    if (!parent)
        return;
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == "DialogTabs")
            PositionDialogTabs(child);
    }
}

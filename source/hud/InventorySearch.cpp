// The inventory search; see InventorySearch.h.
#include "source/hud/InventorySearch.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudFontScale.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryLookups.h"
#include "source/hud/InventorySliding.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>

namespace {

// Builds the search row above the item grid and turns what is typed into the grid's filter. A
// change of the input's text scrolls the line to keep its end in view, stores the text in the
// layout record, marks the player's items for filtering and refreshes the inventory. Closing the
// keyboard applies the text once more and, when the panel was raised for typing, lowers it to
// where it stood. The raise and the lowering are tied together by raisedForSearch and the two
// saved heights in the layout record, which the sliding code shares.
constexpr const char* kSearchSheet = "interface/large/gui_inv_tab_icons.hxtex";
constexpr uint32_t kSearchFill = 0x9F7D27A0;
constexpr uint32_t kSearchBorder = 0xCCB887FF;
constexpr uint32_t kSearchRowColour = 0xFFFFFF00;
constexpr uint32_t kSearchFadeMs = 300;
constexpr uint32_t kSearchInputMax = 40;
constexpr int32_t kTouchPlatformA = 1;
constexpr int32_t kTouchPlatformB = 4;

// The text as the change handler last left it; the next change is measured against it to find how
// many characters came or went.
std::string g_lastSearchText;
// The last text that moved the line. Text that still fits is not recorded here, so deleting
// scrolls back only once the text is shorter than the one that last caused a move.
std::string g_lastCaretText;

Entity* FindSearchEntity(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

void CloseSearchKeyboard(EntityComponent* input)
{
    // The component travels as the first argument because OnInventorySearchKeyboardClosed,
    // connected to this function, takes the input from there and does nothing without it.
    VariantList args = VariantListFromOne(VariantFromComponent(input));
    input->GetFunction("CloseKeyboard")->Call(&args);
}

float SearchLineHeight()
{
    App* app = GetExistingApp();
    return app ? app->GetFont(0)->GetLineHeight(GetHudFontScale()) : 0.0f;
}

// The grid shows what the search text lets through.
void ApplySearchText(const std::string& text)
{
    GetInventoryLayout().searchText = text;
    // The filter has to be marked before the refresh below, so that the refresh works with the new
    // text.
    if (GameLogicComponent* logic = GetGameLogic())
        logic->GetPlayerItems()->MarkFilterDirty();
    RefreshInventoryUI();
}

void SetSwitchFrames(bool shown)
{
    Entity* button = GetSearchSwitcher();
    Entity* icon = GetSearchSwitcherIcon();
    if (!icon)
        return;
    // Both cells come from the same row of the sheet, the icon's one column left of the button's:
    // row 1 while the box shows, row 2 while it is hidden.
    SetupAnimEntity(button, 4, 4, 3, shown ? 1 : 2);
    SetupAnimEntity(icon, 4, 4, 2, shown ? 1 : 2);
}

Entity* CreateSearchRow(Entity* background, float x0, float y0, float k, CL_Vec2<float> row, float line, float boxH)
{
    Entity* iconRow = CreateOverlayEntity(background, "InventorySearchIconBG", kSearchSheet, MapYFrom768(4.0f),
                                          MapYFrom768(6.0f));
    if (!iconRow)
        return nullptr;
    SetupAnimEntity(iconRow, 4, 4, 3, 1);
    SetScaleBySizeEntity(iconRow, &row, false, false);
    iconRow->GetVar("color")->SetUint32(kSearchRowColour);
    iconRow->AddComponent(MakeTouchHandlerComponent());
    iconRow->AddComponent(MakeButton2DComponent());
    SetButtonStyleEntity(iconRow, 1);
    Entity* magnifier = CreateOverlayEntity(iconRow, "searchIcon", kSearchSheet, 0.0f, line * 0.5f + y0);
    if (!magnifier) {
        iconRow->TagForDeletion();
        return nullptr;
    }
    SetupAnimEntity(magnifier, 4, 4, 2, 3);
    // The magnifier gets the strip left of the text box, from the row's own left edge to x0, plus
    // 1.3 insets.
    CL_Vec2<float> fit(x0 - MapYFrom768(4.0f) + 1.3f * k, boxH);
    SetScaleBySizeEntity(magnifier, &fit, true, true);
    SetAlignmentEntity(magnifier, kAlignLeftCenter);
    return iconRow;
}

}  // namespace

Entity* CreateInventorySearchBox(CL_Vec2<float> position, float inset, CL_Vec2<float> switchSize, float* heightOut,
                                 Entity* background)
{
    if (!background)
        return nullptr;
    const float x0 = position.x;
    const float y0 = position.y;
    // With a background of 816 pixels and an inset of 10 the row is 786 wide; a box starting at x0
    // = 60 then gets 726. FitInventorySearchToPanel repeats this sum, so the two have to change
    // together.
    const float bw = GetSize2DEntity(background).x - 3.0f * inset;
    const float line = SearchLineHeight();
    const float boxH = line + MapYFrom768(16.0f);
    // The taller of box and switch sets the room above the grid: a 36-pixel box beside a 40-pixel
    // switch takes 40. It is written before the parts are made, so a null result can still come
    // with a height.
    if (heightOut)
        *heightOut = std::max(boxH, switchSize.y);
    const float w = bw - x0;
    Entity* iconRow = CreateSearchRow(background, x0, y0, inset, {bw, switchSize.y}, line, boxH);
    if (!iconRow)
        return nullptr;

    Entity* box = CreateRectEntity(background, {x0, y0}, {w, boxH}, kSearchFill, 0);
    if (!box) {
        iconRow->TagForDeletion();
        return nullptr;
    }
    box->SetName("InventorySearchBoxBG");
    EntityComponent* rect = box->GetComponentByName("RectRender");
    rect->GetVar("bmpBorderFileName")->SetString("game/gui_box_white.hxtex");
    rect->GetVar("borderColor")->SetUint32(kSearchBorder);

    ScrollParams params;
    params.size = {w, boxH};
    params.fingerTracking = true;
    auto* scroll = static_cast<Scroll*>(box->AddEntity(new Scroll("InventorySearchScroll", &params)));
    SetPos2DEntity(scroll, {MapXFrom1024(5.0f), 0.0f});
    Entity* content = scroll->GetScrollChild();
    Entity* input = content ? CreateInputTextEntity(content, "InventorySearchInputBox", MapXFrom1024(5.0f), 0.0f, "", w)
                            : nullptr;
    EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
    // The row and the box hang side by side in the background, so a failure here has to tag both
    // for deletion.
    if (!render) {
        iconRow->TagForDeletion();
        box->TagForDeletion();
        return nullptr;
    }
    // Empty bounds leave a new, empty line no room to scroll; ScrollSearchTextToCaret widens them
    // as the text grows.
    scroll->SetBoundsRect(CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
    render->GetVar("borderColor")->SetUint32(0);
    render->GetVar("inputType")->SetUint32(3);
    render->GetVar("filtering")->SetUint32(1);
    render->GetVar("inputLengthMax")->SetUint32(kSearchInputMax);
    render->GetVar("truncateTextIfNeeded")->SetUint32(0);
    render->GetVar("placeHolderText")->SetString(GetSearchPlaceholderText());
    render->GetVar("text")->GetChangedSignal()->connect(&OnInventorySearchTextChanged);
    render->GetFunction("CloseKeyboard")->sig_function.connect(&OnInventorySearchKeyboardClosed);
    const int32_t platform = GetEmulatedPlatformID();
    if (platform == kTouchPlatformA || platform == kTouchPlatformB)
        render->GetFunction("OnInputFromDisable")->sig_function.connect(&RaiseInventoryForSearch);
    const float pad = MapYFrom768(20.0f);
    SetTouchPaddingEntity(input, CL_Rect<float>(pad, pad, pad, pad));
    const float s = GetHudFontScale();
    SetupTextEntity(input, 0, s);
    // Text drawn below full scale is moved down by half the height it leaves free: a 40-pixel box
    // at scale 0.8 adds 4 pixels. At scale 1 or more that part is 0.
    SetPos2DEntity(input, GetPos2DEntity(input) +
                              CL_Vec2<float>(0.0f, MapYFrom768(2.0f) + 3.0f + std::max(0.0f, boxH * (1.0f - s)) * 0.5f));
    // Both records outlive the box. Left over from an earlier one, they would make the first typed
    // letter count as a deletion.
    g_lastCaretText.clear();
    g_lastSearchText.clear();
    return box;
}

void FitInventorySearchToPanel(Entity* background, float inset)
{
    Entity* iconRow = GetInventorySearchIcon();
    Entity* box = GetInventorySearchBox();
    if (!background || !iconRow || !box)
        return;
    const float bw = GetSize2DEntity(background).x - 3.0f * inset;
    // Heights and the box's left edge stay as they were built; just the widths follow the
    // background.
    CL_Vec2<float> row(bw, GetSize2DEntity(iconRow).y);
    SetScaleBySizeEntity(iconRow, &row, false, false);
    const float w = bw - GetPos2DEntity(box).x;
    SetSize2DEntity(box, {w, GetSize2DEntity(box).y});
    if (Entity* scroll = GetInventorySearchScroll())
        SetSize2DEntity(scroll, {w, GetSize2DEntity(scroll).y});
}

void ToggleInventorySearch()
{
    if (!GetGameLogic())
        return;
    InventoryLayout& layout = GetInventoryLayout();
    const bool wasShown = layout.searchBoxShown;
    layout.searchBoxShown = !wasShown;
    if (wasShown) {
        layout.searchText.clear();
        if (EntityComponent* input = GetInventorySearchText()) {
            input->GetVar("text")->SetString("");
            input->GetVar("placeHolderText")->SetString(GetSearchPlaceholderText());
            // Called without arguments, so the closed handler returns at once; the empty filter is
            // applied directly below instead.
            input->GetFunction("CloseKeyboard")->Call(nullptr);
        }
        ApplySearchText("");
    }
    SetSwitchFrames(layout.searchBoxShown);
    ShowInventorySearchBox(layout.searchBoxShown, false, false);
}

void ShowInventorySearchBox(bool show, bool instant, bool keepLayout)
{
    InventoryComponent* inventory = GetInventoryComponent();
    Entity* box = GetInventorySearchBox();
    Entity* iconRow = GetInventorySearchIcon();
    Entity* scroll = GetInventoryScroll();
    if (!inventory || !box || !iconRow || !scroll)
        return;
    const uint32_t duration = instant ? 1 : kSearchFadeMs;
    for (Entity* entity : {box, iconRow}) {
        if (show) {
            FadeInEntity(entity, true, duration, 0, 1.0f, GetTiming());
            EnableAllButtonsEntity(entity, true, 0, GetTiming());
        } else {
            FadeOutEntity(entity, true, duration, 0, GetTiming());
            // A faded-out box still exists, so its buttons are switched off to keep it from taking
            // touches.
            DisableAllButtonsEntity(entity, true);
        }
    }
    // Set before the grid is placed, because placing it ends in UpdatePanelHeight. It is set with
    // keepLayout too, where the grid itself does not move.
    inventory->GetVar("preservedHeight")->SetFloat(show ? GetInventoryLayout().searchBoxHeight : 0.0f);
    // Half the top padding of 16 puts the grid at 8; with 40 pixels of search room and the box
    // showing, it lands at 48.
    if (!keepLayout)
        PlaceInventoryScroll(scroll, show, {0.0f, GetInventoryLayout().gridTopPadding * 0.5f}, GetSize2DEntity(scroll));
}

void PlaceInventoryScroll(Entity* scroll, bool searchShown, CL_Vec2<float> position, CL_Vec2<float> size)
{
    if (!scroll)
        return;
    const float room = GetInventoryLayout().searchBoxHeight;
    SetPos2DEntity(scroll, {position.x, position.y + (searchShown ? room : 0.0f)});
    SetSize2DEntity(scroll, size);
    scroll->GetVar("offset2d")->SetVector2({0.0f, room});
    if (InventoryComponent* inventory = GetInventoryComponent())
        inventory->UpdatePanelHeight();
}

void ClearInventorySearchInput()
{
    GetInventoryLayout().searchText.clear();
    EntityComponent* input = GetInventorySearchText();
    if (!input)
        return;
    // The text is emptied before the keyboard closes because the closed handler reads it back and
    // applies it as the filter. The box stays shown or hidden as it was.
    input->GetVar("text")->SetString("");
    input->GetVar("placeHolderText")->SetString(GetSearchPlaceholderText());
    CloseSearchKeyboard(input);
}

void CloseInventorySearchKeyboard()
{
    EntityComponent* input = GetInventorySearchText();
    if (!input)
        return;
    input->GetVar("placeHolderText")->SetString(input->GetVar("text")->GetString());
    CloseSearchKeyboard(input);
}

void OnInventorySearchTextChanged(Variant*)
{
    GameLogicComponent* logic = GetGameLogic();
    EntityComponent* input = GetInventorySearchText();
    if (!logic || !input || !logic->GetLocalPlayer())
        return;
    const std::string text = input->GetVar("text")->GetString();
    // The difference is replayed one character at a time, since each scroll step is one character
    // wide. From "sword" to "swo" the steps are "swor" and "swo"; from "sw" to "swor" they are
    // "swo" and "swor". This branch keeps the unsigned subtraction from wrapping. At equal length
    // neither loop runs, but the filter is still applied.
    if (text.size() < g_lastSearchText.size()) {
        for (size_t cut = 1; cut <= g_lastSearchText.size() - text.size(); ++cut)
            ScrollSearchTextToCaret(g_lastSearchText.substr(0, g_lastSearchText.size() - cut));
    } else {
        for (size_t end = g_lastSearchText.size() + 1; end <= text.size(); ++end)
            ScrollSearchTextToCaret(g_lastSearchText + text.substr(g_lastSearchText.size(), end - g_lastSearchText.size()));
    }
    if (text.empty()) {
        auto* scroll = dynamic_cast<Scroll*>(GetInventorySearchScroll());
        if (!scroll || !scroll->GetScrollComponent())
            return;
        ScrollComponent* component = scroll->GetScrollComponent();
        // Subtracting the current position scrolls the line exactly back to its start, and the
        // bounds shrink to nothing again as in a new box.
        component->ScrollBy(CL_Vec2<float>(0.0f, 0.0f) - component->GetScrollPosition(), true);
        scroll->SetBoundsRect(CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
    }
    ApplySearchText(text);
    // Stored last, because the loops above need the earlier text.
    g_lastSearchText = text;
}

void ScrollSearchTextToCaret(const std::string& text)
{
    App* app = GetExistingApp();
    auto* scroll = dynamic_cast<Scroll*>(GetInventorySearchScroll());
    Entity* input = GetInventorySearchInput();
    if (!app || !scroll || !scroll->GetScrollComponent() || !input)
        return;
    const float scale = GetHudFontScale();
    const float width = app->GetFont(0)->MeasureText(text, scale).x;
    const bool shorter = text.size() < g_lastCaretText.size();
    // Scrolling starts once less than about 100 pixels are free: in an input 300 wide, text of 190
    // stays put and text of 200 moves.
    if (!shorter && GetSize2DEntity(input).x > width + 100.0f)
        return;
    // The step is the width of the character that was added or removed, so when deleting it is
    // taken from the longer, earlier text. The empty check guards the size() - 1 below.
    const std::string& from = shorter ? g_lastCaretText : text;
    if (from.empty())
        return;
    const float step = app->GetFont(0)->MeasureText(from.substr(from.size() - 1), scale).x;
    ScrollComponent* component = scroll->GetScrollComponent();
    // The position is zero at the start and negative further along. At -5 with a step of 12, a
    // deletion moves the line by 5 and stops at 0.
    const float x = component->GetScrollPosition().x;
    // Back toward the start when shorter (never past it), further along when longer.
    const float moved = shorter ? std::min(step, -x) : -step;
    CL_Rect<float> bounds = scroll->GetBoundsRect();
    // The left bound moves by the same amount and before the scroll, so the new position already
    // lies within the bounds.
    bounds.left += moved;
    scroll->SetBoundsRect(bounds);
    component->ScrollBy(CL_Vec2<float>(moved, 0.0f), true);
    g_lastCaretText = text;
}

void OnInventorySearchKeyboardClosed(VariantList* list)
{
    EntityComponent* input = list ? list->Get(0).GetComponent() : nullptr;
    if (!GetGameLogic() || !input)
        return;
    const std::string text = input->GetVar("text")->GetString();
    input->GetVar("placeHolderText")->SetString(text.empty() ? GetSearchPlaceholderText() : "");
    ApplySearchText(text);
    InventoryLayout& layout = GetInventoryLayout();
    // A drag or tap on the handle clears this flag, so a panel the player moved while typing stays
    // where it was put.
    if (layout.raisedForSearch) {
        layout.raisedForSearch = false;
        LowerInventoryAfterSearch();
    }
}

void RaiseInventoryForSearch(VariantList*)
{
    Entity* panel = FindSearchEntity("ItemsParent");
    // A box that is hidden or still fading has an alpha below 1 and does not raise the panel.
    Entity* box = GetInventorySearchBox();
    if (!GetGameLogic() || !panel || !GetInventoryGrabDrag() || !box ||
        box->GetVar("alpha")->GetFloat() < 1.0f)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    layout.inventoryYBeforeSearch = GetPos2DEntity(panel).y;
    CL_Vec2<float> target(GetPos2DEntity(panel).x, 2.0f * layout.grabHeight);
    SnapInventoryToDefaultHeight(&target);
    if (Entity* console = FindSearchEntity("ConsoleGrab")) {
        layout.consoleYBeforeSearch = GetPos2DEntity(console).y;
        // The console has to stay two handle heights above the panel. With a handle of 30 the
        // target is 60; a console at 100 gives a limit of 160, so it is asked to move by -100.
        const float limit = layout.consoleYBeforeSearch + 2.0f * layout.grabHeight;
        if (target.y < limit)
            MoveConsoleGrabBy(target.y - limit, 100.0f);
    }
    AnimateVariableEntity(panel, "pos2d", target, 200, 1, 0);
    // The raised place counts as the saved one until LowerInventoryAfterSearch writes the earlier
    // height back.
    layout.savedInventoryY = target.y;
    if (App* app = GetExistingApp())
        app->GetVar("defaultInventoryHeight")->SetFloat(target.y);
    layout.raisedForSearch = true;
}

void LowerInventoryAfterSearch()
{
    Entity* panel = FindSearchEntity("ItemsParent");
    if (!panel)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    CL_Vec2<float> target(0.0f, layout.inventoryYBeforeSearch);
    SnapInventoryToDefaultHeight(&target);
    // The distance is taken from where the console stands now, so it returns to its recorded
    // height even if it moved in the meantime.
    if (Entity* console = FindSearchEntity("ConsoleGrab"))
        MoveConsoleGrabBy(layout.consoleYBeforeSearch - GetPos2DEntity(console).y, 200.0f);
    AnimateVariableEntity(panel, "pos2d", target, 100, 1, 0);
    layout.savedInventoryY = target.y;
    if (App* app = GetExistingApp())
        app->GetVar("defaultInventoryHeight")->SetFloat(target.y);
}

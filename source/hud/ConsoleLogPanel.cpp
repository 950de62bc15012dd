// The console log panel; see ConsoleLogPanel.h.
#include "source/hud/ConsoleLogPanel.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Console.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TabComponent.h"
#include "engine/gui/TouchDragComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/HudFontScale.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Builds the console panel and keeps its parts in step with one value, the y of the handle
// "ConsoleGrab". Dragging, tapping and the timed moves only change the handle's "pos2d"; its
// change signal runs LayoutConsoleOnGrabMoved, which places the open input, sizes the box and the
// log area, pushes the inventory down and shows or hides the chat tabs. The limits and heights
// that these steps share are in the InventoryLayout, which CreateConsoleLog fills before it
// connects the signal. Entities are looked up by name on every call, so a missing panel makes most
// calls do nothing.
constexpr uint32_t kConsoleFill = 0x9F7D27A0;
constexpr uint32_t kConsoleBorder = 0xCCB887FF;
constexpr const char* kConsoleBorderImage = "game/gui_box_white.hxtex";
constexpr const char* kConsoleHandleImage = "interface/handle_big.hxtex";
constexpr int32_t kLogDisplayKindTag = 11;
constexpr uint32_t kAlignUpperCentre = 5;
// Below this height the box keeps it and slides up out of the screen instead.
constexpr float kConsoleMinBoxHeight = 21.0f;
constexpr float kConsoleAreaMargin = 10.0f;
constexpr uint32_t kConsoleHandleMoveMs = 500;
constexpr uint32_t kConsoleHandleFadeMs = 300;
constexpr uint32_t kSmoothstep = 1;
const CL_Rect<float> kConsoleHandleTouchPadding(5.0f, 10.0f, 5.0f, 0.0f);

// The bottom of the log area at the last re-layout, and whether the handle is being dragged.
float g_logBottomY = -1.0f;
bool g_consoleDragging = false;

Entity* FindConsoleEntity(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

TabComponent* FindChatTabs()
{
    Entity* root = GetEntityRoot();
    return root ? dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent")) : nullptr;
}

// The handle's width as a share of the screen width.
float ConsoleHandleShare()
{
    if (!IsDesktop())
        return 0.09f;
    return GetScreenWidthF() > 1300.0f ? 0.05f : 0.07f;
}

// Height of the chat tab row shown above the log, and how far it is tucked above the screen.
float ChatTabRowTop()
{
    Entity* container = FindConsoleEntity("TabContainer");
    if (!container || container->GetChildren().empty())
        return 0.0f;
    // The emptiness test above must come first, since front() of an empty list is undefined.
    Entity* first = container->GetChildren().front();
    const float rowHeight = GetSize2DEntity(first).y;
    float top = rowHeight;
    // A first button with a negative y is half tucked away, so only half its height counts, plus a
    // small gap: on a 768 high screen a 68 high button gives 68 + 10 - 34 = 44.
    if (GetPos2DEntity(first).y < 0.0f)
        top += MapYFrom768(10.0f) - 0.5f * rowHeight;
    return top;
}

void MoveConsoleHandleTo(Entity* handle, float y, uint32_t durationMs)
{
    // Only y changes; x keeps the value it has when the move starts.
    AnimateVariableEntity(handle, "pos2d", CL_Vec2<float>(GetPos2DEntity(handle).x, y), durationMs, kSmoothstep, 0);
}

// The log's lines stand on the area's bottom edge: an area of whole lines, its top moved down by what
// is left over, shows no line cut in half at its top.
void KeepWholeLines(float* top, float* height)
{
    BaseApp* app = GetBaseApp();
    const float line = app ? app->GetFont(0)->GetLineHeight(GetHudFontScale()) : 0.0f;
    // Returns before the division when there is no line height, and leaves an area shorter than
    // one line as it is, since rounding down would make its height 0.
    if (!(line > 0.0f) || *height < line)
        return;
    const float whole = std::floor(*height / line) * line;
    *top += *height - whole;
    *height = whole;
}

// Tags what a failed build made so far.
Entity* AbandonConsole(Entity* parent)
{
    parent->TagForDeletion();
    return nullptr;
}

}  // namespace

void ScaleEntityToScreenFraction(Entity* entity, float length, float fraction)
{
    if (!entity)
        return;
    const float width = GetSize2DEntity(entity).x;
    // An entity without a size cannot be scaled to one.
    if (width <= 0.0f)
        return;
    // The width alone sets the scale, and using it for both axes keeps the proportions: a 256 wide
    // image at 0.07 of a 1024 wide screen gets 71.68 / 256 = 0.28.
    const float scale = length * fraction / width;
    SetScale2DEntity(entity, CL_Vec2<float>(scale, scale));
}

Entity* CreateConsoleLog(CL_Vec2<float> position, CL_Vec2<float> size, bool enableScrolling)
{
    Entity* root = GetEntityRoot();
    if (!root)
        return nullptr;
    // A panel that already exists is returned as it stands; the position, size and scrolling asked
    // for are not applied to it.
    if (Entity* existing = root->GetEntityByName("ConsoleLogParent"))
        return existing;
    Entity* parent = root->AddEntity(new Entity("ConsoleLogParent"));
    if (!parent)
        return nullptr;

    if (ResourceManager* resources = GetResourceManager()) {
        if (SurfaceAnim* border = resources->GetSurfaceAnim(kConsoleBorderImage))
            border->SetupAnimBySize(10, 10);
    }
    Entity* box = CreateRectEntity(parent, position, size, kConsoleFill, 0);
    if (!box)
        return AbandonConsole(parent);
    box->SetName("LogRectBG");
    EntityComponent* rect = box->GetComponentByName("RectRender");
    rect->GetVar("bmpBorderFileName")->SetString(kConsoleBorderImage);
    rect->GetVar("borderColor")->SetUint32(kConsoleBorder);

    // The area is a child of the panel and not of the box, so it does not follow when the box is
    // moved or resized; LayoutConsoleLogArea has to place it each time.
    Entity* area = parent->AddEntity(new Entity("ConsoleLog"));
    float areaTop = kConsoleAreaMargin;
    float areaHeight = size.y - 2.0f * kConsoleAreaMargin;
    KeepWholeLines(&areaTop, &areaHeight);
    SetPos2DEntity(area, CL_Vec2<float>(position.x + kConsoleAreaMargin, areaTop));
    SetSize2DEntity(area, CL_Vec2<float>(size.x - 2.0f * kConsoleAreaMargin, areaHeight));

    ScrollParams params;
    params.followParent = true;
    params.reverseBar = true;
    // The scroller hangs under the box but is clipped to the separate area, so the area's size and
    // position decide which lines can be seen.
    params.clipEntity = area;
    params.fingerTracking = false;
    params.useScrollWidth = true;
    auto* scroll = static_cast<Scroll*>(box->AddEntity(new Scroll("LogScroller", &params)));
    SetPos2DEntity(scroll, GetPos2DEntity(scroll) - CL_Vec2<float>(position.x, 0.0f));
    if (!scroll->GetScrollChild())
        return AbandonConsole(parent);

    Entity* holder = scroll->GetScrollChild()->AddEntity(new Entity("LogDisplayEntity"));
    LogDisplayComponent* display = holder->AddComponent(MakeLogDisplayComponent());
    // RefreshLogDisplay skips lines numbered at or below the newest one shown, so without this
    // reset the stored lines would be missing from the new display.
    ForgetShownLogLines();
    if (App* app = GetExistingApp())
        display->SetConsole(app->GetChatConsole());

    InventoryLayout& layout = GetInventoryLayout();
    layout.consoleWidth = size.x;
    layout.consoleStartY = size.y;
    // On a 768 high screen the default height is 153.6 and the alternative one 122.88;
    // RestoreConsoleGrabY moves the handle to the latter.
    layout.consoleDefaultY = 0.2f * GetScreenHeightF();
    layout.consoleAltY = 0.16f * GetScreenHeightF();
    App* app = GetExistingApp();
    const float savedY =
        app ? app->GetShared()->GetVarWithDefault("defaultLogHeight", VariantFromFloat(layout.consoleDefaultY))->GetFloat()
            : layout.consoleDefaultY;
    layout.savedConsoleX = 0.0f;
    // The saved height is only recorded in the layout here. The handle below is still created at
    // the bottom of the box.
    layout.consoleY = savedY;

    display->GetVar("font")->SetUint32(0);
    display->GetVar("fontScale")->SetFloat(GetHudFontScale());
    holder->SetKindTag(kLogDisplayKindTag);
    VariantList blank = VariantListFromOne(VariantFromString(""));
    display->GetFunction("AddLine")->Call(&blank);
    if (enableScrolling)
        display->GetVar("enableScrolling")->SetUint32(1);

    Entity* handle = CreateOverlayEntity(parent, "ConsoleGrab", kConsoleHandleImage, 0.5f * GetScreenWidthF(),
                                         GetSize2DEntity(box).y);
    if (!handle)
        return AbandonConsole(parent);
    handle->GetComponentByName("OverlayRender")->GetVar("flipY")->SetUint32(1);
    // The handle is aligned by its upper centre, so its y is its top edge, which is also where the
    // console ends; the layout code uses that y directly as the console's bottom.
    SetAlignmentEntity(handle, kAlignUpperCentre);
    ScaleEntityToScreenFraction(handle, GetScreenWidthF(), ConsoleHandleShare());
    TouchDragComponent* drag = handle->AddComponent(MakeTouchDragComponent());
    drag->tapToggleEnabled = true;
    // The drag and tap signals come from the drag component, while the end of a drag is the handle
    // entity's own "OnOverEnd".
    drag->GetFunction("OnTouchDragUpdate")->sig_function.connect(&OnConsoleGrabDragUpdate);
    handle->GetFunction("OnOverEnd")->sig_function.connect(&OnConsoleGrabDragEnd);
    drag->GetFunction("OnTapToggleUpdate")->sig_function.connect(&OnConsoleGrabTap);

    layout.grabHeight = GetSize2DEntity(handle).y;
    if (!IsDesktop())
        SetTouchPaddingEntity(handle, kConsoleHandleTouchPadding);
    // ConsoleGrabDrag and MoveConsoleGrabBy clamp to these limits, and std::clamp requires the
    // lower one not to exceed the upper. A 768 high screen gives 0 to 460.8.
    layout.consoleMaxY = 0.6f * GetScreenHeightF();
    layout.consoleMinY = 0.0f;

    // Moved up without the change signal: the first layout runs when someone moves the handle.
    Variant* handlePos = handle->GetVar("pos2d");
    Variant raised = VariantFromVector2(handlePos->GetVector2() - CL_Vec2<float>(0.0f, 0.1f * layout.grabHeight));
    handlePos->SetQuietly(raised);
    // Connected last, when the box, area, scroller and handle that the layout looks up exist and
    // the limits it reads are set.
    handlePos->GetChangedSignal()->connect([](Variant*) { LayoutConsoleOnGrabMoved(); });
    return parent;
}

void RecreateConsoleLog()
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    // The loop ends only because a tagged entity is no longer found by name. It also clears away
    // more than one panel of that name.
    while (Entity* old = root->GetEntityByName("ConsoleLogParent"))
        old->TagForDeletion();
    // The old panel is gone by now, so without a "GameLogic" entity or the app this call leaves no
    // console at all.
    Entity* gameLogic = root->GetEntityByName("GameLogic");
    if (!gameLogic || !GetExistingApp())
        return;
    const CL_Rect<float> rect = GetConsoleLogRect();
    CreateConsoleLog({rect.left, rect.top}, {rect.right - rect.left, rect.bottom - rect.top}, true);
    SetSize2DEntity(gameLogic, GetScreenSize());
}

void RecreateEmptyConsoleLog()
{
    RecreateConsoleLog();
    // Every panel shows the application's chat console, which outlives them all.
    if (App* app = GetExistingApp())
        app->GetChatConsole()->Clear();
}

CL_Rect<float> GetConsoleLogRect()
{
    App* app = GetExistingApp();
    const bool small = GetScreenWidthF() <= 480.0f && GetScreenHeightF() <= 480.0f;
    const float left = app ? app->GetLeftUIOffset() : 0.0f;
    const float right = app ? std::fabs(app->GetRightUIOffset()) : 0.0f;
    const float x = MapXFrom1024(45.0f) + left;
    // On a 1024 by 768 screen without offsets this is 45 to 929 across and 350 high. Offsets of 20
    // left and 30 right give 65 to 899: subtracting the left offset from the width keeps it from
    // moving the right edge.
    return {x, 0.0f, x + MapXFrom1024(small ? 904.0f : 884.0f) - left - right, MapYFrom768(350.0f)};
}

void KillConsoleLogParent()
{
    if (Entity* parent = FindConsoleEntity("ConsoleLogParent"))
        parent->TagForDeletion();
}

void LayoutConsoleLogArea(float height)
{
    Entity* area = FindConsoleEntity("ConsoleLog");
    if (!area)
        return;
    float areaHeight = height - 2.0f * kConsoleAreaMargin;
    float top = kConsoleAreaMargin;
    float threshold = IsTabletSize() ? 90.0f : 63.0f;
    const int32_t width = GetScreenWidth();
    const int32_t screenHeight = GetScreenHeight();
    if (width == 1920 && screenHeight == 1080)
        threshold = 135.0f;
    if (width >= 2000 && screenHeight >= 1080)
        threshold = 180.0f;
    // Room for the tab row is taken only from an area taller than the threshold; a shorter one
    // keeps the plain margins, as the row would use up most of it.
    if (FindChatTabs() && areaHeight > threshold) {
        const float tabTop = ChatTabRowTop();
        areaHeight -= tabTop;
        top = tabTop;
    }
    KeepWholeLines(&top, &areaHeight);
    SetSize2DEntity(area, CL_Vec2<float>(GetSize2DEntity(area).x, areaHeight));
    SetPos2DEntity(area, CL_Vec2<float>(GetPos2DEntity(area).x, top));
}

void LayoutConsoleOnGrabMoved(VariantList*)
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    Entity* box = FindConsoleEntity("LogRectBG");
    if (!FindConsoleEntity("ConsoleLogParent") || !handle || !box)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    const float handleY = GetPos2DEntity(handle).y;
    float bottom = handleY;
    if (Entity* input = FindConsoleEntity("ConsoleInputBG")) {
        const float inputHeight = GetSize2DEntity(input).y;
        // An open input stands directly on the handle and the log ends above it: with the handle
        // at 300 and an input 40 high, the log's bottom is 260.
        SetPos2DEntity(input, CL_Vec2<float>(GetPos2DEntity(input).x, handleY - inputHeight));
        bottom = handleY - inputHeight;
    }
    // Both comparisons need the bottom of the previous layout, so they must come before it is
    // overwritten. The initial -1 makes a first layout at 0 or below the top count as changed and
    // growing.
    const bool changed = bottom != g_logBottomY;
    const bool shrinking = g_logBottomY > bottom;
    g_logBottomY = bottom;

    const float height = std::max(kConsoleMinBoxHeight, bottom);
    SetSize2DEntity(box, CL_Vec2<float>(GetSize2DEntity(box).x, height));
    // The y is 0 while the bottom is at 21 or more. With the bottom at 5 the box stays 21 high and
    // moves to -16, so only its lowest 5 are on screen.
    SetPos2DEntity(box, CL_Vec2<float>(GetPos2DEntity(box).x, bottom - height));
    LayoutConsoleLogArea(height);

    Entity* scroller = FindConsoleEntity("LogScroller");
    if (!scroller)
        return;
    Variant* scrollerPos = scroller->GetVar("pos2d");
    // Set quietly, so putting x back to 0 does not raise the scroller's change signal; its y, the
    // scroll position, is kept.
    scrollerPos->SetQuietly(VariantFromVector2(CL_Vec2<float>(0.0f, scrollerPos->GetVector2().y)));
    layout.consoleEdgeOnScreen = handleY;

    if (Entity* inventory = FindConsoleEntity("ItemsParent")) {
        // The inventory is kept at least two handle heights below the handle. It is only pushed
        // down here: raising the handle does not bring it back up.
        const float lowest = handleY + 2.0f * layout.grabHeight;
        if (GetPos2DEntity(inventory).y < lowest)
            SetPos2DEntity(inventory, CL_Vec2<float>(GetPos2DEntity(inventory).x, lowest));
    }

    const float nearlyOpen = layout.consoleMaxY - MapYFrom768(10.0f);
    if (changed && FindConsoleEntity("CHAT")) {
        // The tab row comes into being as the log is dragged open; the first tab it chooses
        // shows that tab's lines.
        if (!shrinking && height > MapYFrom768(20.0f) + kConsoleMinBoxHeight && g_consoleDragging) {
            CreateChatTabs();
            if (TabComponent* tabs = FindChatTabs())
                tabs->ShowTabsHalf();
        }
        // This comes after the half-shown case, so a drag that meets both conditions ends with the
        // full row. On a 768 high screen the row is shown in full from 450.8 of the 460.8 maximum.
        if (!shrinking && height >= nearlyOpen) {
            CreateChatTabs();
            if (TabComponent* tabs = FindChatTabs())
                tabs->ShowTabs();
        }
        if (TabComponent* tabs = FindChatTabs(); shrinking && height <= nearlyOpen && tabs)
            tabs->HideTabs();
    }
    // The exact comparison works because std::max returns the constant itself for any bottom at or
    // below it.
    if (height == kConsoleMinBoxHeight && FindChatTabs())
        RemoveChatTabsIfAny();
}

void MoveConsoleToUIOffsets()
{
    Entity* parent = FindConsoleEntity("ConsoleLogParent");
    App* app = GetExistingApp();
    if (!parent || !app)
        return;
    CL_Vec2<float> pos;
    CL_Vec2<float> size;
    app->GetChatRect(&pos, &size);
    for (const char* name : {"LogRectBG", "ConsoleInputBG"}) {
        if (Entity* box = parent->GetEntityByName(name)) {
            // Only x and width follow the offsets; y and height belong to the handle's layout and
            // are kept. The input is skipped while it is closed.
            SetPos2DEntity(box, CL_Vec2<float>(pos.x, GetPos2DEntity(box).y));
            SetSize2DEntity(box, CL_Vec2<float>(size.x, GetSize2DEntity(box).y));
        }
    }
    if (Entity* area = parent->GetEntityByName("ConsoleLog")) {
        SetPos2DEntity(area, CL_Vec2<float>(pos.x + kConsoleAreaMargin, kConsoleAreaMargin));
        SetSize2DEntity(area, size - CL_Vec2<float>(2.0f * kConsoleAreaMargin, 2.0f * kConsoleAreaMargin));
    }
    SetConsoleWidth(size.x);
}

CL_Rect<float> GetConsoleScreenRect()
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    Entity* box = FindConsoleEntity("LogRectBG");
    // Without the panel the rectangle is empty, so callers need no separate test for it.
    if (!handle || !box)
        return {};
    const float left = GetPos2DEntity(box).x;
    // The bottom is the handle's y and not the box's, so an open input between the two counts as
    // part of the console.
    return {left, 0.0f, left + GetSize2DEntity(box).x, GetPos2DEntity(handle).y};
}

void ConsoleGrabDrag(CL_Vec2<float> delta)
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    if (!handle)
        return;
    const InventoryLayout& layout = GetInventoryLayout();
    const CL_Vec2<float> pos = GetPos2DEntity(handle);
    // Setting the position raises the change signal, which lays out the rest. On a 768 high screen
    // a handle at 450 dragged down by 30 stops at 460.8.
    SetPos2DEntity(handle, CL_Vec2<float>(pos.x, std::clamp(pos.y + delta.y, layout.consoleMinY, layout.consoleMaxY)));
}

void MoveConsoleGrabBy(float dy, float durationMs)
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    if (!handle)
        return;
    const InventoryLayout& layout = GetInventoryLayout();
    const float y = std::clamp(GetPos2DEntity(handle).y + dy, layout.consoleMinY, layout.consoleMaxY);
    // A negative duration is raised to 0 first, because converting a negative float to an unsigned
    // integer is undefined.
    MoveConsoleHandleTo(handle, y, static_cast<uint32_t>(std::max(0.0f, durationMs)));
}

void RestoreConsoleGrabY()
{
    if (Entity* handle = FindConsoleEntity("ConsoleGrab"))
        MoveConsoleHandleTo(handle, GetInventoryLayout().consoleAltY, kConsoleHandleMoveMs);
}

void FadeOutConsoleGrab()
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    if (!handle)
        return;
    // The handle's one named fade: asked for again (the world select menu is refilled many times a
    // frame), the fade is replaced rather than another added.
    FadeOutEntityNamed(handle, true, kConsoleHandleFadeMs, 0, GetTiming());
    // The fade leaves the handle entity in place, so its buttons are disabled separately;
    // ShowConsoleGrab has to undo both.
    DisableAllButtonsEntity(handle, true);
}

void ShowConsoleGrab()
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    if (!handle)
        return;
    FadeInEntityNamed(handle, true, kConsoleHandleFadeMs, 0, 1.0f, GetTiming());
    EnableAllButtonsEntity(handle, true, 0, GetTiming());
}

void SetConsoleGrabTouchPadding(float y, bool keepSmall)
{
    if (IsDesktop())
        return;
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    if (!handle)
        return;
    // A closed console gets a tall touch area below its handle.
    const float below = keepSmall || y >= kConsoleMinBoxHeight ? 0.0f : 100.0f;
    SetTouchPaddingEntity(handle, CL_Rect<float>(5.0f, 10.0f, 5.0f, below));
}

void OnConsoleGrabDragUpdate(VariantList* list)
{
    if (GetScreensOverWorld().IsModalOpen())
        return;
    // Must be set before the handle moves: the layout run by that move reads it to decide whether
    // the tab row may appear.
    g_consoleDragging = true;
    GetInventoryLayout().raisedForSearch = false;
    // Item 1 of the list is the movement since the last update; without a list the handle stays
    // where it is.
    ConsoleGrabDrag(list ? list->Get(1).GetVector2() : CL_Vec2<float>(0.0f, 0.0f));
}

void OnConsoleGrabDragEnd(VariantList*)
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    Entity* box = FindConsoleEntity("LogRectBG");
    if (!GetEntityRoot() || GetScreensOverWorld().IsModalOpen() || !handle)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    g_consoleDragging = false;
    layout.consoleY = GetPos2DEntity(handle).y;
    if (App* app = GetExistingApp())
        app->GetVar("defaultLogHeight")->SetFloat(layout.consoleY);
    TabComponent* tabs = FindChatTabs();
    // A row that was half shown during the drag stays only if the console was left nearly fully
    // open.
    if (g_logBottomY < layout.consoleMaxY - MapYFrom768(10.0f) && tabs)
        tabs->HideTabs();
    // Hiding the tabs can change the room taken by their row, so the area is laid out again even
    // though the handle has not moved.
    if (box)
        LayoutConsoleLogArea(GetSize2DEntity(box).y);
    SetConsoleGrabTouchPadding(g_logBottomY, false);
}

void OnConsoleGrabTap(VariantList*)
{
    Entity* handle = FindConsoleEntity("ConsoleGrab");
    // A tap does nothing while the input is open, as closing the console would take the input up
    // with it.
    if (!GetEntityRoot() || !GetGameLogic() || !handle || GetScreensOverWorld().IsModalOpen() || FindConsoleEntity("ConsoleInputBG"))
        return;
    LogMessage("OpenLogConsole");
    const float maxY = GetInventoryLayout().consoleMaxY;
    const float y = GetPos2DEntity(handle).y;
    // With a maximum of 460.8 on a 768 high screen, a tap at 0 opens fully, at 150 closes, at 300
    // opens fully, and at 455, within 10 of the maximum, closes.
    float target = 0.0f;
    if (y <= 0.0f)
        target = maxY;
    else if (y < 0.5f * maxY)
        target = 0.0f;
    else if (y < maxY - MapYFrom768(10.0f))
        target = maxY;
    MoveConsoleHandleTo(handle, target, kConsoleHandleMoveMs);
    // Passes the target, since the handle is only starting its timed move and its present y would
    // give the padding of the old state.
    SetConsoleGrabTouchPadding(target, false);
}

/*
 * Builds the parts of the store's header and keeps their counts current. A counter is a picture
 * scaled to the header with a label "text" on it; building one also stores the label height in the
 * shared store state, which later updates read, so a counter has to be built before its count is
 * replaced. Updates find the standing counters by name and swap their labels, doing nothing while
 * the header is absent. Presses on the gem and token counters turn into a text action to the
 * server, unless a confirmation or pop-up is in the way.
 */
#include "source/store/StoreHeader.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/NumberText.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/PopUpMenu.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/MenuSheets.h"
#include "source/store/ServerTextAction.h"
#include "source/store/StoreElements.h"
#include "source/store/StoreNavigation.h"
#include "source/store/StoreState.h"


namespace {

constexpr const char* kStoreTitle = "SHOP";
constexpr int kStoreTitleFont = 1;
// Between the title's foot and the tabs, in header margins.
constexpr float kTitleGap = 0.4f;

constexpr int32_t kDungeonTokenProtocol = 999999;

struct CounterSheet {
    const char* file;
    int32_t frameWidth;
    int32_t frameHeight;
    // The label's left edge as a share of the scaled counter's width: 0.2 on a counter 300 wide
    // puts the count 60 from its left.
    float textX;
};

// Indexed by the value of StoreCurrencyKind, so the rows must keep the order of that enum.
constexpr CounterSheet kCounterSheets[] = {
    {"interface/large/gui_store_top.hxtex", 350, 64, 0.2f},
    {"interface/large/gui_store_bramtoken_top.hxtex", 203, 64, 0.4f},
    {"interface/large/gui_store_pvetoken_top.hxtex", 203, 64, 0.4f},
};

// A double holds each int32_t exactly, so the conversion loses no digits.
std::string CountText(int32_t count) { return FormatGroupedNumber(static_cast<double>(count), 0); }

Entity* AddCounterLabel(Entity* counter, const std::string& name, const CL_Vec2<float>& pos, int32_t count)
{
    return AddLabelOfLineHeight(counter, name, pos, CountText(count), GetStoreState().headerFontHeight);
}

bool IsHeaderConfirmationOpen()
{
    Entity* root = GetEntityRoot();
    // A missing root counts as open, so a press is dropped when there is nothing to look in.
    return !root || root->GetEntityByName("ConfirmMenu") || IsPopUpStanding();
}

}  // namespace

Entity* AddStoreTitle(Entity* header, float tabsTop)
{
    BaseApp* app = GetBaseApp();
    const float scale = GetDialogFontScale();
    // Measured with the same font and scale the label gets below; otherwise its foot would miss
    // the tabs. Without an app the height counts as 0.
    const float height = app ? app->GetFont(kStoreTitleFont)->MeasureText(kStoreTitle, scale).y : 0.0f;
    const float headerTop = GetPos2DEntity(header).y;
    const float m = MapXFrom1024(10.0f);
    // The label's y is relative to the header while `tabsTop` is a screen y, so the header's top
    // is taken off. With tabs at 150, a header at 20, a text 30 high and m 10, y is 150 - 4 - 30 -
    // 20 = 96: on screen the title runs from 116 to 146, 4 above the tabs.
    Entity* title = CreateTextLabelEntity(header, "title", m, tabsTop - kTitleGap * m - height - headerTop, kStoreTitle);
    SetupTextEntity(title, kStoreTitleFont, scale);
    return title;
}

CL_Vec2<float> AddStoreCurrencyInfo(StoreCurrencyKind kind, Entity* header, const CL_Vec2<float>& pos,
                                    const CL_Vec2<float>& size, const std::string& name, int32_t count)
{
    if (!header || (kind == StoreCurrencyKind::DungeonTokens && GetServerProtocolVersion() < kDungeonTokenProtocol))
        return {0.0f, 0.0f};
    const CounterSheet& sheet = kCounterSheets[static_cast<int>(kind)];
    std::string path;
    if (!LoadMenuSheetOrComplain(sheet.file, sheet.frameWidth, sheet.frameHeight, &path))
        return {0.0f, 0.0f};
    // The old counter goes only once the new picture has loaded, so a failed load leaves it
    // standing, and building again does not leave two of one name.
    header->RemoveEntityByName(name, false);
    Entity* counter = CreateMenuSheetEntity(header, name, path, pos, false);
    if (!counter)
        return {0.0f, 0.0f};
    ShowMenuSheetFrame(counter, 0, 0);
    ScaleEntityToHeight(counter, size.y);
    const CL_Vec2<float> counterSize = GetSize2DEntity(counter);
    // Must be set before the label is added, as AddCounterLabel reads it. A counter 64 high gives
    // lines of 44.8. The value is shared, so the counter built last sets it for later updates.
    GetStoreState().headerFontHeight = 0.7f * counterSize.y;
    AddCounterLabel(counter, "text", {sheet.textX * counterSize.x, 0.1f * counterSize.y}, count);
    return counterSize;
}

CL_Vec2<float> AddStoreCloseButton(Entity* header, const CL_Vec2<float>& pos, float height)
{
    const std::string path = ResolveMenuFile("interface/cross.hxtex");
    Entity* cross = header && !path.empty() ? CreateMenuSheetEntity(header, "Back", path, pos, true) : nullptr;
    if (!cross)
        return {0.0f, 0.0f};
    ClearTouchPaddingEntity(cross);
    cross->GetFunction("OnButtonSelected")->sig_function.connect(&OnStoreButtonSelected);
    ScaleEntityToHeight(cross, height);
    return GetSize2DEntity(cross);
}

void UpdateStoreHeaderCounters(int32_t gems, int32_t tokens, int32_t dungeonTokens)
{
    Entity* root = GetEntityRoot();
    Entity* gui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    Entity* container = gui ? gui->GetEntityByName("StoreContainer") : nullptr;
    if (!container || !container->GetEntityByName("StoreMenuHeader"))
        return;
    struct Counter {
        const char* name;
        int32_t count;
        bool extendedOnly;
    };
    // These names must match the ones the counters were built with; a counter that is not found is
    // skipped.
    const Counter counters[] = {{"gemInfo", gems, false}, {"tokenInfo", tokens, false},
                                {"dungeonTokenInfo", dungeonTokens, true}};
    const bool extended = GetServerProtocolVersion() >= kDungeonTokenProtocol;
    for (const Counter& counter : counters) {
        if (counter.extendedOnly && !extended)
            continue;
        Entity* info = gui->GetEntityByName(counter.name);
        Entity* label = info ? info->GetEntityByName("text") : nullptr;
        // The old label's place is handed on, so the new count appears exactly where the previous
        // one stood.
        if (label)
            SetStoreCurrencyCount(info, GetPos2DEntity(label), "text", counter.count);
    }
}

void SetStoreCurrencyCount(Entity* counter, const CL_Vec2<float>& textPos, const std::string& labelName, int32_t count)
{
    if (!counter)
        return;
    // The label is replaced, not edited, so the old one has to go first or two counts would lie
    // over each other.
    counter->RemoveEntityByName(labelName, false);
    AddCounterLabel(counter, labelName, textPos, count);
}

void OnStoreCurrencyInfoSelected(VariantList* list)
{
    if (!list || IsHeaderConfirmationOpen())
        return;
    // The pressed entity is the list's parameter 1; without one the name stays empty and nothing
    // is sent.
    Entity* pressed = list->Get(1).GetEntity();
    const std::string name = pressed ? pressed->GetName() : std::string();
    LogMessage("Clicked %s entity at %s", name.c_str(), list->Get(1).Print().c_str());
    // Any other name, "dungeonTokenInfo" included, is logged but sends nothing.
    if (name == "gemInfo" || name == "tokenInfo")
        SendServerTextAction("action|storenavigate\nitem|main\nselection|gems_rain\n");
}

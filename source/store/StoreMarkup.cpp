// The store's content and tab parsers; see StoreMarkup.h.
#include "source/store/StoreMarkup.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/store/MarkupLines.h"
#include "source/store/StoreElements.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMenu.h"
#include "source/store/StoreNavigation.h"
#include "source/store/StoreState.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

using StoreFields = MarkupFields;

// Turns the server's mark-up into the store's entities, with one parser for the page's content and
// one for its tabs, both run over the same text. For content, ReadMarkupPage yields lines of
// fields, ParseStoreLine finds the command's row and checks the field count, and RunStoreCommand
// calls the builder. A StoreParse carries the cursor, the element count and the page to scroll to
// from line to line, while back target, back focus and selection go to the shared StoreState and
// outlast the parse. Scroll limits and scrolling come last, because they depend on the elements
// that stand by then.
constexpr float kStoreWrapCap = 1200.0f;
constexpr float kStoreBoundsTopExtra = 13.0f;
constexpr int kStoreLabelMinFields = 3;

enum class StoreCommand { Item, Banner, BigBanner, ImageButton, Label, Description, BackTarget, BackFocus, SelectItem };

// The minimum counts the keyword itself: 4 for add_banner means that fields 0 to 3 exist.
struct StoreCommandRow {
    const char* keyword;
    StoreCommand command;
    size_t minFields;
    // Logged for a line with too few fields; null: skipped silently.
    const char* error;
};

// RunStoreCommand indexes the fields without a check of its own, so a row's minimum must cover the
// highest index its command reads: add_image_button reads field 5 and asks for 6. Raise the
// minimum along with any new field read there.
constexpr StoreCommandRow kStoreCommands[] = {
    {"add_button", StoreCommand::Item, 8, "Error with add_button parms"},
    {"add_banner", StoreCommand::Banner, 4, "Error with add_banner parms"},
    {"add_big_banner", StoreCommand::BigBanner, 5, "Error with add_big_banner parms"},
    {"add_image_button", StoreCommand::ImageButton, 6, "Error with add_image_button parms"},
    {"add_label", StoreCommand::Label, kStoreLabelMinFields, "Error with add_image_button parms"},
    {"set_description_text", StoreCommand::Description, 2, nullptr},
    {"set_back_target", StoreCommand::BackTarget, 2, nullptr},
    {"set_back_focus", StoreCommand::BackFocus, 2, nullptr},
    {"select_item", StoreCommand::SelectItem, 2, nullptr},
};

// What a page needs whatever it holds: its tabs and its navigation are read past the page's limits.
constexpr std::string_view kStoreKeptCommands[] = {"add_tab_button", "set_description_text", "set_back_target",
                                                   "set_back_focus", "select_item"};

// The notice of a cut page, below its content.
constexpr const char* kStorePageCutName = "StorePageCut";
// A share of the screen's height: on a screen 800 high the notice's line is 28 high.
constexpr float kStorePageCutLineShare = 0.035f;

// The running state of one content parse, made anew each time so that both counts start at zero.
// The scroll target starts as the store's current page, and a select_item line replaces it.
struct StoreParse {
    Entity* scrollChild = nullptr;
    StoreLayout layout;
    Entity* pageToScroll = nullptr;
    int elements = 0;
    // The elements refused past kStoreMaxElements.
    size_t refused = 0;
};

// The store's numbers, by the row of each in kStoreNumbers.
enum StoreNumberRow : size_t {
    // The order here must match the rows of kStoreNumbers, because an enumerator is used directly
    // as the index. kStoreNumberRows stays last, as it stands for the count.
    kItemFrameX, kItemFrameY, kItemGemCost, kItemVideoCost, kItemOverlayX, kItemOverlayY, kItemPopUpX, kItemPopUpY,
    kItemUnlocked, kItemDisabledX, kItemDisabledY, kItemPveCost, kItemVoucherCost, kBannerFrameX, kBannerFrameY,
    kBigBannerFrameX, kBigBannerFrameY, kTabFrameX, kTabFrameY, kTabSelected, kTabOverlayFrame, kStoreNumberRows,
};

// The numbers in a row are the field's index and the field count from which the parsers read it.
// Row 3, kItemVideoCost, is field 8 of add_button, read from 10 fields on; a threshold changed
// here has to change in ReadStoreItemFields as well.
constexpr MarkupNumber kStoreNumbers[] = {
    {"add_button", 5, 8},       {"add_button", 6, 8},       {"add_button", 7, 8},       {"add_button", 8, 10},
    {"add_button", 11, 17},     {"add_button", 12, 17},     {"add_button", 14, 17},     {"add_button", 15, 17},
    {"add_button", 17, 23},     {"add_button", 19, 23},     {"add_button", 20, 23},     {"add_button", 23, 24},
    {"add_button", 24, 25},     {"add_banner", 2, 4},       {"add_banner", 3, 4},       {"add_big_banner", 2, 5},
    {"add_big_banner", 3, 5},   {"add_tab_button", 5, 8},   {"add_tab_button", 6, 8},   {"add_tab_button", 7, 8},
    {"add_tab_button", 8, 10},
};

// Catches a row added on one side only; two rows swapped would still pass.
static_assert(std::size(kStoreNumbers) == kStoreNumberRows);

int32_t StoreNumber(const StoreFields& fields, StoreNumberRow row) { return ReadMarkupNumber(kStoreNumbers[row], fields); }

// A line the store never acts on shows nothing, so leaving it out leaves out no entry.
bool IsStoreCommand(std::string_view command)
{
    return std::any_of(std::begin(kStoreCommands), std::end(kStoreCommands),
                       [&](const StoreCommandRow& row) { return command == row.keyword; });
}

// Counts an element against the page's limit; false, logged once, past it.
bool RoomForElement(StoreParse& parse)
{
    // The slot is taken before the builder runs, so an element whose image fails to load still
    // counts. The 500th element gets the last one.
    if (parse.elements < kStoreMaxElements) {
        ++parse.elements;
        return true;
    }
    // Tested before the count goes up, which is what limits the message to the first refusal.
    if (parse.refused == 0)
        LogMessage("The store page has more than %d elements; the rest are left out", kStoreMaxElements);
    ++parse.refused;
    return false;
}

// Expects a line whose field count ParseStoreLine has already checked against the row.
void RunStoreCommand(const StoreCommandRow& row, const StoreFields& fields, StoreParse& parse)
{
    StoreLayout& layout = parse.layout;
    StoreState& state = GetStoreState();
    switch (row.command) {
    case StoreCommand::Item: {
        StoreItemFields item;
        // The room is asked for second, so a line that cannot be read uses up no slot.
        if (ReadStoreItemFields(fields, &item) && RoomForElement(parse))
            AddStoreItemButton(parse.scrollChild, layout, item);
        // Cleared even when the item was refused or failed to build; the banners do the same,
        // while image buttons and labels leave the flag alone.
        layout.firstElement = false;
        break;
    }
    case StoreCommand::Banner:
        if (RoomForElement(parse))
            AddStoreBanner(parse.scrollChild, layout, fields[1], StoreNumber(fields, kBannerFrameX),
                           StoreNumber(fields, kBannerFrameY));
        layout.firstElement = false;
        break;
    case StoreCommand::BigBanner:
        if (RoomForElement(parse))
            AddStoreBigBanner(parse.scrollChild, layout, fields[1], StoreNumber(fields, kBigBannerFrameX),
                              StoreNumber(fields, kBigBannerFrameY), fields[4]);
        layout.firstElement = false;
        break;
    case StoreCommand::ImageButton:
        if (RoomForElement(parse))
            AddStoreImageButton(parse.scrollChild, layout, fields[1], fields[2], fields[4], fields[5]);
        break;
    case StoreCommand::Label:
        if (RoomForElement(parse))
            AddStoreLabel(parse.scrollChild, fields[1], fields[2]);
        break;
    case StoreCommand::Description: SetStoreDescriptionText(parse.scrollChild, fields[1]); break;
    case StoreCommand::BackTarget: state.backTarget = fields[1]; break;
    // The stored focus is a menu's name: a line with main gives main_menu.
    case StoreCommand::BackFocus: state.backFocus = fields[1] + "_menu"; break;
    case StoreCommand::SelectItem:
        // The name is kept even if no such element exists. The lookup sees what has been built so
        // far, so a select_item line has to follow the line of its element; otherwise the target
        // becomes null and the page does not scroll to anything.
        state.selection = fields[1];
        // Elements lie right under the scroll child: a select line looks at them only, not the whole page.
        parse.pageToScroll = parse.scrollChild ? parse.scrollChild->GetChildByName(fields[1]) : nullptr;
        if (parse.pageToScroll)
            StoreMenuSelectButton(parse.pageToScroll);
        break;
    }
}

// The first row with the line's keyword settles it, whether the line is run or dropped for too few
// fields. Blank lines and unknown commands pass without a log line.
void ParseStoreLine(const StoreFields& fields, StoreParse& parse)
{
    if (fields.empty())
        return;
    for (const StoreCommandRow& row : kStoreCommands) {
        if (fields[0] != row.keyword)
            continue;
        if (fields.size() < row.minFields) {
            if (row.error)
                LogMessage("%s", row.error);
            return;
        }
        RunStoreCommand(row, fields, parse);
        return;
    }
}

// Recomputes the limits of the scroll area holding `content` from its content, with room to spare
// at the bottom.
void ResizeStoreScrollBounds(Entity* menu, Entity* content)
{
    VariantList list = VariantListFromOne(VariantFromEntity(menu));
    // The limits are recomputed first and extended afterwards; the other way round the
    // recomputation would discard the extra.
    ResizeScrollBounds(&list);
    Entity* scroll = content ? content->GetParent() : nullptr;
    if (EntityComponent* logic = scroll ? scroll->GetComponentByName("Scroll") : nullptr) {
        Variant* bounds = logic->GetVar("boundsRect");
        CL_Rect<float> rect = bounds->GetRect();
        // Lowering the top limit lets the content travel further up: a top of -400 becomes -413.
        rect.top -= kStoreBoundsTopExtra;
        bounds->SetRect(rect);
    }
}

// Tells the player, below the page's content, that `leftOut` of its lines or elements are not shown:
// a line of text in a box twice its height, so that scrolled to the end it shows whole.
void AddStorePageCutNotice(Entity* scrollChild, size_t leftOut, float width)
{
    // Measured before the notice is added, so its bottom is that of the page's own elements.
    const CL_Rect<float> content = MeasureEntityAndChildren(scrollChild, nullptr, true);
    const float lineHeight = kStorePageCutLineShare * GetScreenHeightF();
    Entity* notice = scrollChild->AddEntity(new Entity(kStorePageCutName));
    if (!notice)
        return;
    SetPos2DEntity(notice, {10.0f, content.bottom + 10.0f});
    SetSize2DEntity(notice, {width, 2.0f * lineHeight});
    const std::string text = "`4This page is too long to show whole: " + std::to_string(leftOut) +
                             (leftOut == 1 ? " entry is" : " entries are") + " left out.``";
    Entity* label = AddLabelOfLineHeight(notice, "text", {0.0f, 0.0f}, text, lineHeight);
    // Shrinks a line too wide for the page; a shorter one keeps its size, since scaling it to the
    // width would enlarge it.
    if (label && GetSize2DEntity(label).x > width)
        ScaleEntityToWidth(label, width);
}

}  // namespace

std::span<const MarkupNumber> GetStoreMarkupNumbers() { return kStoreNumbers; }

// Reads the line in nested groups, each guarded by the count that covers its last field. With 12
// fields the first two groups are read and fields 10 and 11 are ignored. Groups that are missing
// leave the item untouched, so it has to come in freshly constructed to show the defaults.
bool ReadStoreItemFields(const StoreFields& fields, StoreItemFields* item)
{
    const size_t count = fields.size();
    if (count < 8)
        return false;
    item->name = fields[1];
    item->displayName = fields[2];
    item->imageFile = fields[3];
    item->description = fields[4];
    item->frameX = StoreNumber(fields, kItemFrameX);
    item->frameY = StoreNumber(fields, kItemFrameY);
    item->gemCost = StoreNumber(fields, kItemGemCost);
    // With 9 fields field 8 is there but field 9 is not, so the pair is left out as a whole.
    if (count >= 10) {
        item->vCost = StoreNumber(fields, kItemVideoCost);
        item->textOverlay = fields[9];
    }
    if (count >= 17) {
        item->textureOverlayFile = fields[10];
        item->textureOverlayX = StoreNumber(fields, kItemOverlayX);
        item->textureOverlayY = StoreNumber(fields, kItemOverlayY);
        item->popupImagePath = fields[13];
        item->popupImageX = StoreNumber(fields, kItemPopUpX);
        item->popupImageY = StoreNumber(fields, kItemPopUpY);
        item->descriptionIAP = fields[16];
    }
    if (count >= 23) {
        item->unlocked = StoreNumber(fields, kItemUnlocked);
        item->disabledOverlayFile = fields[18];
        item->disabledOverlayX = StoreNumber(fields, kItemDisabledX);
        item->disabledOverlayY = StoreNumber(fields, kItemDisabledY);
        item->disabledText = fields[21];
        item->disabledTime = fields[22];
    }
    if (count >= 24)
        item->pveCost = StoreNumber(fields, kItemPveCost);
    if (count >= 25)
        item->voucherCost = StoreNumber(fields, kItemVoucherCost);
    return true;
}

// Replaces the content of the scroll area with the page in the mark-up. The steps after the lines
// depend on their order: the notice, then the scroll limits that have to include it, then the
// scroll position within those limits.
CL_Vec2<float> StoreMenuParseMarkup(Entity* menu, const std::string& markup, bool resetScroll)
{
    if (!menu)
        return {0.0f, 0.0f};
    const bool tabbed = UseNewStoreButtons();
    const CL_Vec2<float> menuSize = GetSize2DEntity(menu);
    float width = menuSize.x - (tabbed ? 50.0f : 60.0f);
    // Keeps rows from growing without end on wide screens: on a screen of 1600 with a tabbed menu
    // 1408 wide, 1358 is cut to 1200.
    if (GetScreenWidth() > 1200 && width > kStoreWrapCap)
        width = kStoreWrapCap;
    StoreParse parse;
    parse.layout.wrapArea = {width, menuSize.y};
    parse.scrollChild = menu->GetEntityByName("scroll_child");
    // The old elements go before the new lines are run, so that names in the new page are not
    // looked up among them.
    if (parse.scrollChild)
        parse.scrollChild->RemoveAllEntities();
    parse.pageToScroll = GetStoreMenuPage();
    const MarkupPage page = ReadMarkupPage(markup, kStoreKeptCommands, &IsStoreCommand);
    // Run even without a scroll area: the builders then add nothing, but back target, back focus
    // and selection are still taken over.
    for (const StoreFields& fields : page.lines)
        ParseStoreLine(fields, parse);
    if (!parse.scrollChild)
        return parse.layout.wrapArea;

    // Adds the lines the reader left out to the elements refused here: 3 and 2 make a notice of 5
    // entries.
    if (const size_t leftOut = page.refusedRead + parse.refused; leftOut > 0)
        AddStorePageCutNotice(parse.scrollChild, leftOut, 0.97f * width);
    parse.scrollChild->GetVar("embed_data")->SetString("");
    ResizeStoreScrollBounds(menu, parse.scrollChild);
    Entity* scroll = parse.scrollChild->GetParent();
    // The classic layout keeps its scroll position whatever the caller asks for.
    if (tabbed && resetScroll)
        SetScrollProgressEntity(scroll, {0.0f, 0.0f});
    if (parse.pageToScroll && scroll) {
        // Passes the target's y and how far the content is scrolled now, both cut to whole
        // numbers. A scroll child at y -120.7 gives 120.
        VariantList target = VariantListFromTwo(
            VariantFromVector2({0.0f, std::trunc(GetPos2DEntity(parse.pageToScroll).y)}),
            VariantFromVector2({0.0f, -std::trunc(GetPos2DEntity(parse.scrollChild).y)}));
        if (EntityComponent* logic = scroll->GetComponentByName("Scroll"))
            logic->GetFunction("OnFakeScrollToEntity")->Call(&target);
    }
    return parse.layout.wrapArea;
}

// Rebuilds the bar from the tab lines alone; the content commands in the same mark-up are passed
// over.
void StoreMenuParseTabs(Entity* tabBar, const std::string& markup)
{
    if (!tabBar)
        return;
    StoreLayout layout;
    layout.cursor = {5.0f, 5.0f};
    const CL_Vec2<float> barSize = GetSize2DEntity(tabBar);
    // Tabs get 100 less than the bar's width for their row.
    layout.wrapArea = {barSize.x - 100.0f, barSize.y};
    tabBar->RemoveAllEntities();
    int tabs = 0;
    for (const StoreFields& fields : ReadMarkupPage(markup, kStoreKeptCommands).lines) {
        if (fields.empty() || fields[0] != "add_tab_button")
            continue;
        if (fields.size() < 8) {
            LogMessage("Error with add_button parms");
            continue;
        }
        // Counts tabs whose line is complete. The 500th is still built; the next one ends the
        // loop, as nothing after it could be shown.
        if (++tabs > kStoreMaxElements)
            break;
        // The overlay needs fields 8 and 9 together, so a line of 8 or 9 fields gets frame 0 and
        // an empty name.
        const bool withOverlay = fields.size() >= 10;
        AddStoreTabButton(tabBar, layout, fields[1], fields[2], fields[3], fields[4], StoreNumber(fields, kTabFrameX),
                          StoreNumber(fields, kTabFrameY), StoreNumber(fields, kTabSelected),
                          withOverlay ? StoreNumber(fields, kTabOverlayFrame) : 0,
                          withOverlay ? fields[9] : std::string());
    }
    tabBar->GetVar("embed_data")->SetString("");
    // The limits are recomputed through the bar's parent, and only if a scroll area stands
    // somewhere under it.
    if (Entity* container = tabBar->GetParent()) {
        VariantList list = VariantListFromOne(VariantFromEntity(container));
        if (container->GetEntityByName("scroll"))
            ResizeScrollBounds(&list);
    }
}

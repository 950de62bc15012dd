// The community hub's content and tab parsers and the builders of their elements; see
// CommunityHubMarkup.h.
#include "source/store/CommunityHubMarkup.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/platform/FileActions.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/FileSystem.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/ConsoleLog.h"
#include "source/store/CommunityHubButtons.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/CommunityImageDownloads.h"
#include "source/store/MarkupLines.h"
#include "source/store/MenuSheets.h"
#include "source/store/StoreElements.h"

#include <algorithm>

namespace {

constexpr int32_t kHubSheetFrameWidth = 256;
constexpr int32_t kHubSheetFrameHeight = 128;
constexpr int32_t kHubTabFrameWidth = 115;
constexpr int32_t kHubTabFrameHeight = 80;
// Applied by CappedWrapWidth once the screen is wider than 1200 pixels.
constexpr float kHubWrapCap = 1200.0f;
constexpr float kHubBoundsTopExtra = 13.0f;
constexpr uint32_t kHubButtonColor = 0xCCB887FF;
constexpr uint32_t kHubButtonShadow = 0x00000096;
constexpr int32_t kHubTabKind = 14;
// Has two roles in AddOpenWorldButtons: the fallback when a world's picture cannot be loaded, and
// the name that marks a world as having no picture of its own.
constexpr const char* kDefaultWorldImage = "interface/large/social_buttons01.hxtex";
constexpr const char* kHubCashIcon = "interface/cash_icon_overlay.hxtex";
constexpr const char* kHubTokenIcon = "interface/token_icon_overlay.hxtex";

enum class HubCommand { Bramtorial, WorldOfTheDay, FeaturedWorld, Welcome, Description, BackTarget, Influencer, Select };

// One markup command. `minFields` counts the keyword itself; a null `error` means a line that is
// too short is dropped without a log entry.
struct HubCommandRow {
    const char* keyword;
    HubCommand command;
    size_t minFields;
    const char* error;
};

// ParseHubLine checks `minFields` before RunHubCommand indexes the fields, so a command that
// starts reading a higher field needs a higher minimum. The world-of-the-day line reads fields[7]
// and therefore needs 8.
constexpr HubCommandRow kHubCommands[] = {
    {"add_commnty_bramtorial_bttn", HubCommand::Bramtorial, 8, "Error with add_commnty_bramtorial_bttn parms"},
    {"add_cmmnty_wotd_bttn", HubCommand::WorldOfTheDay, 8, "Error with add_cmmnty_wotd_bttn parms"},
    {"add_cmmnty_ft_wrld_bttn", HubCommand::FeaturedWorld, 6, "Error with add_cmmnty_ft_wrld_bttn parms"},
    {"add_welcome_image", HubCommand::Welcome, 8, "Error with add_welcome_image parms"},
    {"set_description_text", HubCommand::Description, 2, nullptr},
    {"set_back_target", HubCommand::BackTarget, 2, nullptr},
    {"add_cmmnty_inflncr_bttn", HubCommand::Influencer, 8, "Error with add_cmmnty_inflncr_bttn parms"},
    {"select_item", HubCommand::Select, 2, nullptr},
};

// The hub's numbers: the cell of every image line's picture in its sheet, and a tab's selection and
// overlay cell.
constexpr MarkupNumber kHubNumbers[] = {
    {"add_commnty_bramtorial_bttn", 5, 8}, {"add_commnty_bramtorial_bttn", 6, 8}, {"add_cmmnty_wotd_bttn", 5, 8},
    {"add_cmmnty_wotd_bttn", 6, 8},        {"add_welcome_image", 5, 8},           {"add_welcome_image", 6, 8},
    {"add_cmmnty_inflncr_bttn", 5, 8},     {"add_cmmnty_inflncr_bttn", 6, 8},     {"add_tab_button", 5, 8},
    {"add_tab_button", 6, 8},              {"add_tab_button", 7, 8},              {"add_tab_button", 8, 10},
};

// The row of `field` of the command of `fields`.
int32_t HubNumber(const MarkupFields& fields, size_t field)
{
    // Both the keyword and the field index must match a row; a field without a row reads as 0.
    for (const MarkupNumber& row : kHubNumbers) {
        if (row.field == field && fields[0] == row.command)
            return ReadMarkupNumber(row, fields);
    }
    return 0;
}

// Reads up to fields[6], so the line needs at least 7 fields; the callers have already required 8.
HubImageFields ImageFields(const MarkupFields& fields)
{
    return {fields[1], fields[2], fields[3], fields[4], HubNumber(fields, 5), HubNumber(fields, 6)};
}

// The row width every image builder uses: capped on wide screens, for the rest of the parse.
float CappedWrapWidth(HubLayout& layout)
{
    // The cap is written back into the layout, so Advance wraps at the same width the images were
    // sized for. A wrap width of 1440 on a 1600-pixel screen becomes 1200, and half-row buttons
    // are then (1200 - 5) / 2 = 597.5 wide. Builders must call this before Advance.
    if (GetScreenWidth() > 1200)
        layout.wrapArea.x = std::min(layout.wrapArea.x, kHubWrapCap);
    return layout.wrapArea.x;
}

// Moves the cursor past an element with a gap of 5, or to the next row when it passes the wrap
// width. At a width of 1200, a 597.5-wide button at x 5 moves the cursor to 607.5; a second moves
// it to 1210, which wraps to x 5. The row height is that of the element that caused the wrap.
void Advance(HubLayout& layout, Entity* element)
{
    const CL_Vec2<float> size = GetSize2DEntity(element);
    layout.cursor.x += size.x + 5.0f;
    if (layout.cursor.x > layout.wrapArea.x) {
        layout.cursor.x = 5.0f;
        layout.cursor.y += size.y + 5.0f;
    }
}

void PreloadIcon(const char* file) { LoadMenuSheet(ResolveMenuFile(file), 0, 0); }

// The file of the world's own picture in the cache; empty (with a log line) for a world name that
// is no bare name.
std::string CachedWorldPicture(const std::string& world)
{
    // The name becomes part of a path whose file AddOpenWorldButtons may delete, so one with a
    // slash or backslash, which could lead to another folder, is refused. A missing app takes the
    // same way out.
    App* app = GetExistingApp();
    if (!app || world.empty() || world.find_first_of("/\\") != std::string::npos) {
        LogMessage("Refusing the world picture name \"%.60s\": it is no bare name", world.c_str());
        return {};
    }
    return app->GetCacheFilePath("social/wotd/" + world + ".hxtex");
}

void FitLabelFont(Entity* label, const std::string& text, float lineHeight, float width)
{
    uint32_t fontId = 0;
    float scale = 1.0f;
    // Height sets the scale first and width can only lower it: if the height allows 0.6 but the
    // text fits the width at 0.45, the label uses 0.45.
    FitFontToPixelHeight(&fontId, &scale, lineHeight);
    scale = std::min(scale, FitFontScaleToWidth(fontId, text, width));
    SetupTextEntity(label, fontId, scale);
}

// The state of one markup parse, passed from line to line. `layout` carries the cursor and wrap
// width between builders, and `elements` counts the element commands accepted so far.
struct HubParse {
    Entity* menu = nullptr;
    Entity* content = nullptr;
    HubLayout layout;
    int elements = 0;
};

bool RoomForHubElement(HubParse& parse)
{
    if (parse.elements >= kHubMaxElements) {
        // The increment moves the counter past the limit after the first refused element, so the
        // message is logged once per parse and later refusals are silent.
        if (parse.elements++ == kHubMaxElements)
            LogMessage("The hub page has more than %d elements; the rest are left out", kHubMaxElements);
        return false;
    }
    // Counted before the builder runs, so an element whose picture then fails to load still uses
    // up a place.
    ++parse.elements;
    return true;
}

// Runs a command whose field count is already checked. Commands that create an element ask
// RoomForHubElement first; those that only set text or hub state do not count against the limit.
void RunHubCommand(const HubCommandRow& row, const MarkupFields& fields, HubParse& parse)
{
    CommunityHubState& state = GetCommunityHubState();
    switch (row.command) {
    case HubCommand::Bramtorial:
        if (RoomForHubElement(parse))
            AddCommunityImageButton(parse.content, parse.layout, ImageFields(fields), &OnCommunityBramtorialSelected);
        break;
    case HubCommand::Influencer:
        if (RoomForHubElement(parse))
            AddCommunityImageButton(parse.content, parse.layout, ImageFields(fields), &OnCommunityInfluencerSelected);
        break;
    case HubCommand::WorldOfTheDay:
        if (RoomForHubElement(parse))
            AddOpenWorldButtons(parse.content, parse.layout, ImageFields(fields), fields[7]);
        break;
    case HubCommand::FeaturedWorld:
        if (RoomForHubElement(parse))
            AddCommunityTextButton(parse.content, &parse.layout.cursor, fields[1], "`$" + fields[2] + "``", fields[4],
                                   fields[5], &OnCommunityFeaturedWorldButton);
        break;
    case HubCommand::Welcome:
        if (RoomForHubElement(parse))
            AddCommunityWelcomeImage(parse.content, parse.layout, ImageFields(fields));
        break;
    case HubCommand::Description: SetCommunityHubDescriptionText(parse.content, fields[1]); break;
    case HubCommand::BackTarget: state.backTarget = fields[1]; break;
    // CommunityHubParseTabs compares tab names with this value, so a select_item line affects the
    // tab highlight only when the page is parsed before the tabs.
    case HubCommand::Select: state.currentPage = fields[1]; break;
    }
}

void ParseHubLine(const MarkupFields& fields, HubParse& parse)
{
    if (fields.empty())
        return;
    // The first row with the keyword decides the line; an unknown keyword matches none and is
    // ignored without a log entry.
    for (const HubCommandRow& row : kHubCommands) {
        if (fields[0] != row.keyword)
            continue;
        if (fields.size() < row.minFields) {
            if (row.error)
                LogMessage("%s", row.error);
            return;
        }
        RunHubCommand(row, fields, parse);
        return;
    }
}

// Looks at direct children only and returns the first match, or null.
Entity* FindChildNamed(Entity* parent, const char* name)
{
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == name)
            return child;
    }
    return nullptr;
}

}  // namespace

float FitFontScaleToWidth(uint32_t fontId, const std::string& text, float width)
{
    BaseApp* app = GetBaseApp();
    const float measured = app && fontId < BaseApp::kFontCount ? app->GetFont(static_cast<int>(fontId))->MeasureText(text, 1.0f).x
                                                               : 0.0f;
    // Text that measures 200 at scale 1 gets 0.45 for a width of 90. The result can exceed 1 for
    // short text, so callers that must not enlarge have to cap it. Without an app, with an unknown
    // font or with text of no width it is 1, which also avoids a division by zero.
    return measured > 0.0f ? width / measured : 1.0f;
}

void CommunityHubParseMarkup(Entity* menu, const std::string& markup)
{
    Entity* content = menu ? menu->GetEntityByName("scroll_child") : nullptr;
    if (!content)
        return;
    content->RemoveAllEntities();
    // The old target must not survive into a page that sets none. currentPage is kept, since it is
    // the player's selection.
    GetCommunityHubState().backTarget.clear();
    HubParse parse;
    parse.menu = menu;
    parse.content = content;
    const CL_Vec2<float> size = GetSize2DEntity(menu);
    // Rows are 60 narrower than the menu: a menu 800 wide wraps at 740.
    parse.layout.wrapArea = {size.x - 60.0f, size.y};
    for (const MarkupFields& fields : SplitMarkupLines(markup))
        ParseHubLine(fields, parse);
    // The bounds are recomputed only after all lines have added their elements.
    VariantList list = VariantListFromOne(VariantFromEntity(menu));
    ResizeScrollBounds(&list);
    // The extra room is taken from the bounds just computed, so it has to follow
    // ResizeScrollBounds: a top of 0 becomes -13.
    if (EntityComponent* logic = content->GetParent() ? content->GetParent()->GetComponentByName("Scroll") : nullptr) {
        Variant* bounds = logic->GetVar("boundsRect");
        CL_Rect<float> rect = bounds->GetRect();
        rect.top -= kHubBoundsTopExtra;
        bounds->SetRect(rect);
    }
}

void CommunityHubParseTabs(Entity* tabBar, const std::string& markup)
{
    if (!tabBar)
        return;
    Entity* target = tabBar->GetEntityByName("scroll_child");
    // A tab bar without a scrolling child takes the tabs directly.
    target = target ? target : tabBar;
    target->RemoveAllEntities();
    CL_Vec2<float> cursor{5.0f, 5.0f};
    Entity* selected = nullptr;
    int tabs = 0;
    for (const MarkupFields& fields : SplitMarkupLines(markup)) {
        if (fields.empty() || fields[0] != "add_tab_button")
            continue;
        if (fields.size() < 8) {
            LogMessage("add_tab_button needs at least 8 segments");
            continue;
        }
        // Only well-formed tab lines count, and the first one past the limit ends the parse.
        if (++tabs > kHubMaxElements)
            break;
        // The second price and the overlay text are used together or not at all: a line with 8 or
        // 9 fields gets 0 and an empty text.
        const bool withOverlay = fields.size() >= 10;
        Entity* tab = AddCommunityTabButton(target, &cursor, ImageFields(fields), HubNumber(fields, 7),
                                            withOverlay ? HubNumber(fields, 8) : 0,
                                            withOverlay ? fields[9] : std::string());
        // If several tabs bear the current page's name, the last one is selected.
        if (tab && fields[1] == GetCommunityHubState().currentPage)
            selected = tab;
    }
    if (Entity* container = target->GetParent(); container && container->GetEntityByName("scroll")) {
        VariantList list = VariantListFromOne(VariantFromEntity(container));
        ResizeScrollBounds(&list);
    }
    // Selecting waits until the loop and the bounds are done, because it adds a highlight entity
    // beside the tabs, which would otherwise be present when the bounds are computed.
    if (selected)
        SelectCommunityTab(selected);
}

Entity* AddCommunityTextButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                               const std::string& label, const std::string& url, const std::string& urlPrompt,
                               void (*handler)(VariantList*))
{
    if (!parent || !cursor)
        return nullptr;
    // The cursor moves down only: 5 before the button and the background's height after it. The
    // indent of 20 applies to this button and is not kept in the cursor.
    cursor->y += 5.0f;
    const float scale = GetDialogFontScale();
    std::string shown = label;
    StringReplaceAll("<CR>", "\n", &shown);
    // The \"_button_\" prefix is required, because OnCommunityLinkButton ignores entities without
    // it.
    Entity* button = CreateTextButtonEntity(parent, "_button_" + name, cursor->x + 20.0f, cursor->y, shown);
    if (!button)
        return nullptr;
    SetupTextEntity(button, 1, scale);
    button->GetFunction("OnButtonSelected")->sig_function.connect(handler);
    Entity* background = AddBGRectBehindEntity(button, kHubButtonColor, kHubButtonColor, 10.0f, true, scale, 1);
    // A button without its background is not kept, so callers get either the complete element or
    // null.
    if (!background) {
        button->TagForDeletion();
        return nullptr;
    }
    cursor->y += GetSize2DEntity(background).y;
    SetTextShadowColorEntity(button, kHubButtonShadow);
    // Without an address a click on the button is treated as a dialog answer by
    // OnCommunityLinkButton.
    if (!url.empty())
        button->GetVar("url")->SetString(url);
    if (!urlPrompt.empty())
        button->GetVar("urlPrompt")->SetString(urlPrompt);
    return button;
}

// Builds a world button, using the named picture if it loads and the default picture otherwise. In
// the second case a button named \"OPENWORLD\" also asks for a download of the missing picture.
// Returns null when neither picture can be loaded or an entity cannot be created.
Entity* AddOpenWorldButtons(Entity* parent, HubLayout& layout, const HubImageFields& fields, const std::string& target)
{
    if (!parent)
        return nullptr;
    const bool isDefault = fields.imageFile == kDefaultWorldImage;
    std::string path = ResolveMenuFile(fields.imageFile);
    bool rejected = false;
    SurfaceAnim* sheet = nullptr;
    // An existing file of zero bytes is not read and not requested again; the button simply shows
    // the default picture.
    if (!path.empty() && FileExists(path) && GetFileSize(path) == 0) {
        LogError("AddOpenWorldButtons() , the file is not valid , don't read it.");
        rejected = true;
    } else {
        sheet = LoadMenuSheet(path, kHubSheetFrameWidth, kHubSheetFrameHeight);
    }
    // When the markup names the default picture, a cached picture of that world is out of date and
    // is removed.
    if (isDefault) {
        const std::string cached = CachedWorldPicture(target);
        if (!cached.empty() && FileExists(cached))
            RemoveFile(cached, false);
    }
    // Has to be worked out before the fallback, which fills `sheet` and would hide that the named
    // picture was missing.
    const bool wantDownload = !sheet && !rejected;
    if (!sheet) {
        path = ResolveMenuFile(kDefaultWorldImage);
        sheet = LoadMenuSheet(path, kHubSheetFrameWidth, kHubSheetFrameHeight);
        if (!sheet) {
            ConsoleLogPrintf("Error loading %s", path.empty() ? kDefaultWorldImage : path.c_str());
            return nullptr;
        }
    }
    Entity* button = CreateMenuSheetEntity(parent, "_button_" + fields.name, path, layout.cursor, true);
    if (!button)
        return nullptr;
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnCommunityWorldOfTheDayButton);
    ShowMenuSheetFrame(button, fields.frameX, fields.frameY);
    const float width = (CappedWrapWidth(layout) - 5.0f) / 2.0f;
    button->GetVar("description")->SetString(fields.description);
    if (fields.name != "OPENWORLD") {
        button->GetVar("URL")->SetString(target);
    } else {
        // OnCommunityLinkButton recognises this word in `url` and joins the world named in
        // `urlPrompt`.
        button->GetVar("url")->SetString("OPENWORLD");
        button->GetVar("urlPrompt")->SetString(target);
        if (wantDownload) {
            RequestCommunityImageDownload({fields.imageFile, "CommunityHubMenu", "_button_" + target, false});
            // The button takes the name given in the download request, which tells several waiting
            // world buttons apart. It keeps the prefix the click handler needs.
            button->SetName("_button_" + target);
        }
    }
    button->GetVar("displayName")->SetString(fields.displayName);
    // Scaling comes before Advance, which reads the entity's size to move the cursor.
    ScaleEntityToWidth(button, width);
    Advance(layout, button);
    if (fields.displayName.empty())
        return button;
    const CL_Vec2<float> size = GetSize2DEntity(button);
    // The cursor has already moved past the button, so the label's place is worked back from it.
    // With a width of 597.5, the left button leaves the cursor at 607.5 and gives 607.5 - 298.75 -
    // 5 = 303.75. The right one wraps the cursor to 5, the result is negative, and the second
    // formula gives 298.75 + 5 = 303.75 as well. This relies on two buttons to a row.
    float x = layout.cursor.x - size.x / 2.0f - 5.0f;
    if (x < 0.0f)
        x = size.x / 2.0f + layout.cursor.x;
    Entity* label = CreateTextLabelEntity(button, "text", x, 0.85f * size.y, fields.displayName);
    if (!label) {
        button->TagForDeletion();
        return nullptr;
    }
    SetAlignmentEntity(label, 1);
    // The text may take 15% of the button's height and 90% of its width: on a button of 600 by 300
    // that is a line height of 45 and a width of 540.
    FitLabelFont(label, fields.displayName, 0.15f * size.y, 0.9f * size.x);
    return button;
}

Entity* AddCommunityImageButton(Entity* parent, HubLayout& layout, const HubImageFields& fields,
                                void (*handler)(VariantList*))
{
    std::string path;
    if (!parent || !LoadMenuSheetOrComplain(fields.imageFile, kHubSheetFrameWidth, kHubSheetFrameHeight, &path))
        return nullptr;
    // The tile keeps its plain name without the \"_button_\" prefix, because the selection
    // handlers store that name as the current page.
    Entity* button = CreateMenuSheetEntity(parent, fields.name, path, layout.cursor, true);
    if (!button)
        return nullptr;
    button->GetFunction("OnButtonSelected")->sig_function.connect(handler);
    ShowMenuSheetFrame(button, fields.frameX, fields.frameY);
    // Half a row less the gap, so two tiles fit side by side before Advance wraps.
    const float width = (CappedWrapWidth(layout) - 5.0f) / 2.0f;
    button->GetVar("description")->SetString(fields.description);
    button->GetVar("URL")->SetString(fields.name);
    button->GetVar("displayName")->SetString(fields.displayName);
    ScaleEntityToWidth(button, width);
    Advance(layout, button);
    PreloadIcon(kHubCashIcon);
    return button;
}

Entity* AddCommunityWelcomeImage(Entity* parent, HubLayout& layout, const HubImageFields& fields)
{
    std::string path;
    SurfaceAnim* sheet = parent ? LoadMenuSheetOrComplain(fields.imageFile, 0, 0, &path) : nullptr;
    if (!sheet)
        return nullptr;
    // The sheet was loaded without a cell size, so the whole picture is set up as a single frame.
    sheet->SetupAnim(1, 1);
    sheet->SetSmoothing(true);
    Entity* image = CreateMenuSheetEntity(parent, fields.name, path, layout.cursor, false);
    if (!image)
        return nullptr;
    ShowMenuSheetFrame(image, fields.frameX, fields.frameY);
    // The image takes a full row: at a wrap width of 1200 it is 1195 wide, and from x 5 Advance
    // reaches 1205 and wraps, so the next element starts below it.
    const float width = CappedWrapWidth(layout) - 5.0f;
    image->GetVar("description")->SetString(fields.description);
    image->GetVar("displayName")->SetString(fields.displayName);
    CL_Vec2<float> size{width, GetSize2DEntity(image).y};
    SetScaleBySizeEntity(image, &size, true, true);
    Advance(layout, image);
    return image;
}

// Builds one tab and moves the cursor right by its width, with no gap and no wrapping, so the tabs
// form a single row. A tab whose picture or entity fails returns null and leaves the cursor where
// it was.
Entity* AddCommunityTabButton(Entity* parent, CL_Vec2<float>* cursor, const HubImageFields& fields, int32_t gemCost,
                              int32_t vCost, const std::string& textOverlay)
{
    std::string path;
    if (!parent || !LoadMenuSheetOrComplain(fields.imageFile, kHubTabFrameWidth, kHubTabFrameHeight, &path))
        return nullptr;
    Entity* tab = CreateMenuSheetEntity(parent, fields.name, path, *cursor, true);
    if (!tab)
        return nullptr;
    tab->SetKindTag(kHubTabKind);
    tab->GetFunction("OnButtonSelected")->sig_function.connect(&OnCommunityTabButton);
    ShowMenuSheetFrame(tab, fields.frameX, fields.frameY);
    tab->GetVar("description")->SetString(fields.description);
    tab->GetVar("gemCost")->SetInt32(gemCost);
    tab->GetVar("vCost")->SetInt32(vCost);
    tab->GetVar("displayName")->SetString(fields.displayName);
    tab->GetVar("textOverlay")->SetString(textOverlay);
    cursor->x += GetSize2DEntity(tab).x;
    // The sign of the price picks the icon: -5 loads the token icon, while 0 and above load the
    // cash icon.
    PreloadIcon(gemCost < 0 ? kHubTokenIcon : kHubCashIcon);
    return tab;
}

// Moves the highlight to the tab and shows its description. The highlight uses the picture file
// and frame row of the tab's own overlay component, so a tab without that component cannot be
// selected.
void SelectCommunityTab(Entity* tab)
{
    EntityComponent* overlay = tab ? tab->GetComponentByName("OverlayRender") : nullptr;
    Entity* parent = tab ? tab->GetParent() : nullptr;
    if (!overlay || !parent)
        return;
    if (Entity* old = FindChildNamed(parent, "CommunityTabsSelecttion")) {
        // The old highlight remains a child while it fades; the new name keeps FindChildNamed from
        // returning it at the next selection.
        old->SetName("OldCrap");
        FadeOutAndKillEntity(old, true, 400, 0, GetTiming());
    }
    const std::string file = overlay->GetVar("fileName")->GetString();
    const uint32_t frameY = overlay->GetVar("frameY")->GetUint32();
    if (LoadMenuSheet(file, 0, 0)) {
        Entity* highlight = CreateMenuSheetEntity(parent, "CommunityTabsSelecttion", file,
                                                  GetPos2DEntity(tab) + GetSize2DEntity(tab) / 2.0f, false);
        if (highlight) {
            SetAlignmentEntity(highlight, 1);
            SetScale2DEntity(highlight, GetScale2DEntity(tab));
            AnimateOverlayFramesEntity(highlight, 0, 1, frameY);
            FadeInEntity(highlight, false, 300, 0, 1.0f, GetTiming());
        }
    }
    // The description is updated even when the highlight's picture fails to load; an empty one
    // leaves the previous text standing.
    const std::string description = tab->GetVar("description")->GetString();
    if (!description.empty())
        SetCommunityHubDescriptionText(parent, description);
}

// A view of the constant table, not a copy; it stays valid for the whole run.
std::span<const MarkupNumber> GetCommunityHubMarkupNumbers() { return kHubNumbers; }

// The help and club rewards menus, built from the same pieces; see HelpMenu.h.
#include "source/store/HelpMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/util/ScreenUtils.h"
#include "platform/system/WebAddress.h"
#include "source/App.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/store/MarkupLines.h"
#include "source/store/MenuSheets.h"
#include "source/store/ServerPanelClosing.h"
#include "source/store/ServerPanelParts.h"
#include "source/store/StoreElements.h"

#include <algorithm>

namespace {

constexpr const char* kGridCashIcon = "interface/cash_icon_overlay.hxtex";
constexpr const char* kGridHighlightSheet = "interface/large/store_buttons.hxtex";
// Stands in the description area until a set_description_text line of the mark-up replaces it.
constexpr const char* kGridInitialDescription = "Poopy";
constexpr const char* kClubRewardsPageDefault = "https://bramblia.example/club/rewards";
constexpr float kGridRowCap = 1200.0f;
constexpr float kGridBoundsTopExtra = 13.0f;
constexpr uint32_t kGridLegendClose = 2;
constexpr int kGridPopUpLayout = 3;
// The room a side button's label keeps from its button's edges.
constexpr float kGridLabelMargin = 4.0f;

// What tells the two menus apart.
struct GridMenuKind {
    const char* containerName;
    const char* panelName;
    const char* closingName;
    OverWorldScreen screen;
    // The size of one picture in a button's sheet, handed to the sheet loader; the frame numbers
    // in the mark-up choose among these.
    int32_t frameWidth;
    int32_t frameHeight;
    void (*onButton)(VariantList*);
    void (*controls)(Entity* container);
    void (*parse)(Entity* panel, const std::string& markup);
    // Whether the panel itself gets a legend handler. The club menu connects one to its list
    // instead, when its mark-up is parsed.
    bool panelLegendHandler;
};

void BuildClubControls(Entity* container);
void BuildHelpControls(Entity* container);

// The two kinds must stay single, long-lived objects: the layout callback keeps a pointer to its
// kind, and LayOutGridMenuAnew tells them apart by address.
const GridMenuKind kHelpKind{"HelpMenuContainer",       "HelpMenu",           "HelpMenuClosing",
                             OverWorldScreen::kHelpMenu, 256,                  128,
                             &OnHelpMenuButton,          &BuildHelpControls,   &ParseHelpMenuMarkup,
                             true};
const GridMenuKind kClubKind{"CorclubMenuContainer",            "CorclubMenu",        "CorclubMenuClosing",
                             OverWorldScreen::kClubRewardsMenu, 512,                  256,
                             &OnClubRewardsButton,              &BuildClubControls,   &ParseClubRewardsMarkup,
                             false};

// Declared ahead because the two functions need each other: CreateGridMenu registers a callback
// that calls this one, and this one calls CreateGridMenu.
void LayOutGridMenuAnew(const GridMenuKind& kind, Entity* container, const std::string& markup);

Entity* FindUnderGridRoot(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

// Builds the container, panel and scroll at full size, registers the screen, adds the controls and
// the buttons, and only then shrinks the panel to its content. Returns the panel, or null when
// there is no parent or a part could not be made.
Entity* CreateGridMenu(const GridMenuKind& kind, Entity* parent, const std::string& markup)
{
    if (!parent)
        return nullptr;
    // A request while a menu of the kind is open (or still fading out) replaces it: a server that
    // asks again and again must not stack one menu per request.
    parent->RemoveEntitiesByNameNow(kind.containerName, false);
    const float sw = GetScreenWidthF();
    const float sh = GetScreenHeightF();
    const float m = MapXFrom1024(10.0f);
    // The height comes to 0.7 of the screen less 2m, which leaves the bottom for the description.
    // On a 1024 by 768 screen with m = 10 the size is 890.88 by 517.6.
    const CL_Vec2<float> size{0.87f * sw, sh - 2.0f * m - 0.3f * sh};
    Entity* container = CreatePanelContainer(parent, kind.containerName);
    Entity* panel = CreatePanelRect(container, kind.panelName, {m, 2.4f * m}, size, kPanelColor, kPanelBorderImage);
    const float p = MapXFrom480(5.0f);
    const float q = MapYFrom320(5.0f);
    Scroll* scroll = AddPanelScroll(panel, {p, q}, {size.x - 2.0f * p - 10.0f, size.y - 2.0f * q}, true);
    // Either part missing makes the menu useless, so what was built of the container goes too and
    // no half-made menu stays on the screen.
    if (!panel || !scroll) {
        if (container)
            container->TagForDeletion();
        return nullptr;
    }
    EnterPanelMenuState(container, kind.screen);
    // The mark-up is captured by copy because the callback runs later, when the caller's string
    // may be gone.
    GetScreensOverWorld().Open(kind.screen, container, [kind = &kind, markup](Entity* standing) {
        LayOutGridMenuAnew(*kind, standing, markup);
    });
    if (kind.panelLegendHandler)
        panel->GetFunction("OnLegendInput")->sig_function.connect([](VariantList*) {});
    // Controls come before the mark-up, whose description line needs the area they create. Both
    // must run before the panel shrinks below, as they take their widths from its full size.
    kind.controls(container);
    kind.parse(panel, markup);

    const CL_Rect<float> measured = MeasureEntityAndChildren(scroll->GetScrollChild(), nullptr, true);
    CL_Vec2<float> scrollSize = GetSize2DEntity(scroll);
    // The list only ever gets narrower. Content 600 wide in a scroll of 870 gives 616; content
    // that leaves less than 16 to spare keeps the full width.
    if (measured.right - measured.left + 16.0f <= scrollSize.x)
        scrollSize.x = measured.right - measured.left + 16.0f;
    // The scroll ends up 2 narrower and 5 lower than the size from which the panel around it is
    // worked out.
    SetSize2DEntity(scroll, {scrollSize.x - 2.0f, scrollSize.y - 5.0f});
    SetSize2DEntity(panel, {scrollSize.x + 2.0f * p + 10.0f, scrollSize.y + 2.0f * q});
    AnimatePanelOpening(panel, scroll);
    return panel;
}

// The description area and the two side buttons. The help menu's buttons are 1.4 times the free
// width right of the description, cut at the window's right edge.
struct GridControlsLayout {
    // The wanted button width as a multiple of the free width beside the description.
    float widthFactor;
    // The label's height in the button, as a fraction of the button's own height.
    float labelHeight;
    // Chooses the text that the font is fitted to and how far right the Back label stands.
    bool club;
};

// The layout places a side button's label right of the button's middle (the club rewards menu's further
// still), which in a narrow button runs past its edge: the label moves left until it stands inside.
void KeepLabelInsideItsButton(Entity* box)
{
    // The label is the button's child of the same name. A null box or a button without a label is
    // left as it is, so callers may pass a failed creation straight in.
    Entity* label = box ? box->GetChildByName(box->GetName()) : nullptr;
    if (!label)
        return;
    const float half = 0.5f * GetSize2DEntity(label).x;
    const float width = GetSize2DEntity(box).x;
    CL_Vec2<float> at = GetPos2DEntity(label);
    // The position is the label's middle. In a button 100 wide, a label 40 wide at 90 moves to 100
    // - 4 - 20 = 76. When the label is wider than the room, the outer max wins: its left edge
    // stays at 4 and the right side runs over.
    at.x = std::max(std::min(at.x, width - kGridLabelMargin - half), kGridLabelMargin + half);
    SetPos2DEntity(label, at);
}

void BuildGridControls(Entity* container, const char* panelName, const GridControlsLayout& layout,
                       void (*onButton)(VariantList*))
{
    Entity* panel = container ? container->GetEntityByName(panelName) : nullptr;
    if (!panel)
        return;
    // Everything below is placed from the panel's present size and position, so this has to run
    // while the panel still has its full width.
    const CL_Vec2<float> panelSize = GetSize2DEntity(panel);
    const CL_Vec2<float> panelPos = GetPos2DEntity(panel);
    const float sw = GetScreenWidthF();
    const float sh = GetScreenHeightF();
    const float a = MapXFrom1024(12.0f);
    const float th = 0.26f * sh;
    const float tw = panelSize.x - a;
    const CL_Vec2<float> textPos{panelPos.x + a, sh - th};
    // The background starts at the panel's left edge and ends a above the bottom of the screen.
    // With a screen height of 768 and a = 12 it is 199.68 high and reaches from 556.32 to 756.
    Entity* background = CreatePanelDescription(container, textPos, {tw - 2.0f * a - 10.0f, th - 2.0f * a},
                                                {textPos.x - a, textPos.y - a}, {tw, th}, kGridInitialDescription);
    if (!background)
        return;
    const CL_Vec2<float> r = GetPos2DEntity(background);
    const CL_Vec2<float> rs = GetSize2DEntity(background);
    const float freeWidth = sw - (2.0f * a + tw + 10.0f);
    const float bx = r.x + rs.x + 10.0f;
    // As wide as the layout asks, but never past the window's right edge, where no press reaches it.
    const float wanted = layout.widthFactor * freeWidth;
    // Example with a screen 1024 wide, a = 12 and a description 878.88 wide at x = 10: the free
    // width is 111.12, bx is 898.88 and the room to the edge is 113.12. The help menu wants 155.57
    // and is cut to 113.12; the club menu wants 111.12 and gets it.
    const float bw = std::min(wanted, sw - a - bx);
    // The labels stand where the layout puts them in a button as wide as it asks; in one cut at the
    // edge they are centred, so that the edge cuts none of them.
    const bool cut = bw < wanted;
    // Taken from the free width and not from bw, so a cut at the edge does not make the button
    // lower.
    const float bh = 0.6f * freeWidth;
    uint32_t fontId = 0;
    float scale = 1.0f;
    // One font and scale serve both buttons, so their labels match in size. The help menu fits to
    // the button's real width after the cut, the club menu to the free width.
    if (layout.club)
        FitFontToTextWidth(&fontId, &scale, "Select ", freeWidth - 10.0f);
    else
        FitFontToTextWidth(&fontId, &scale, "Back", bw - 10.0f - MapXFrom1024(40.0f));
    // A child of the container and not of the panel, so CloseGridMenu has to name it separately
    // when the panel closes.
    Entity* buttons = container->AddEntity(new Entity("ButtonBG"));
    const float labelY = layout.labelHeight * bh;
    const float selectLabelX = cut ? 0.5f * bw : MapXFrom1024(35.0f) + 0.5f * bw;
    KeepLabelInsideItsButton(
        AddPanelSideButton(buttons, "Select", {bx, r.y}, {bw, bh}, {selectLabelX, labelY}, onButton, fontId, scale));
    // In a club button 111.12 wide the label is asked for at 55.56 + 60 = 115.56, past the edge;
    // KeepLabelInsideItsButton then brings a label 40 wide back to 87.12.
    const float backLabelX = cut           ? 0.5f * bw
                             : layout.club ? 0.5f * bw + 60.0f
                                           : MapXFrom1024(25.0f) + 0.5f * bw;
    Entity* back =
        AddPanelSideButton(buttons, "Back", {bx, r.y + rs.y}, {bw, bh}, {backLabelX, labelY}, onButton, fontId, scale);
    KeepLabelInsideItsButton(back);
    if (!back)
        return;
    SetAlignmentEntity(back, 4);
    MoveToPositionEntity(back, {2.0f * bw, 0.0f}, 300, 2, 300);
}

void BuildHelpControls(Entity* container) { CreateHelpMenuControls(container); }
void BuildClubControls(Entity* container) { CreateClubRewardsControls(container); }

// A grid menu's numbers: its buttons' cells in their sheet.
constexpr MarkupNumber kGridNumbers[] = {{"add_button", 5, 8}, {"add_button", 6, 8}};

using GridAdder = Entity* (*)(Entity*, CL_Vec2<float>*, CL_Vec2<float>, const std::string&, const std::string&,
                              const std::string&, const std::string&, int32_t, int32_t, const std::string&);

// Fills the list from the mark-up: at most kGridMenuMaxButtons buttons, each line's fields checked
// before any is read.
Entity* ParseGridMarkup(Entity* panel, const std::string& markup, GridAdder add,
                        void (*describe)(Entity*, const std::string&))
{
    Entity* list = panel ? panel->GetEntityByName("scroll_child") : nullptr;
    if (!list)
        return nullptr;
    const CL_Vec2<float> panelSize = GetSize2DEntity(panel);
    // Narrower than the panel by 60, to leave room for the scroll's insets and the gaps beside the
    // buttons.
    const CL_Vec2<float> rowSize{panelSize.x - 60.0f, panelSize.y};
    CL_Vec2<float> cursor{5.0f, 5.0f};
    // The mark-up replaces the list's content; nothing from an earlier parse stays.
    list->RemoveAllEntities();
    int buttons = 0;
    bool capLogged = false;
    for (const MarkupFields& fields : SplitMarkupLines(markup)) {
        if (fields.empty())
            continue;
        if (fields[0] == "add_button") {
            // Fields up to index 7 are read below. A shorter line is logged and skipped, and the
            // lines after it still count.
            if (fields.size() < 8) {
                LogMessage("Error with add_button parms");
                continue;
            }
            if (buttons >= kGridMenuMaxButtons) {
                // Logged for the first surplus button only, so that a very long mark-up does not
                // flood the log. The loop goes on because a description line may still follow.
                if (!capLogged)
                    LogMessage("The menu has more than %d buttons; the rest are left out", kGridMenuMaxButtons);
                capLogged = true;
                continue;
            }
            // Fields 1 to 4 are name, displayed name, image file and description, 5 and 6 the
            // frame. Only a button that was really made counts towards the limit.
            if (add(list, &cursor, rowSize, fields[1], fields[2], fields[3], fields[4],
                    ReadMarkupNumber(kGridNumbers[0], fields), ReadMarkupNumber(kGridNumbers[1], fields), fields[7]))
                ++buttons;
        } else if (fields[0] == "set_description_text" && fields.size() >= 2) {
            describe(list, fields[1]);
        }
    }
    list->GetVar("embed_data")->SetString("");
    // ResizeScrollBounds takes its panel as the first item of a list, like an event handler, and
    // is called directly here once all the buttons stand.
    VariantList resize = VariantListFromOne(VariantFromEntity(panel));
    ResizeScrollBounds(&resize);
    if (EntityComponent* logic = list->GetParent() ? list->GetParent()->GetComponentByName("Scroll") : nullptr) {
        Variant* bounds = logic->GetVar("boundsRect");
        CL_Rect<float> rect = bounds->GetRect();
        // Done after the resize, on the bounds it leaves: a top of -200 becomes -213.
        rect.top -= kGridBoundsTopExtra;
        bounds->SetRect(rect);
    }
    return list;
}

Entity* AddGridButton(const GridMenuKind& kind, Entity* list, CL_Vec2<float>* cursor, CL_Vec2<float> rowSize,
                      const std::string& name, const std::string& url, const std::string& displayName,
                      const std::string& imageFile, const std::string& description, int32_t frameX, int32_t frameY)
{
    std::string path;
    // A failure here or in the creation returns before the cursor moves, so a button without a
    // picture leaves no hole in the grid.
    if (!list || !cursor || !LoadMenuSheetOrComplain(imageFile, kind.frameWidth, kind.frameHeight, &path))
        return nullptr;
    Entity* button = CreateMenuSheetEntity(list, name, path, *cursor, true);
    if (!button)
        return nullptr;
    button->GetFunction("OnButtonSelected")->sig_function.connect(kind.onButton);
    ShowMenuSheetFrame(button, frameX, frameY);
    float rowWidth = rowSize.x;
    if (GetScreenWidth() > 1200)
        rowWidth = std::min(rowWidth, kGridRowCap);
    // Two cells a row with a gap of 5. A row of 830.88 gives cells of 412.94: the first at x = 5,
    // the second at 422.94, and the next position, 840.88, is past the row and wraps.
    const float cellWidth = (rowWidth - 5.0f) * 0.5f;
    button->GetVar("description")->SetString(description);
    // Address and description travel on the button itself; SelectHelpMenuButton reads them back
    // when a topic is picked.
    button->GetVar("URL")->SetString(url);
    button->GetVar("displayName")->SetString(displayName);
    // Must come before the cursor moves on: the step to the next row uses the button's scaled
    // height.
    ScaleEntityToWidth(button, cellWidth);
    cursor->x += cellWidth + 5.0f;
    if (cursor->x > rowWidth) {
        cursor->x = 5.0f;
        cursor->y += GetSize2DEntity(button).y + 5.0f;
    }
    LoadMenuSheet(ResolveMenuFile(kGridCashIcon), 0, 0);
    return button;
}

// The common start of both menus' press handlers: the pressed entity (null when none), or false
// when a confirmation or a pop-up holds the press.
bool TakeGridPress(VariantList* list, Entity** pressed)
{
    if (!list || FindUnderGridRoot("ConfirmMenu") || IsPopUpStanding())
        return false;
    Variant& item = list->Get(1);
    // An unset item is given the entity type first, so that a press without an entity reads as
    // null.
    if (item.GetType() == kVariantUnset)
        item.SetEntity(nullptr);
    *pressed = item.GetEntity();
    LogMessage("Clicked %s entity at %s", *pressed ? (*pressed)->GetName().c_str() : "", item.Print().c_str());
    return true;
}

void CloseGridMenu(const char* panelName, const char* closingName)
{
    if (Entity* panel = FindUnderGridRoot(panelName))
        CloseServerPanel(panel, closingName, {"ButtonBG", "Darken"});
}

// The highlight over the pressed entry; skipped when its picture cannot be loaded.
void HighlightHelpEntry(Entity* pressed)
{
    Entity* parent = pressed->GetParent();
    if (!parent)
        return;
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == "SelectedOverlay") {
            // Renamed so that a search for SelectedOverlay no longer finds the old highlight while
            // it fades out.
            child->SetName("OldCrap");
            FadeOutAndKillEntity(child, true, 400, 0, GetTiming());
            break;
        }
    }
    const std::string path = ResolveMenuFile(kGridHighlightSheet);
    // The old highlight is already on its way out here, so a missing picture leaves no entry
    // highlighted.
    if (path.empty() || !LoadMenuSheet(path, 256, 128))
        return;
    Entity* highlight = CreateMenuSheetEntity(parent, "SelectedOverlay", path,
                                              GetPos2DEntity(pressed) + GetSize2DEntity(pressed) / 2.0f, false);
    if (!highlight)
        return;
    SetAlignmentEntity(highlight, 1);
    // The sheet's frames are 256 by 128, the same as a help button's, so the same scale makes the
    // highlight cover the entry exactly.
    SetScale2DEntity(highlight, GetScale2DEntity(pressed));
    FadeInEntity(highlight, false, 300, 0, 1.0f, GetTiming());
}

// The scroll is found as the parent of its list; a null panel or one without a list gives null,
// which the callers test.
Entity* ScrollOfGridPanel(Entity* panel)
{
    Entity* list = panel ? panel->GetEntityByName("scroll_child") : nullptr;
    return list ? list->GetParent() : nullptr;
}

// A new size builds the menu anew from its mark-up, scrolled where the player left it and with the
// entry the player picked highlighted again.
void LayOutGridMenuAnew(const GridMenuKind& kind, Entity* container, const std::string& markup)
{
    // Everything wanted from the old menu is read before CreateGridMenu, which removes this
    // container at once; container, panel and scroll must not be used after it.
    Entity* parent = container->GetParent();
    Entity* panel = container->GetEntityByName(kind.panelName);
    Entity* scroll = ScrollOfGridPanel(panel);
    const CL_Vec2<float> progress = scroll ? GetScrollProgressEntity(scroll) : CL_Vec2<float>{};
    const bool highlighted = panel && panel->GetEntityByName("SelectedOverlay");
    Entity* built = CreateGridMenu(kind, parent, markup);
    if (Entity* newScroll = ScrollOfGridPanel(built))
        SetScrollProgressEntity(newScroll, progress);
    // Only the help menu highlights entries. The lookup goes by the remembered name and so finds
    // the entry in the new menu, the old one being gone.
    if (Entity* entry = highlighted && &kind == &kHelpKind ? GetSelectedHelpMenuButton() : nullptr)
        HighlightHelpEntry(entry);
}

}  // namespace

// The name from the last press taken by the help menu, Select excepted. It lives outside the menu,
// so it outlasts a rebuild or a closing.
std::string& HelpMenuSelectedName()
{
    static std::string name;
    return name;
}

Entity* CreateHelpMenu(Entity* parent, const std::string& markup) { return CreateGridMenu(kHelpKind, parent, markup); }

void CloseHelpMenu() { CloseGridMenu(kHelpKind.panelName, kHelpKind.closingName); }

void CreateHelpMenuControls(Entity* container)
{
    BuildGridControls(container, kHelpKind.panelName, {1.4f, 0.46f, false}, &OnHelpMenuButton);
}

void ParseHelpMenuMarkup(Entity* panel, const std::string& markup)
{
    ParseGridMarkup(panel, markup, &AddHelpMenuButton, &ShowHelpMenuDescription);
}

Entity* AddHelpMenuButton(Entity* list, CL_Vec2<float>* cursor, CL_Vec2<float> rowSize, const std::string& name,
                          const std::string& displayName, const std::string& imageFile, const std::string& description,
                          int32_t frameX, int32_t frameY, const std::string&)
{
    // The name goes in twice, as the entity's name and as its address: a help topic is named by
    // the page it opens.
    return AddGridButton(kHelpKind, list, cursor, rowSize, name, name, displayName, imageFile, description, frameX,
                         frameY);
}

void ShowHelpMenuDescription(Entity* list, const std::string& text) { SetPanelDescriptionText(list, text, false); }

// Serves the topics as well as both side buttons, and tells them apart by the pressed entity's
// name.
void OnHelpMenuButton(VariantList* list)
{
    Entity* pressed = nullptr;
    if (!TakeGridPress(list, &pressed))
        return;
    const std::string name = pressed ? pressed->GetName() : "";
    // Select opens the topic picked last again: it names no topic of its own.
    if (name == "Select") {
        if (Entity* picked = GetSelectedHelpMenuButton())
            SelectHelpMenuButton(picked);
        return;
    }
    // Stored before SelectHelpMenuButton, which finds its topic by this name. Back is stored too;
    // as the panel holds no entity of that name, a later Select does nothing until a topic is
    // picked.
    HelpMenuSelectedName() = name;
    if (name == "Back")
        CloseHelpMenu();
    else if (pressed)
        SelectHelpMenuButton(pressed);
}

// With no name stored yet it returns null quietly; a name the open menu does not hold is logged.
Entity* GetSelectedHelpMenuButton()
{
    const std::string& name = HelpMenuSelectedName();
    Entity* menu = name.empty() ? nullptr : FindUnderGridRoot(kHelpKind.panelName);
    if (!menu)
        return nullptr;
    Entity* found = menu->GetEntityByName(name);
    if (!found)
        LogMessage("Error finding %s", name.c_str());
    return found;
}

// Address and text come from the entry with the remembered name, the highlight goes over the
// pressed entity; both callers see to it that these are the same.
void SelectHelpMenuButton(Entity* pressed)
{
    Entity* entry = GetSelectedHelpMenuButton();
    if (!entry || !pressed)
        return;
    const std::string url = entry->GetVar("URL")->GetString();
    const std::string description = entry->GetVar("description")->GetString();
    HighlightHelpEntry(pressed);
    Entity* menu = FindUnderGridRoot(kHelpKind.panelName);
    // An entry without an address is highlighted and nothing more; no pop-up opens for it.
    if (url.empty() || !menu)
        return;
    // The topic's name is its web address; a name that is none (a server's own topics) has nothing to
    // launch, so its text is shown with a button that closes it.
    if (platform::IsWebAddress(url))
        CreatePopUpMenu(menu->GetParent(), description, url, "cancel", "`wCancel", "url", "`wLaunch", true, "", "",
                        kGridPopUpLayout, "");
    else
        CreatePopUpMenu(menu->GetParent(), description, "", "cancel", "`wClose", "", "", true, "", "",
                        kGridPopUpLayout, "");
}

Entity* CreateClubRewardsMenu(Entity* parent, const std::string& markup)
{
    return CreateGridMenu(kClubKind, parent, markup);
}

void CloseClubRewardsMenu() { CloseGridMenu(kClubKind.panelName, kClubKind.closingName); }

void CreateClubRewardsControls(Entity* container)
{
    BuildGridControls(container, kClubKind.panelName, {1.0f, 0.4f, true}, &OnClubRewardsButton);
}

void ParseClubRewardsMarkup(Entity* panel, const std::string& markup)
{
    // The handler is connected only when the list was found; a null list means nothing was parsed.
    if (Entity* list = ParseGridMarkup(panel, markup, &AddClubRewardsButton, &ShowClubRewardsDescription))
        list->GetFunction("OnLegendInput")->sig_function.connect(&OnClubRewardsLegendInput);
}

Entity* AddClubRewardsButton(Entity* list, CL_Vec2<float>* cursor, CL_Vec2<float> rowSize, const std::string& name,
                             const std::string& displayName, const std::string& imageFile,
                             const std::string& description, int32_t frameX, int32_t frameY, const std::string&)
{
    const std::string url = name.empty() ? "" : GetClubRewardsPageAddress();
    // The added 1 keeps entries apart from the side buttons: an entry that the mark-up calls Back
    // becomes Back1 and does not close the menu.
    return AddGridButton(kClubKind, list, cursor, rowSize, name + "1", url, displayName, imageFile, description,
                         frameX, frameY);
}

void ShowClubRewardsDescription(Entity* list, const std::string& text) { SetPanelDescriptionText(list, text, false); }

// Of the presses that arrive here only Back has an effect; the others are logged by TakeGridPress
// and end there.
void OnClubRewardsButton(VariantList* list)
{
    Entity* pressed = nullptr;
    if (!TakeGridPress(list, &pressed))
        return;
    if (pressed && pressed->GetName() == "Back")
        CloseClubRewardsMenu();
}

void OnClubRewardsLegendInput(VariantList* list)
{
    if (!list)
        return;
    // Unset items get a type and a neutral value before they are read. Item 2 then counts as 0,
    // which is not the closing code, so an incomplete event leaves the menu open.
    if (list->Get(1).GetType() == kVariantUnset)
        list->Get(1).SetEntity(nullptr);
    if (list->Get(2).GetType() == kVariantUnset)
        list->Get(2).SetUint32(0);
    if (list->Get(2).GetUint32() == kGridLegendClose)
        CloseClubRewardsMenu();
}

// A shared variable can override the page; the built-in address serves as its default and also
// when there is no App yet.
std::string GetClubRewardsPageAddress()
{
    App* app = GetExistingApp();
    return app ? app->GetShared()->GetVarWithDefault("clubRewardsPageURL", VariantFromString(kClubRewardsPageDefault))
                     ->GetString()
               : kClubRewardsPageDefault;
}

// The span looks at a constant array that lives as long as the program, so callers may keep it.
std::span<const MarkupNumber> GetGridMenuMarkupNumbers() { return kGridNumbers; }

// The community hub's panel, opening, refreshing and closing; see CommunityHubMenu.h.
#include "source/store/CommunityHubMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/hud/HudButtons.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/KeyValueGetters.h"
#include "source/store/CommunityHubMarkup.h"
#include "source/store/ServerPanelClosing.h"
#include "source/store/ServerPanelParts.h"
#include "source/store/ServerTextAction.h"

#include <algorithm>

namespace {

// Matched whole and case-sensitively against "community_hub_type"; any other type, the empty one
// included, keeps the content the hub's own parser built.
constexpr const char* kWorldListPages[] = {"community_communityworlds", "communityworlds_toprated",
                                           "communityworlds_toptoday", "communityworlds_topyesterday",
                                           "communityworlds_topoverall"};
constexpr float kHubMinContentWidth = 825.0f;
// Limits the width that the tab bar's height is worked out from, not the width of the bar itself.
constexpr float kHubTabBarCap = 2048.0f;
constexpr uint32_t kHubDescriptionScrollColor = 0xFFE1A4FF;
constexpr uint32_t kHubTabsFadeMs = 450;
constexpr int32_t kFriendsMenuDelayMs = 500;

Entity* FindUnderHubRoot(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

bool IsWorldListPage(const std::string& type)
{
    return std::find(std::begin(kWorldListPages), std::end(kWorldListPages), type) != std::end(kWorldListPages);
}

// A world-list page holds the server dialog's elements: the hub's own content goes.
void ShowWorldListPage(Entity* parent, const std::string& markup)
{
    // Called after the hub has been built or refreshed from the same mark-up, so it finds the
    // panel by name and does nothing when the build failed.
    Entity* menu = parent->GetEntityByName("CommunityHubMenu");
    Entity* content = menu ? menu->GetEntityByName("scroll_child") : nullptr;
    if (!content)
        return;
    // The loop runs over a copy of the child list, so killing a child cannot upset the iteration.
    for (Entity* child : std::vector<Entity*>(content->GetChildren()))
        KillEntity(child, 0, GetTiming());
    DialogMarkupParse(menu, markup, nullptr);
}

// A world-list page holds server-dialog elements, and a dialog's answer button closes the panel as
// it closes a dialog: the panel goes alone. Its container (the shade, the description, the Back
// button and the tabs) then goes as well, so no empty hub stays over the world holding every other
// menu back. The watch ends when the container goes first, as the hub's own closing has it.
void FollowPanelWithContainer(Entity* menu, Entity* container)
{
    // The container is removed through a message and not from inside the panel's own deletion
    // signal. Clearing the state here keeps a page name or Back target of the dead panel from
    // reaching the next hub.
    const boost::signals2::connection watch = menu->GetDeletionSignal().connect([container](Entity*) {
        GetMessageManager()->CallEntityFunction(container, 0, "OnDelete", nullptr, TIMER_SYSTEM);
        GetCommunityHubState() = {};
    });
    // Without this, deleting the container would delete the panel in it, and the watch would then
    // call a container already on its way out and wipe the state, even during a rebuild for a new
    // size. The connection is captured by value because it outlives this function.
    container->GetDeletionSignal().connect([watch](Entity*) { watch.disconnect(); });
}

}  // namespace

CommunityHubState& GetCommunityHubState()
{
    static CommunityHubState state;
    return state;
}

Entity* OpenCommunityHub(Entity* parent, const std::string& markup)
{
    if (!parent)
        return nullptr;
    std::string type;
    GetKeyValueString(markup, "community_hub_type|", &type);
    // Set before the content is parsed, because the parse may itself set the current page and has
    // the last word.
    GetCommunityHubState().currentPage = type;
    Entity* menu = CreateCommunityHubMenu(parent, markup);
    if (IsWorldListPage(type))
        ShowWorldListPage(parent, markup);
    return menu;
}

namespace {

// A new size builds the hub anew from the mark-up it shows last, on the page the player is on.
ScreensOverWorld::LayOutAnew LayOutCommunityHubAnew(const std::string& markup)
{
    // The mark-up is captured by value, since the layout function is kept and called long after
    // the request. The parent is read before the removal, which ends the container. The removal
    // must come first: otherwise the creation would find the old "CommunityHubMenu" and only
    // refresh it at its old size.
    return [markup](Entity* container) {
        Entity* parent = container->GetParent();
        parent->RemoveEntityByAddress(container, true);
        CreateCommunityHubMenu(parent, markup);
    };
}

}  // namespace

Entity* CreateCommunityHubMenu(Entity* parent, const std::string& markup)
{
    if (!parent || !GetGameLogic())
        return nullptr;
    // An open hub is refreshed in place: content and tabs are parsed again, while the sizes worked
    // out at the first build stay as they are.
    if (Entity* menu = parent->GetEntityByName("CommunityHubMenu")) {
        CommunityHubParseMarkup(menu, markup);
        if (Entity* tabs = parent->GetEntityByName("CommunityTabs"))
            CommunityHubParseTabs(tabs, markup);
        // Registers the screen again so that a later change of size rebuilds from this mark-up and
        // not from the one the hub was opened with.
        GetScreensOverWorld().Open(OverWorldScreen::kCommunityHub, menu->GetParent(), LayOutCommunityHubAnew(markup));
        return menu;
    }
    Entity* container = CreatePanelContainer(parent, "CommunityHubContainer");
    if (!container)
        return nullptr;
    const float sw = GetScreenWidthF();
    const float sh = GetScreenHeightF();
    const float capped = std::min(0.87f * sw, kHubTabBarCap);
    // The bar is 83 high up to a capped width of 1024 and grows in proportion above it. A screen
    // 2000 wide gives 1740, so 83 + 41.5 * 0.699 = 112; the cap of 2048 makes 124.5 the greatest
    // height.
    const float tabsHeight = capped > 1024.0f ? 83.0f + 41.5f * (capped / 1024.0f - 1.0f) : 83.0f;
    const float m = MapXFrom1024(10.0f);
    const float tabsY = 2.4f * m;
    const float width = 0.87f * sw;
    // What is left after the margins, the tab bar and 30% of the screen height, which is kept for
    // the description area below.
    const float height = sh - 2.0f * m - 0.3f * sh - tabsHeight;
    const float a = MapXFrom480(5.0f);
    const float b = MapYFrom320(5.0f);
    // The width the panel needs beyond its scroll area. It is taken off for the first layout and
    // added back when panel and tabs get their final width.
    const float p = 2.0f * a + 10.0f;

    Entity* menu = CreatePanelRect(container, "CommunityHubMenu", {m, tabsY + tabsHeight}, {width, height},
                                   kPanelColor, kPanelBorderImage);
    // A provisional size: the content has to be parsed into the scroll area before its real width
    // can be measured.
    Scroll* scroll = AddPanelScroll(menu, {a, b}, {width - p, height - 2.0f * b}, true);
    if (!menu || !scroll) {
        container->TagForDeletion();
        return nullptr;
    }
    EnterPanelMenuState(container, OverWorldScreen::kCommunityHub);
    GetScreensOverWorld().Open(OverWorldScreen::kCommunityHub, container, LayOutCommunityHubAnew(markup));
    menu->GetFunction("OnLegendInput")->sig_function.connect([](VariantList*) {});
    // Must come before the parse, which sets the description text. It also reads the panel's size
    // while that is still the full width, so the later narrowing does not shrink the description
    // area.
    CreateCommunityHubDescriptionArea(container);
    CommunityHubParseMarkup(menu, markup);
    const CL_Rect<float> content = MeasureEntityAndChildren(scroll->GetScrollChild(), nullptr, true);
    const float contentWidth = std::max(kHubMinContentWidth, content.right - content.left);
    // Shrinks the panel to its content but never beyond the space there is. With a width of 1740,
    // p of 30 and a mapped margin of 20, content 600 wide counts as 825 and gives 855, so the
    // panel becomes 885 wide; content 2000 wide is held at 1690, the panel at 1720.
    const float scrollWidth = std::min({width - MapXFrom1024(12.0f) - p, contentWidth + p, width - p});
    SetSize2DEntity(scroll, {scrollWidth - 2.0f, height - 2.0f * b - 5.0f});
    SetSize2DEntity(menu, {p + scrollWidth, height});

    // Made after the measuring so that the bar gets the panel's final width; its lower edge meets
    // the panel's upper edge.
    Entity* tabs =
        CreatePanelRect(container, "CommunityTabs", {m, tabsY}, {p + scrollWidth, tabsHeight}, kPanelClearColor, nullptr);
    if (!tabs) {
        container->TagForDeletion();
        return nullptr;
    }
    CommunityHubParseTabs(tabs, markup);
    AnimatePanelOpening(menu, scroll);
    // Connected last, so the early exits above never leave a watch behind.
    FollowPanelWithContainer(menu, container);
    return menu;
}

void CreateCommunityHubDescriptionArea(Entity* container)
{
    Entity* menu = container ? container->GetEntityByName("CommunityHubMenu") : nullptr;
    if (!menu)
        return;
    const CL_Vec2<float> menuPos = GetPos2DEntity(menu);
    const CL_Vec2<float> menuSize = GetSize2DEntity(menu);
    const float sw = GetScreenWidthF();
    const float sh = GetScreenHeightF();
    const float h = 0.26f * sh;
    const float q = MapXFrom1024(12.0f);
    const float areaWidth = menuSize.x - q;
    const CL_Vec2<float> areaPos{menuPos.x + q, sh - h};
    // The first rectangle is the inner area, the second the background around it. The background
    // starts q above the inner area and is h high, so it ends q above the bottom of the screen.
    Entity* background = CreatePanelDescription(container, areaPos, {areaWidth - (2.0f * q + 10.0f), h - 2.0f * q},
                                                {menuPos.x, areaPos.y - q}, {areaWidth, h}, "");
    if (!background)
        return;
    if (Entity* text = container->GetEntityByName("DescriptionText")) {
        // The text sits two levels below the scroll entity that holds the colour.
        if (Entity* scroll = text->GetParent() ? text->GetParent()->GetParent() : nullptr)
            scroll->GetVar("color")->SetUint32(kHubDescriptionScrollColor);
    }
    const CL_Vec2<float> backgroundPos = GetPos2DEntity(background);
    const CL_Vec2<float> backgroundSize = GetSize2DEntity(background);
    // The strip to the right of the background, which the Back button fills. With a screen of
    // 2000, a panel of 1740 and q of 20, areaWidth is 1720 and 230 remain: the button is 230 by
    // 138 and its label is fitted to 220.
    const float freeWidth = sw - (areaWidth + 2.0f * q + 10.0f);
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToTextWidth(&fontId, &scale, "Back", freeWidth - 10.0f);
    Entity* buttons = container->AddEntity(new Entity("ButtonBG"));
    Entity* back = AddPanelSideButton(buttons, "Back",
                                      {backgroundPos.x + backgroundSize.x + 10.0f, backgroundPos.y + backgroundSize.y},
                                      {freeWidth, 0.6f * freeWidth}, {0.5f * freeWidth, 0.24f * freeWidth},
                                      &OnCommunityBackButton, fontId, scale);
    SetAlignmentEntity(back, 4);
    MoveToPositionEntity(back, {2.0f * freeWidth, 0.0f}, 300, 2, 300);
}

void SetCommunityHubDescriptionText(Entity* entity, const std::string& text) { SetPanelDescriptionText(entity, text); }

Entity* GetCommunityHubPage()
{
    const std::string& page = GetCommunityHubState().currentPage;
    Entity* menu = page.empty() ? nullptr : FindUnderHubRoot("CommunityHubMenu");
    if (!menu)
        return nullptr;
    // Searches below the panel only. The tabs are the panel's siblings, so a page name that
    // belongs to a tab alone is not found here and gets logged.
    Entity* found = menu->GetEntityByName(page);
    if (!found)
        LogMessage("Error finding %s", page.c_str());
    return found;
}

void KillCommunityHubMenu()
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    Entity* menu = root->GetEntityByName("CommunityHubMenu");
    if (!menu) {
        LogMessage("KillCommunityHubMenu() dialog not active");
        return;
    }
    // When the panel does not start closing, the tabs and the state stay untouched.
    if (!CloseServerPanel(menu, "CommunityHubMenuClosing", {"ButtonBG", "TextBG", "Darken"}))
        return;
    // The tab bar is not a child of the panel, so it needs a fade of its own.
    if (Entity* tabs = root->GetEntityByName("CommunityTabs"))
        FadeOutAndKillEntity(tabs, true, kHubTabsFadeMs, 0, TIMER_SYSTEM);
    GetCommunityHubState() = {};
}

void OnCommunityBackButton(VariantList* list)
{
    // A click is ignored while a confirmation or a pop-up stands over the hub.
    if (FindUnderHubRoot("ConfirmMenu") || IsPopUpStanding())
        return;
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (button)
        GetCommunityHubState().currentPage = button->GetName();
    const std::string target = GetCommunityHubState().backTarget;
    if (!target.empty()) {
        // The hub stays open here, and the server's answer refreshes it. A target of "abc" sends
        // "action|communitytabs" and "type|abc" on two lines.
        SendServerTextAction("action|communitytabs\ntype|" + target + "\n");
        return;
    }
    // With no target, Back leaves the hub for the friends menu. The 500 ms delay is longer than
    // the 450 ms fade of the tabs.
    RequestFriendsMenu(kFriendsMenuDelayMs);
    KillCommunityHubMenu();
}

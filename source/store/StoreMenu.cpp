// The store menu in its two layouts, opening, refreshing and closing; see StoreMenu.h.
#include "source/store/StoreMenu.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/backgrounds/Background.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/PendingOrders.h"
#include "source/store/ServerPanelClosing.h"
#include "source/store/ServerPanelParts.h"
#include "source/store/StoreHeader.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMarkup.h"
#include "source/store/StoreNavigation.h"
#include "source/store/StoreState.h"
#include "source/world/WorldRenderer.h"

#include <algorithm>
#include <vector>

namespace {

// Opens the store a server's mark-up describes, refreshes one that stands, lays it out anew for
// another screen size and closes it. HandleStoreRequest sets the tabs switch, turns the request
// away if another modal screen is in the way and passes it to the function for the layout in use.
// That function either reparses the standing menu or builds a new container with menu, scroll area
// and the parts around them. The container keeps the latest mark-up in a variable, from which
// LayOutStoreMenuForScreen rebuilds. The selection lives in shared store state, so it survives the
// replacement of the elements it names.
constexpr int32_t kStoreDungeonProtocol = 999999;
// The mark-up the store shows, kept on its container for a new size of the screen.
constexpr const char* kStoreMarkupVar = "markup";
// The parts each layout builds in the container; whatever else stands there (a purchase's question)
// is not the store's.
constexpr const char* kStoreLayoutParts[] = {"Darken", "StoreMenu", "StoreMenuTabs", "StoreMenuHeader", "ButtonBG",
                                             "TextBG"};

// A store opening (it clears the selection, takes the HUD away, puts the player in a menu and plays
// its opening), or one laid out anew for a new size of the screen, which keeps all of that as it is.
enum class StoreBuild { kOpening, kForScreen };
constexpr uint32_t kBackSlideMs = 300;
constexpr uint32_t kBackSlideDelayMs = 300;
constexpr uint32_t kBackSlideCurve = 2;

// The store that stands over the world, its container; null for none (one closing stands no more).
Entity* OpenStoreContainer()
{
    const ScreensOverWorld& screens = GetScreensOverWorld();
    Entity* tabbed = screens.Find(OverWorldScreen::kTabbedStore);
    return tabbed ? tabbed : screens.Find(OverWorldScreen::kClassicStore);
}

// Puts new mark-up into a standing store without rebuilding its frame or header.
Entity* RefreshStoreMenu(Entity* container, Entity* menu, const std::string& markup)
{
    // A selection whose page is not there is dropped first, because the next call goes back to the
    // top exactly when nothing is selected.
    if (!GetStoreMenuPage())
        ClearStoreSelection();
    StoreMenuParseMarkup(menu, markup, GetStoreSelection().empty());
    container->GetVar(kStoreMarkupVar)->SetString(markup);
    if (Entity* tabs = container->GetEntityByName("StoreMenuTabs"))
        StoreMenuParseTabs(tabs, markup);
    // Looked up again after the parse: it replaced the elements, so a pointer from before would
    // refer to a removed one.
    if (Entity* page = GetStoreMenuPage())
        StoreMenuSelectButton(page);
    return menu;
}

// The screen y of the highest tab, or of the bar when it has none.
float TabsTop(Entity* tabBar)
{
    // The tabs' positions are relative to the bar. With the bar at 54 and tabs at 5 and 12, the
    // result is 59.
    const float barTop = GetPos2DEntity(tabBar).y;
    const std::vector<Entity*>& tabs = tabBar->GetChildren();
    if (tabs.empty())
        return barTop;
    float highest = GetPos2DEntity(tabs.front()).y;
    for (Entity* tab : tabs)
        highest = std::min(highest, GetPos2DEntity(tab).y);
    return barTop + highest;
}

// The scroll area takes the width fitted to the content, and the menu is sized around it.
void FitStoreScroll(Entity* menu, Entity* scroll, float scrollWidth, float height, float margin, float inset)
{
    // With a scroll width of 800, height 500, margin 30 and inset 8, the scroll area becomes 798
    // by 479 and the menu 830 by 500.
    SetSize2DEntity(scroll, {scrollWidth - 2.0f, height - 2.0f * inset - 5.0f});
    SetSize2DEntity(menu, {margin + scrollWidth, height});
}

// Lays out the title, the close button and the currency counters, which are lined up from the
// right: dungeon tokens, tokens, gems.
void BuildStoreHeader(Entity* container, float menuX, float menuWidth, float tabsTop, int32_t gems,
                      int32_t tokens, int32_t dungeonTokens)
{
    const float sh = GetScreenHeightF();
    const float m = MapXFrom1024(10.0f);
    Entity* header =
        CreatePanelRect(container, "StoreMenuHeader", {menuX, 0.1f * sh}, {menuWidth, 2.2f * m}, kPanelClearColor,
                        nullptr);
    if (!header)
        return;
    AddStoreTitle(header, tabsTop);
    const float right = 0.95f * menuWidth + m;
    AddStoreCloseButton(header, {right, m}, 0.055f * sh);
    const CL_Vec2<float> counterSize{0.65f * menuWidth, 0.05f * sh};
    // A counter's width comes back from building it, so the counters are built at the origin and
    // moved to their places afterwards.
    const float dungeonWidth =
        AddStoreCurrencyInfo(StoreCurrencyKind::DungeonTokens, header, {0.0f, 0.0f}, counterSize, "dungeonTokenInfo",
                             dungeonTokens)
            .x;
    if (dungeonWidth > 0.0f)
        SetPos2DEntity(header->GetEntityByName("dungeonTokenInfo"), {right - dungeonWidth - m, m});
    const float tokenWidth =
        AddStoreCurrencyInfo(StoreCurrencyKind::Tokens, header, {0.0f, 0.0f}, counterSize, "tokenInfo", tokens).x;
    const float gemWidth =
        AddStoreCurrencyInfo(StoreCurrencyKind::Gems, header, {0.0f, 0.0f}, counterSize, "gemInfo", gems).x;
    struct Placed {
        const char* name;
        float x;
    };
    // With right at 960, m at 10 and widths of 90, 100 and 120, the dungeon tokens stand at 860,
    // the tokens at 750 and the gems at 630. Without dungeon tokens their width is 0, and the
    // other two move right to 840 and 720.
    const Placed placed[] = {{"tokenInfo", right - dungeonWidth - tokenWidth - 2.0f * m},
                             {"gemInfo", right - dungeonWidth - tokenWidth - gemWidth - 2.0f * m}};
    for (const Placed& counter : placed) {
        Entity* info = header->GetEntityByName(counter.name);
        if (!info)
            continue;
        SetPos2DEntity(info, {counter.x, m});
        // Makes the counter react to a touch; the dungeon token counter is not in this list and
        // gets no handler here.
        info->AddComponent(MakeTouchHandlerComponent());
        info->AddComponent(MakeButton2DComponent());
        info->GetFunction("OnButtonSelected")->sig_function.connect(&OnStoreCurrencyInfoSelected);
    }
}

// Builds the tabbed layout into an empty or cleared container. The sizes depend on each other: the
// content is parsed first, its measured width sets the scroll area's, and that sets the width of
// the tab bar and the header.
Entity* BuildTabbedStore(Entity* container, const std::string& markup, int32_t gems, int32_t tokens,
                         int32_t dungeonTokens, StoreBuild build)
{
    const float sw = GetScreenWidthF();
    const float sh = GetScreenHeightF();
    const bool wide = sw > 1400.0f;
    // A share of the width on wide screens, 88 at 1600, and a fixed 83 up to 1400.
    const float headerHeight = wide ? 0.055f * sw : 83.0f;
    const float m = MapXFrom1024(10.0f);
    const float height = sh - 2.0f * m - 0.1f * sh - (wide ? 1.28f : 1.0f) * headerHeight;
    const float width = 0.88f * sw;
    const float menuY = (wide ? 1.2f : 1.0f) * headerHeight + 5.4f * m;
    const float menuX = (sw - width) / 2.0f;
    const float a = MapXFrom480(5.0f);
    const float b = MapYFrom320(5.0f);
    const float p = 2.0f * a + 10.0f;

    Entity* menu = CreatePanelRect(container, "StoreMenu", {menuX, menuY}, {width, height}, kPanelColor,
                                   kPanelBorderImage);
    Scroll* scroll = AddPanelScroll(menu, {a, b}, {width - p, height - 2.0f * b}, false);
    if (!menu || !scroll)
        return nullptr;
    // The HUD goes only for a store that stands.
    if (build == StoreBuild::kOpening) {
        // Has to come before the parse, whose set_back_target line writes the new page's target.
        ClearStoreBackTarget();
        EnterPanelMenuState(container, OverWorldScreen::kTabbedStore);
    }
    StoreMenuParseMarkup(menu, markup, true);
    const CL_Rect<float> content = MeasureEntityAndChildren(scroll->GetScrollChild(), nullptr, true);
    const float contentWidth = content.right - content.left;
    // Narrows the scroll area to its content but never past the menu. For width 1000, p 30 and a
    // mapped 12, content of 700 gives 730 and content of 1100 is held at 958.
    const float scrollWidth = std::min({width - MapXFrom1024(12.0f) - p, p + contentWidth, width - p});
    FitStoreScroll(menu, scroll, scrollWidth, height, p, b);
    // The same sum FitStoreScroll gives the menu, so that the tab bar and the header end flush
    // with it.
    const float menuWidth = p + scrollWidth;

    Entity* tabs = CreatePanelRect(container, "StoreMenuTabs", {menuX, 5.4f * m}, {menuWidth, headerHeight},
                                   kPanelClearColor, nullptr);
    // The tabs are filled before the header is built, because TabsTop measures them to place the
    // title.
    StoreMenuParseTabs(tabs, markup);
    BuildStoreHeader(container, menuX, menuWidth, TabsTop(tabs), gems, tokens, dungeonTokens);
    if (build == StoreBuild::kOpening)
        AnimatePanelOpening(menu, scroll);
    return menu;
}

// Builds the classic layout: a menu with the description area and the side buttons around it,
// without tabs or header.
Entity* BuildClassicStore(Entity* container, const std::string& markup, StoreBuild build)
{
    const float sw = GetScreenWidthF();
    const float sh = GetScreenHeightF();
    const float m = MapXFrom1024(10.0f);
    const float height = sh - 2.0f * m - 0.3f * sh;
    const float width = 0.87f * sw;
    Entity* menu = CreatePanelRect(container, "StoreMenu", {m, 2.4f * m}, {width, height}, kPanelColor,
                                   kPanelBorderImage);
    if (menu)
        menu->GetFunction("OnLegendInput")->sig_function.connect([](VariantList*) {});
    const float a = MapXFrom480(5.0f);
    const float b = MapYFrom320(5.0f);
    const float p = 2.0f * a + 10.0f;
    Scroll* scroll = AddPanelScroll(menu, {a + 1.0f, b + 4.0f}, {width - p, height - 2.0f * b}, false);
    if (!menu || !scroll)
        return nullptr;
    // Done after both parts are known to exist, so a build that fails has changed no state outside
    // its container.
    if (build == StoreBuild::kOpening)
        EnterPanelMenuState(container, OverWorldScreen::kClassicStore);
    // The description area must stand before the parse, since a set_description_text line writes
    // into it.
    CreateStoreDescriptionArea(container);
    const float wrapWidth = StoreMenuParseMarkup(menu, markup, false).x;
    float scrollWidth = width - p;
    // The area follows the wrap width where that is narrower: a wrap width of 1200 in 1700 gives
    // 1216, while one of 1690 leaves the 1700.
    if (wrapWidth + 16.0f <= scrollWidth)
        scrollWidth = wrapWidth + 16.0f;
    FitStoreScroll(menu, scroll, scrollWidth, height, p, b);
    if (build == StoreBuild::kOpening)
        AnimatePanelOpening(menu, scroll);
    return menu;
}

}  // namespace

// Decides what becomes of a store mark-up from the server. A store already open takes it as a
// refresh, whatever the other checks would say about a new one.
void HandleStoreRequest(GameLogicComponent* logic, const std::string& markup)
{
    // Set before the layout is chosen below, so the mark-up takes effect on itself. Text without
    // the command leaves the switch as it was, and a request turned away further down has still
    // changed it.
    if (markup.find("enable_tabs") != std::string::npos)
        SetStoreTabsEnabled(markup.find("enable_tabs|1") != std::string::npos);
    Entity* root = GetEntityRoot();
    Entity* parent = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    if (!logic || !parent)
        return;
    const ScreensOverWorld& screens = GetScreensOverWorld();
    const bool open = OpenStoreContainer() != nullptr;
    if (UseNewStoreButtons()) {
        // A tabbed store may open over the pause menu but over no other modal screen; the classic
        // one below makes no such exception.
        if (!open && screens.IsModalOpen() && !screens.IsOpen(OverWorldScreen::kPauseMenu)) {
            LogMessage("Ignoring dialog request");
            return;
        }
        // Below that protocol the count is passed as 0.
        const int32_t dungeonTokens = GetServerProtocolVersion() >= kStoreDungeonProtocol ? logic->m_eventCurrency : 0;
        CreateStoreMenu(parent, markup, logic->m_gems, logic->GetTokenCount(), dungeonTokens);
        return;
    }
    if (!open && screens.IsModalOpen()) {
        LogMessage("Ignoring dialog request");
        return;
    }
    CreateClassicStoreMenu(parent, markup);
}

// Returns the "StoreMenu" entity, not its container, or null if nothing could be built. For a
// store that stands, the three amounts are not used: the header and its counters stay as they are.
Entity* CreateStoreMenu(Entity* parent, const std::string& markup, int32_t gems, int32_t tokens,
                        int32_t dungeonTokens)
{
    if (!parent)
        return nullptr;
    Entity* open = OpenStoreContainer();
    if (Entity* menu = open ? open->GetEntityByName("StoreMenu") : nullptr) {
        // The target belonged to the previous page; the new mark-up sets its own if it has one.
        ClearStoreBackTarget();
        return RefreshStoreMenu(open, menu, markup);
    }

    ClearStoreSelection();
    Entity* container = CreatePanelContainer(parent, "StoreContainer");
    if (!container)
        return nullptr;
    Entity* menu = BuildTabbedStore(container, markup, gems, tokens, dungeonTokens, StoreBuild::kOpening);
    // The build gives up before it enters the panel's menu state, so dropping the container is all
    // the undoing needed.
    if (!menu) {
        container->TagForDeletion();
        return nullptr;
    }
    container->GetVar(kStoreMarkupVar)->SetString(markup);
    container->GetFunction("OnStoreBuyConfirm")->sig_function.connect(&StoreBuyConfirmed);
    return menu;
}

// The classic counterpart of CreateStoreMenu. On a refresh it keeps the scroll position and
// selects the page again only if that page has a price.
Entity* CreateClassicStoreMenu(Entity* parent, const std::string& markup)
{
    if (!parent)
        return nullptr;
    Entity* open = OpenStoreContainer();
    if (Entity* menu = open ? open->GetEntityByName("StoreMenu") : nullptr) {
        ClearStoreBackTarget();
        if (Entity* container = menu->GetParent())
            container->GetVar(kStoreMarkupVar)->SetString(markup);
        StoreMenuParseMarkup(menu, markup, false);
        // Looked up after the parse, among the new elements. If the selected item is no longer on
        // the page, the selection is dropped.
        Entity* page = GetStoreMenuPage();
        if (!page) {
            ClearStoreSelection();
            return menu;
        }
        const bool extended = GetServerProtocolVersion() >= kStoreDungeonProtocol;
        // Any cost other than zero counts, a negative gemCost included; pveCost is looked at only
        // from the given protocol on.
        const bool priced = (extended && page->GetVar("pveCost")->GetInt32() != 0) ||
                            page->GetVar("voucherCost")->GetInt32() != 0 || page->GetVar("gemCost")->GetInt32() != 0 ||
                            page->GetVar("vCost")->GetInt32() != 0;
        if (priced)
            StoreMenuSelectButton(page);
        return menu;
    }
    ClearStoreSelection();
    Entity* container = CreatePanelContainer(parent, "StoreContainer");
    if (!container)
        return nullptr;
    Entity* menu = BuildClassicStore(container, markup, StoreBuild::kOpening);
    if (!menu) {
        container->TagForDeletion();
        return nullptr;
    }
    container->GetVar(kStoreMarkupVar)->SetString(markup);
    container->GetFunction("OnStoreBuyConfirm")->sig_function.connect(&StoreBuyConfirmed);
    // Cancelling a purchase clears the selection, so a later refresh does not select the item
    // again.
    container->GetFunction("CancelBuy")->sig_function.connect([](VariantList*) { ClearStoreSelection(); });
    return menu;
}

// Rebuilds the open store from the mark-up on its container. The container itself stays, and with
// it the variables, the handlers and children that do not belong to the store. Without an open
// store, its scroll area or the game logic it does nothing.
void LayOutStoreMenuForScreen()
{
    Entity* open = OpenStoreContainer();
    Entity* menu = open ? open->GetEntityByName("StoreMenu") : nullptr;
    Entity* container = menu && menu->GetEntityByName("scroll_child") ? open : nullptr;
    GameLogicComponent* logic = GetGameLogic();
    if (!container || !logic)
        return;
    const std::string markup = container->GetVar(kStoreMarkupVar)->GetString();
    // The old parts go at once, before the new ones are built under the same names; otherwise a
    // lookup by name could find an old one.
    for (const char* part : kStoreLayoutParts)
        container->RemoveEntitiesByNameNow(part, false);
    // A copy taken between removal and rebuilding, so it holds exactly the children that are not
    // the store's. It has to be a copy, as the container's own list changes below.
    const std::vector<Entity*> over = container->GetChildren();
    if (Entity* shade = AddPanelShade(container, false))
        container->MoveChildToFront(shade);
    const int32_t dungeonTokens = GetServerProtocolVersion() >= kStoreDungeonProtocol ? logic->m_eventCurrency : 0;
    const bool built = UseNewStoreButtons() ? BuildTabbedStore(container, markup, logic->m_gems, logic->GetTokenCount(),
                                                               dungeonTokens, StoreBuild::kForScreen)
                                            : BuildClassicStore(container, markup, StoreBuild::kForScreen);
    // Unlike a failed opening, this store has already been entered, so its sound and its place
    // among the open screens have to be given back before the container goes.
    if (!built) {
        LogMessage("The store could not be laid out for the new screen size and closes");
        RestoreStoreSound();
        GetScreensOverWorld().Close(container);
        container->TagForDeletion();
        return;
    }
    // The new parts were added after the kept children, so these are moved behind them in the list
    // again, in their old order.
    for (Entity* kept : over)
        container->MoveChildToBack(kept);
    // The button is a new entity, and the selection has to be applied to it again.
    if (Entity* page = GetStoreMenuPage())
        StoreMenuSelectButton(page);
}

// Fills the strip below the classic menu: the description on the left, the Buy and Back buttons in
// the space that remains on the right. It reads the menu's position and size, so the menu must
// already be in the container.
void CreateStoreDescriptionArea(Entity* container)
{
    Entity* menu = container ? container->GetEntityByName("StoreMenu") : nullptr;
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
    Entity* background =
        CreatePanelDescription(container, areaPos, {areaWidth - (2.0f * q + 10.0f), h - 2.0f * q},
                               {areaPos.x - q, areaPos.y - q}, {areaWidth, h}, "Poopy");
    if (!background)
        return;
    const CL_Vec2<float> backgroundPos = GetPos2DEntity(background);
    const CL_Vec2<float> backgroundSize = GetSize2DEntity(background);
    // What is left beside the description: on a screen 1024 wide with q 12 and an area of 879 it
    // is 1024 - (24 + 879 + 10) = 111, and the buttons are 66.6 high.
    const float freeWidth = sw - (2.0f * q + areaWidth + 10.0f);
    const float buttonHeight = 0.6f * freeWidth;
    uint32_t fontId = 0;
    float scale = 1.0f;
    // Fitted once, to the longer of the two captions, so that both buttons share one font and
    // scale.
    FitFontToTextWidth(&fontId, &scale, "Back", freeWidth - 10.0f - MapXFrom1024(10.0f));
    Entity* buttons = container->AddEntity(new Entity("ButtonBG"));
    const float buttonX = backgroundPos.x + backgroundSize.x + 10.0f;
    AddPanelSideButton(buttons, "Buy", {buttonX, backgroundPos.y}, {freeWidth, buttonHeight},
                       {0.5f * freeWidth, 0.46f * buttonHeight}, &OnStoreButtonSelected, fontId, scale);
    Entity* back = AddPanelSideButton(buttons, "Back", {buttonX, backgroundPos.y + backgroundSize.y},
                                      {freeWidth, buttonHeight}, {0.5f * freeWidth, 0.4f * buttonHeight},
                                      &OnStoreButtonSelected, fontId, scale);
    // The same value as kItemAlignBottomLeft of the item buttons: the y given above, the lower
    // edge of the description, is the button's bottom.
    SetAlignmentEntity(back, 4);
    MoveToPositionEntity(back, {2.0f * freeWidth, 0.0f}, kBackSlideMs, kBackSlideCurve, kBackSlideDelayMs);
}

// The tabbed layout has no description area, so the text is dropped there.
void SetStoreDescriptionText(Entity* entity, const std::string& text)
{
    if (!UseNewStoreButtons())
        SetPanelDescriptionText(entity, text);
}

// Closes the store in either layout. A menu without its scroll area is not taken for a standing
// store, and the call then changes nothing, the sound included.
void KillStoreMenu()
{
    Entity* open = OpenStoreContainer();
    Entity* menu = open ? open->GetEntityByName("StoreMenu") : nullptr;
    if (!menu || !menu->GetEntityByName("scroll_child"))
        return;
    RestoreStoreSound();
    // The panel's closing gives back what the store hid.
    if (!CloseServerPanel(menu, "StoreMenuClosing", {"ButtonBG", "TextBG", "Darken"}))
        return;
    // Reached only if the panel really was closed by this call.
    ConsoleGrabMoveToTop();
}

// Turns the sound back on if it is off and tells the world's background that it is in the
// foreground again. With the sound already on it returns at once, so a second call has no effect.
void RestoreStoreSound()
{
    AudioManager* audio = GetAudioManager();
    if (!audio || audio->IsSoundEnabled())
        return;
    audio->SetSoundEnabled(true);
    WorldRenderer* renderer = GetWorldRenderer();
    if (auto* background = renderer ? dynamic_cast<Background*>(renderer->GetBackground()) : nullptr)
        background->OnEnterForeground(nullptr);
}

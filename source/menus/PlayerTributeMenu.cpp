// The player tribute screen; see PlayerTributeMenu.h. It takes the personal settings menu's entity
// name: the two are never open together.
#include "source/menus/PlayerTributeMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerTribute.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/OptionsSubScreens.h"

namespace {

constexpr uint32_t kTributeButtonColor = 0xCCB887FF;

// Gives one tribute list with its "<CR>" markers turned into line breaks for the text box. While
// there is no tribute data the result is empty, so the headings still appear over an empty box.
// The index is not checked here: the caller must keep it inside the texts array.
std::string TributeList(size_t index)
{
    const PlayerTribute* tribute = GetPlayerTribute();
    std::string text = tribute ? tribute->texts[index] : std::string();
    StringReplaceAll("<CR>", "\n", &text);
    return text;
}

Entity* AddTributeLabel(Entity* content, const char* name, float x, float y, const char* text, uint32_t font,
                        float scale)
{
    Entity* label = CreateTextLabelEntity(content, name, x, y, text);
    SetupTextEntity(label, font, scale);
    return label;
}

// Lays the screen out from top to bottom with y as a running cursor: each label is created at the
// current y, measured, and its height added. Old children are removed first, so a second call on
// the same content does not stack a second set of labels.
void AddPlayerTributeContent(Entity* content)
{
    content->RemoveAllEntities();
    const float a = MapXFrom480(10.0f);
    const float s = MapXFrom1024(5.0f);
    float y = GetSize2DEntity(AddTributeLabel(content, "title", a, 0.0f, "Player Tribute", 1, 0.0f)).y;
    y += GetSize2DEntity(AddTributeLabel(content, "sub", a + s, y,
                                         "*This screen is dedicated to pay tribute to the Bramblians who achieved "
                                         "specific feats of strength.*",
                                         0, 0.6f))
             .y +
         MapYFrom320(10.0f);
    struct TributeSection {
        const char* title;
        const char* sub;
    };
    // The order matters: the position of a section in this array is also the index passed to
    // TributeList, so the first heading stands over texts[0] and the second over texts[1]. A new
    // section needs a matching text.
    const TributeSection sections[] = {{"`6Epic Players:\n", "*All epic quests completed and item sponsored.*"},
                                       {"`6Exceptional Mentors:\n", "*2,000 apprentices level 20 mentored.*"}};
    for (size_t i = 0; i < std::size(sections); ++i) {
        y += GetSize2DEntity(AddTributeLabel(content, "title", a, y, sections[i].title, 1, 0.6f)).y;
        // The sub line advances by its height at scale 1, measured before it is made smaller.
        Entity* sub = CreateTextLabelEntity(content, "sub", a + s, y, sections[i].sub);
        y += GetSize2DEntity(sub).y;
        SetupTextEntity(sub, 0, 0.6f);
        Entity* list = CreateTextBoxEntity(content, "list", {a, y}, {MapXFrom480(434.0f), MapYFrom320(200.0f)},
                                           TributeList(i), 1.0f);
        SetupTextEntity(list, 0, 1.0f);
        y += GetSize2DEntity(list).y + MapYFrom320(30.0f);
    }
}

}  // namespace

Entity* CreatePlayerTributeMenu(Entity* optionsMenu)
{
    const FrontEndScreen screen = CreateFrontEndScreen(optionsMenu, "ParentalMenu", false);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    // The scroll area gives up 60 + 10 units of the 320-unit layout height. The Back button starts
    // 40 units above the bottom edge, so the list ends 30 units above it.
    SetSize2DEntity(screen.scroll, {GetSize2DEntity(screen.scroll).x,
                                    GetScreenHeightF() - MapYFrom320(60.0f) - MapYFrom320(10.0f)});
    if (Entity* content = screen.scroll->GetScrollChild())
        AddPlayerTributeContent(content);
    // Comes after the content is filled, because the height of the lists is known only once their
    // text is in place.
    ResizeFrontEndScroll(screen.scroll);
    // PlayerTributeMenuOnButton compares against the name "Back", not the visible "Cancel";
    // changing the name in one place only would leave the screen unable to close by this button.
    Entity* back = AddFrontEndButton(menu, "Back", "Cancel", MapXFrom480(5.0f), GetScreenHeightF() - MapYFrom320(40.0f),
                                     13.0f, kTributeButtonColor, MapYFrom768(20.0f), &PlayerTributeMenuOnButton);
    AddHotKeyToButtonEntity(back, 500000);
    SetButtonStyleEntity(back, 1);
    SlideScreenVerticalEntity(menu, true, 500, 0);
    return menu;
}

// Finds the menu as the button's parent, so the button must stay a direct child of the menu. A
// missing list or button does nothing; a button of another name is logged and then ignored.
void PlayerTributeMenuOnButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    LogMessage("Clicked %s entity at %s", button->GetName().c_str(), list->Get(0).Print().c_str());
    Entity* menu = button->GetParent();
    if (button->GetName() != "Back" || !menu)
        return;
    MarkOptionsSubScreenClosing(menu);
    SlideScreenVerticalEntity(menu, false, 500, 0);
    // The delay equals the 500 ms slide, so the menu lives until it has left the screen; change
    // both together. It also means the menu can still be asked for its parent below.
    GetMessageManager()->CallEntityFunction(menu, 500, "OnDelete", nullptr, TIMER_SYSTEM);
    if (Entity* options = menu->GetParent()) {
        EnableAllButtonsEntity(options, true, 100, TIMER_SYSTEM);
        SetScrollProgressEntity(options->GetEntityByName("scroll"), {0.0f, 0.0f});
    }
}

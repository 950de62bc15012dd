// The shared parts of the full-screen front-end menus; see FrontEndScreen.h.
#include "source/menus/FrontEndScreen.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/util/ScreenUtils.h"

// Builds the shell the front-end menus stand in and the framed text buttons they use. A menu first
// calls CreateFrontEndScreen, fills the scroll's child with its content, then calls
// ResizeFrontEndScroll, and puts its bottom buttons straight on the menu entity. When a button is
// pressed, its handler climbs from that button to its menu with FrontEndMenuHolding.
FrontEndScreen CreateFrontEndScreen(Entity* parent, const std::string& name, bool fingerTracking)
{
    FrontEndScreen screen;
    if (!parent)
        return screen;
    screen.menu = CreateOverlayEntity(parent, name, "interface/large/generic_menu.hxtex", 0.0f, 0.0f);
    if (!screen.menu)
        return screen;
    CL_Vec2<float> size = GetScreenSize();
    SetScaleBySizeEntity(screen.menu, &size, false, false);
    AddFocusEntity(screen.menu, true, 500, 0);
    ScrollParams params;
    // On a 480 by 320 screen the scroll starts at (2, 10) and measures 478 by 262, so it ends 48
    // units above the bottom edge; the menus put their button row in that strip.
    params.pos = MapFrom480x320(2.0f, 10.0f);
    params.size = {GetScreenWidthF() - params.pos.x, GetScreenHeightF() - MapYFrom320(48.0f) - params.pos.y};
    params.fingerTracking = fingerTracking;
    screen.scroll = new Scroll(&params);
    screen.menu->AddEntity(screen.scroll);
    return screen;
}

Entity* FrontEndMenuHolding(Entity* part, const std::string& name)
{
    for (Entity* at = part; at; at = at->GetParent()) {
        if (at->GetName() == name)
            return at;
    }
    return nullptr;
}

void ResizeFrontEndScroll(Scroll* scroll)
{
    VariantList bounds = VariantListFromOne(VariantFromEntity(scroll));
    ResizeScrollBounds(&bounds);
}

Entity* AddFrontEndButton(Entity* parent, const std::string& name, const std::string& caption, float x, float y,
                          float lines, uint32_t color, float padding, void (*handler)(VariantList*))
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, lines);
    Entity* button = CreateTextButtonEntity(parent, name, x, y, caption, false, 0);
    if (!button)
        return nullptr;
    SetupTextEntity(button, font, scale);
    // MoveButtonWithItsFrame expects this frame beside the button, under the name "BGRect" plus
    // the button's name.
    AddBGRectBehindEntity(button, color, color, padding, true, scale, font);
    SetTextShadowColorEntity(button, 150);
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, handler);
    return button;
}

// The about menu; see AboutMenu.h. The credits are this client's own: the libraries it is built
// on, with the notice ENet's licence asks for. The link buttons ask before a web page opens.
#include "source/menus/AboutMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/PopUpMenu.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/FrontEndWebPages.h"
#include "source/menus/MainMenu.h"

#include <iterator>

namespace {

// Builds the about screen as a scrolling column of version, link buttons and credits, with a Back
// button fixed outside the scroll. CreateAboutMenu makes the frame, has FillAboutMenuContent stack
// the rows, then resizes the scroll and slides the menu in. Every button reports to
// AboutMenuOnButton, which tells them apart by entity name: Back swaps this menu for the main
// menu, and other names are passed on with the page table. The names in the two link tables and in
// the handler therefore have to agree.
constexpr uint32_t kAboutButtonColor = 0xccb887ff;

// One link button: `name` becomes the entity's name, which the click handler passes on with
// kAboutPageLinks, and `caption` is the text shown.
struct AboutLinkRow {
    const char* name;
    const char* caption;
};

// The first column is the button's name and the second the question asked before the page opens. A
// new link needs a row here and one in kAboutLinks, under the same name.
constexpr FrontEndPageLink kAboutPageLinks[] = {
    {"privacy", "Visit the Privacy Policy page?", "privacyPageURL"},
    {"terms", "Visit the Terms of Use page?", "termsPageURL"},
    {"eula", "Visit the EULA page?", "eulaPageURL"},
    {"forums", "Visit the`w Bramblia forums``?", "forumsPageURL"},
    {"twitter", "Visit the `wBramblia twitter page``?", "twitterPageURL"},
    {"facebook", "Visit the `wBramblia Facebook page``?", "facebookPageURL"},
};

// The order here is the order on screen, from top to bottom; the order of kAboutPageLinks does not
// affect the layout.
constexpr AboutLinkRow kAboutLinks[] = {
    {"privacy", "Privacy Policy"},     {"terms", "Terms of Use"},
    {"eula", "EULA"},                  {"forums", "Bramblia Forums"},
    {"twitter", "Bramblia On Twitter"}, {"facebook", "Bramblia On Facebook"},
};

constexpr const char* kAboutLibraries =
    "`6Built with:``\n"
    "ENet (networking), SDL2 (window, input and gamepads), OpenGL through Mesa (drawing), OpenAL Soft, "
    "libsndfile and FluidSynth (sound and music), FreeType and the DejaVu fonts (text), zlib (packed files), "
    "Boost, Poco and OpenSSL.\n\n";

constexpr const char* kAboutEnetLicence =
    "This software uses the ENet library under the following licence:\n"
    "Copyright (c) 2002-2020 Lee Salzman\n\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
    "associated documentation files (the \"Software\"), to deal in the Software without restriction, including "
    "without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell "
    "copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the "
    "following conditions:\n\n"
    "The above copyright notice and this permission notice shall be included in all copies or substantial "
    "portions of the Software.\n\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT "
    "LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO "
    "EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN "
    "AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE "
    "OR OTHER DEALINGS IN THE SOFTWARE.\n"
    "(End of ENet's licence.)\n";

// Adds a wrapped text box sized for 20 lines to a screen height. The box is returned after its
// font is set up, so the caller can measure it and place the next row.
Entity* AddAboutText(Entity* content, const char* name, float y, const std::string& text)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 20.0f);
    Entity* box = CreateTextBoxEntity(content, name, {MapXFrom480(5.0f), y}, {MapXFrom480(434.0f), MapYFrom320(200.0f)},
                                      text, 1.0f, 0);
    SetupTextEntity(box, font, scale);
    return box;
}

// Adds a one-line heading, scaled for 13 lines to a screen height and so larger than the body
// text; it is returned for measuring like the text boxes.
Entity* AddAboutTitle(Entity* content, float y, const char* text)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 13.0f);
    Entity* title = CreateTextLabelEntity(content, "Title", 5.0f, y, text);
    SetupTextEntity(title, 1, scale);
    return title;
}

// Lays the rows out with a running y: each row's measured height plus one gap gives the next row's
// top, so longer text or another link pushes down all that follows.
void FillAboutMenuContent(Entity* content)
{
    // Starts from an empty scroll child, as the rows below are placed from the top without regard
    // to anything already there.
    content->RemoveAllEntities();
    const float gap = MapYFrom320(20.0f);
    AddAboutTitle(content, 0.0f, "About");
    BaseApp* app = GetBaseApp();
    // Without an application the version is left blank and the rest of the page is still built.
    const std::string version = app ? app->GetVersionString() : std::string();
    // The first text starts at a fixed 50 units of a 320-high screen, not at the measured end of
    // the title.
    float y = MapYFrom320(50.0f);
    y += GetSize2DEntity(AddAboutText(content, "TextBox1", y, "Bramblia`w " + version + " ``\n")).y + gap;
    for (const AboutLinkRow& link : kAboutLinks) {
        Entity* button = AddFrontEndButton(content, link.name, link.caption, MapXFrom480(5.0f), y, 20.0f,
                                           kAboutButtonColor, MapYFrom768(20.0f), &AboutMenuOnButton);
        // A button that could not be made adds no height, just the gap, and the rows after it
        // still follow.
        y += (button ? GetSize2DEntity(button).y : 0.0f) + gap;
    }
    y += GetSize2DEntity(AddAboutTitle(content, y, "Credits")).y + gap;
    // The size is read once, while the page is being built; the text does not follow a later
    // change.
    const std::string resolution = "Screen resolution: `w" + std::to_string(GetScreenWidth()) + "`` by `w" +
                                   std::to_string(GetScreenHeight()) + "``\n\n";
    // The std::string in the middle makes this a string concatenation; two bare character pointers
    // could not be added.
    AddAboutText(content, "TextBox2", y, kAboutLibraries + resolution + kAboutEnetLicence);
}

}  // namespace

// Returns null when the screen could not be made. A scroll without a content entity still gives a
// menu with its Back button.
Entity* CreateAboutMenu(Entity* parent)
{
    const FrontEndScreen screen = CreateFrontEndScreen(parent, "AboutMenu", true);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    if (Entity* content = screen.scroll->GetScrollChild())
        FillAboutMenuContent(content);
    // Done after the rows are in, when the content has its full height.
    ResizeFrontEndScroll(screen.scroll);
    // A child of the menu and not of the scrolled content, so it stays in place while the credits
    // move.
    Entity* back = AddFrontEndButton(menu, "Back", "Back", MapXFrom480(25.0f), GetScreenHeightF() - MapYFrom320(40.0f),
                                     13.0f, kAboutButtonColor, MapYFrom768(20.0f), &AboutMenuOnButton);
    // The key acts on the Back button itself, so it takes the same path as a click, including the
    // pop-up check in the handler.
    AddHotKeyToButtonEntity(back, 500000);
    SlideScreenEntity(menu, true, 500, 0);
    return menu;
}

void AboutMenuOnButton(VariantList* list)
{
    // A null list, or one whose item 1 holds no entity, ends the call without effect.
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    const std::string name = button->GetName();
    Entity* menu = FrontEndMenuHolding(button, "AboutMenu");
    if (name == "Back" && menu) {
        // While a pop-up is open, such as the question of a link, Back does nothing, so the menu
        // is not taken away underneath it.
        if (IsPopUpOpen())
            return;
        LeaveFrontEndMenu(menu);
        // The parent is read after leaving, so this relies on the menu entity still existing when
        // LeaveFrontEndMenu returns.
        CreateMainMenu(menu->GetParent());
    } else if (name != "Back") {
        // Any name but Back comes here, even when no enclosing menu was found. A Back without a
        // menu matches neither branch and is ignored.
        OfferFrontEndPage(menu, name, kAboutPageLinks, std::size(kAboutPageLinks), false);
    }
}

// The screen-resolution menu of the options: a full-screen panel titled "Resolution settings" with
// a scrolling list of one checkbox line per window size the desktop can show (the current one
// checked) and a "Cancel" button (Escape too). Choosing a line switches the window to that video
// mode at once; the new window rebuilds the menu (without sliding in), so it shows the new size
// checked. The line of the mode in use changes nothing and stays checked. Cancel slides the panel
// out, deletes it and hands control back to the options menu, telling it the menu's origin.
#pragma once

#include "engine/core/Entity.h"

#include <map>
#include <string>

class VariantList;

class ResolutionMenu : public Entity {
public:
    // The options menu creates it beside itself: (its from-main-menu flag, slide in).
    ResolutionMenu(bool fromMainMenu, bool slideIn);

    // Builds the panel under the new parent.
    void OnAdded() override;
    // A new menu of the same origin, not sliding in, under this one's parent.
    void Recreate() override;
    // Fills the scroll area's content with the title and the mode lines.
    void AddScrollContent(Entity* scrollArea);
    // Slides the panel out and deletes it after the slide, with no way back to the options menu (a
    // session lost under it); false when it has no panel.
    bool SlideAway();

private:
    void OnSelect(VariantList* list);
    void OnExit();

    // Line text to the name of its video mode.
    std::map<std::string, std::string> m_labels;
    bool m_bSlideIn;
    bool m_bFromMainMenu;
};

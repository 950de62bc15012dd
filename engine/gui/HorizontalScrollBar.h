// The horizontal bar entity of a scroll area ("HorizontalScrollBar"); a ScrollBar whose render
// component is the horizontal one (which is never reversed).
#pragma once

#include "engine/gui/ScrollBar.h"

class HorizontalScrollBar : public ScrollBar {
public:
    // Null, with an error line, when the entity cannot be made.
    static HorizontalScrollBar* CreateHorizontalScrollBar(const bool& reverse);

    std::unique_ptr<ScrollBarRenderComponent> CreateRenderComponent(const bool& reverse) override;

private:
    HorizontalScrollBar();
};

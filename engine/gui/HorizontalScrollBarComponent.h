// Draws the horizontal scroll bar of a scroll area along the view's bottom edge: the left and right
// caps of "interface/scroll_bar_caps.hxtex" (a 2 x 1 split) and a filled middle, which is also the
// rectangle presses must hit. Its length is the view's width over the content's, its place follows
// the horizontal scroll progress; it is pulled up when the view reaches the screen's bottom edge.
// "disableRender" on the component hides it. A press starts a horizontal thumb drag.
#pragma once

#include "engine/gui/ScrollBarRenderComponent.h"

class HorizontalScrollBarComponent : public ScrollBarRenderComponent {
public:
    HorizontalScrollBarComponent();

    const CL_Rect<float>& GetThumbRect() const override { return m_horizontalThumbRect; }
    void Draw(VariantList* list) override;
    void OnBarInput(VariantList* list, ScrollComponent* scroll) override;
    float GetContentRatio() override;

private:
    CL_Rect<float> m_horizontalThumbRect;
};

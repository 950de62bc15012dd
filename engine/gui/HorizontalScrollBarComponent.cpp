// The horizontal scroll bar's drawing and press; see HorizontalScrollBarComponent.h.
#include "engine/gui/HorizontalScrollBarComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/ScrollComponent.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>

namespace {

// Places and draws the scroll thumb from the view's size, the content ratio and the scroll
// progress. Draw stores the thumb's middle, which GetThumbRect hands out and the bar entity's
// "clipRect" repeats. OnBarInput passes a press on to the scroll component, which does the
// scrolling.
constexpr float kScreenEdgeGap = 6.0f;

}  // namespace

HorizontalScrollBarComponent::HorizontalScrollBarComponent() : ScrollBarRenderComponent(false, 2, 1) {}

// The bounds span the scroll range, so adding the view's width gives the content's: a range of 300
// and a view of 200 give 500 / 200 = 2.5. A view without width gives 0, which Draw treats as
// nothing to scroll.
float HorizontalScrollBarComponent::GetContentRatio()
{
    const float width = ViewSize().x;
    if (width <= 0.0f)
        return 0.0f;
    const CL_Rect<float> bounds = Bounds();
    return (bounds.right - bounds.left + width) / width;
}

void HorizontalScrollBarComponent::Draw(VariantList* list)
{
    if (!Prepare() || !m_bBound || m_pDisableRender->GetUint32() != 0)
        return;
    const float ratio = GetContentRatio();
    if (ratio <= 1.0f) {
        // Cleared so that the place of the last drawn thumb is not handed out while no bar shows.
        m_horizontalThumbRect = {};
        return;
    }
    const float fw = m_pImage->GetFrameWidth();
    const float fh = m_pImage->GetFrameHeight();
    const CL_Vec2<float> view = ViewPosition();
    const CL_Vec2<float> viewSize = ViewSize();
    const CL_Vec2<float> offset = Offset(list);
    const float x = offset.x + view.x;
    float y = offset.y + view.y + viewSize.y - fh;
    if (y >= GetScreenHeightF())
        y -= MapYFrom768(kScreenEdgeGap) + fh;
    // At least two caps wide, so the caps never overlap. A view of 200 with ratio 2.5 gives a
    // length of 80, and progress 0.5 then puts the thumb 60 from the left.
    const float length = std::max(viewSize.x / ratio, 2.0f * fw);
    const float tx = x + (viewSize.x - length) * Progress().x;

    m_pImage->BlitAnim(tx, y, 0, 0, m_drawColor);
    m_pImage->BlitAnim(tx + length - fw, y, 1, 0, m_drawColor);
    m_horizontalThumbRect = {tx + fw, y, tx + length - fw, y + fh};
    DrawFilledRectFromRect(m_horizontalThumbRect, m_drawColor);
    Entity* bar = GetParent();
    if (bar->GetName() == "HorizontalScrollBar")
        bar->GetVar("clipRect")->SetRect(m_horizontalThumbRect);
}

void HorizontalScrollBarComponent::OnBarInput(VariantList* list, ScrollComponent* scroll)
{
    scroll->OnHorizontalBarInput(GetInputMessageType(list), m_pressPoint);
}

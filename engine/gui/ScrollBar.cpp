// The vertical scroll bar entity; see ScrollBar.h.
#include "engine/gui/ScrollBar.h"

#include "engine/core/Log.h"
#include "engine/gui/FilterInputForScrollBarComponent.h"
#include "engine/gui/ScrollBarRenderComponent.h"

#include <new>

namespace {

// Builds the bar in two stages: the factory makes the entity and its parts, and OnAdded later
// attaches the render component, whose thumb rectangle answers the size and position queries.
constexpr int kCreateScrollBarLine = 16;

}  // namespace

ScrollBar::ScrollBar(const std::string& name) : Entity(name) {}

// Defaulted here, where ScrollBarRenderComponent is a complete type, because destroying the
// unique_ptr to it needs the full definition.
ScrollBar::~ScrollBar() = default;

ScrollBar* ScrollBar::CreateScrollBar(const bool& reverse)
{
    ScrollBar* bar = new (std::nothrow) ScrollBar("ScrollBar");
    if (!bar) {
        LogMsgWithLocation("ERROR", "ScrollBar::CreateScrollBar", kCreateScrollBarLine, "pScrollBar != nullptr");
        return nullptr;
    }
    bar->Init(reverse);
    return bar;
}

// Runs after construction, since a virtual call made in the constructor would not reach a
// subclass's CreateRenderComponent.
void ScrollBar::Init(const bool& reverse)
{
    m_pPendingRender = CreateRenderComponent(reverse);
    m_pFilter = AddComponent(MakeFilterInputForScrollBarComponent());
}

std::unique_ptr<ScrollBarRenderComponent> ScrollBar::CreateRenderComponent(const bool& reverse)
{
    return std::make_unique<ScrollBarRenderComponent>(reverse);
}

void ScrollBar::OnAdded()
{
    // The move empties m_pPendingRender, so being added again attaches no second component.
    if (m_pPendingRender)
        m_pRender = AddComponent(std::move(m_pPendingRender));
}

CL_Vec2<float> ScrollBar::GetBarSize() const
{
    if (!m_pRender)
        return {};
    const CL_Rect<float>& thumb = m_pRender->GetThumbRect();
    return {thumb.right - thumb.left, thumb.bottom - thumb.top};
}

CL_Vec2<float> ScrollBar::GetBarPosition() const
{
    if (!m_pRender)
        return {};
    const CL_Rect<float>& thumb = m_pRender->GetThumbRect();
    return {thumb.left, thumb.top};
}

// The vertical bar entity of a scroll area ("ScrollBar"): holds the bar's render component, made by
// the factory but attached only when the bar is first added to its scroll area (so it binds to that
// area, which must already have its scrolling logic), and an input filter that lets presses through
// on the thumb only. The scrolling logic and the filter read the thumb's size and place from it.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/Entity.h"

#include <memory>
#include <string>

class FilterInputForScrollBarComponent;
class ScrollBarRenderComponent;

class ScrollBar : public Entity {
public:
    // Null, with an error line, when the entity cannot be made.
    static ScrollBar* CreateScrollBar(const bool& reverse);
    ~ScrollBar() override;

    void OnAdded() override;
    virtual std::unique_ptr<ScrollBarRenderComponent> CreateRenderComponent(const bool& reverse);

    // Width and height, and the upper-left corner, of the render component's thumb rectangle;
    // (0, 0) without one.
    CL_Vec2<float> GetBarSize() const;
    CL_Vec2<float> GetBarPosition() const;
    ScrollBarRenderComponent* GetRenderComponent() const { return m_pRender; }

protected:
    explicit ScrollBar(const std::string& name);
    // Makes the render component (kept until the bar is added) and attaches the filter.
    void Init(const bool& reverse);

private:
    std::unique_ptr<ScrollBarRenderComponent> m_pPendingRender;
    ScrollBarRenderComponent* m_pRender = nullptr;
    FilterInputForScrollBarComponent* m_pFilter = nullptr;
};

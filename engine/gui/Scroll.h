// The ready-made scroll area: an entity (named "scroll" unless named otherwise) with the scrolling
// logic, an input filter that keeps presses outside the view away from the content, a touch handler
// whose drags drive the scrolling, a render scissor (on the clip entity when one is given), a
// content entity "scroll_child" to which the caller adds the list, and a vertical and a horizontal
// scroll bar. Every movement of the scroll position moves every child (content and bars alike; the
// bars put themselves back on their thumbs when they draw). The caller sets the limits, usually
// from the content's size (ResizeScrollBounds) or with SetBoundsRect. With followParent the view
// keeps the parent's position and size, less a margin of 8 above and below.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/Entity.h"

#include <boost/signals2/connection.hpp>

#include <string>

class FilterInputForScrollComponent;
class HorizontalScrollBar;
class RenderScissorComponent;
class ScrollBar;
class ScrollComponent;
class TouchHandlerComponent;

struct ScrollParams {
    CL_Vec2<float> pos;
    CL_Vec2<float> size;
    bool followParent = false;
    // The vertical thumb runs from the bottom.
    bool reverseBar = false;
    // The entity clipped to the view; the scroll area itself when null. Not owned.
    Entity* clipEntity = nullptr;
    bool fingerTracking = false;
    // The vertical bar is drawn inside the view's right edge.
    bool useScrollWidth = false;
};

class Scroll : public Entity {
public:
    explicit Scroll(const ScrollParams* params);
    Scroll(const std::string& name, const ScrollParams* params);

    // With followParent, ties the view to the new parent's position and size.
    void OnAdded() override;
    // New limits, without announcing them and without moving the content (the next movement
    // clamps to them). Nothing once the scrolling logic is removed.
    void SetBoundsRect(const CL_Rect<float>& rect);
    // (0, 0, 0, 0) once the scrolling logic is removed.
    CL_Rect<float> GetBoundsRect() const;

    // Null once removed from the entity.
    ScrollComponent* GetScrollComponent() const { return m_pScrollComponent; }
    FilterInputForScrollComponent* GetFilter() const { return m_pFilter; }
    TouchHandlerComponent* GetTouchHandler() const { return m_pTouchHandler; }
    RenderScissorComponent* GetScissor() const { return m_pScissor; }
    Entity* GetScrollChild() const { return m_pScrollChild; }
    // Null when the bar could not be made.
    ScrollBar* GetVerticalBar() const { return m_pVerticalBar; }
    HorizontalScrollBar* GetHorizontalBar() const { return m_pHorizontalBar; }
    // The scrolling logic's position before it was clamped, as of its last movement.
    const CL_Vec2<float>& GetScrollPosition() const { return m_scrollPosition; }
    void SetScrollPosition(const CL_Vec2<float>& position) { m_scrollPosition = position; }

private:
    void FollowPosition(Variant* changed);
    void FollowSize(Variant* changed);
    // The scrolling logic was removed: nothing may reach into it any more.
    void OnScrollComponentDeleted(VariantList* list);

    ScrollComponent* m_pScrollComponent = nullptr;
    FilterInputForScrollComponent* m_pFilter = nullptr;
    TouchHandlerComponent* m_pTouchHandler = nullptr;
    RenderScissorComponent* m_pScissor = nullptr;
    Entity* m_pScrollChild = nullptr;
    ScrollBar* m_pVerticalBar = nullptr;
    HorizontalScrollBar* m_pHorizontalBar = nullptr;
    Variant* m_pBoundsRect = nullptr;
    CL_Vec2<float> m_scrollPosition;
    bool m_bFollowParent = false;
    float m_margin = 8.0f;
    // Ends before the entity's own destruction removes the scrolling logic.
    boost::signals2::scoped_connection m_scrollComponentDeleted;
};

// Turns the pointer events that reach its entity's "OnInput" into the entity's touch function
// objects "OnTouchStart", "OnOverStart", "OnOverMove", "OnOverEnd" and "OnTouchEnd", deciding by a
// hit rectangle made of "pos2d", "size2d" and "touchPadding" (default 20, 5, 20, 15). It keeps the
// entity's "touchOver" at 1 while a finger is pressed on (or slid onto) the rectangle. It claims no
// finger and tells fingers apart by nothing: one "over" state serves them all. With
// "ignoreTouchesOutsideRect" set, moves and releases outside the rectangle are ignored.
//
// Every function object gets the touch list: item 0 the position, 1 the entity, 2 the finger
// index (unsigned), 3 whether the position is inside the rectangle (unsigned 1 or 0).
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

// The hit rectangle of the touch components: the entity's rectangle grown by the padding on each
// side. A point is inside when it lies between the bounds, edges included, in either order.
CL_Rect<float> GetTouchHitRect(const CL_Vec2<float>& pos, const CL_Vec2<float>& size, const CL_Rect<float>& padding);
// Calls the entity's function object `name` with the touch list. With `onlyIfPresent` a function
// object the entity does not have is neither made nor called.
void CallTouchFunction(Entity* entity, const char* name, const CL_Vec2<float>& pos, uint32_t finger, bool inside,
                       bool onlyIfPresent = false);

class TouchHandlerComponent : public EntityComponent {
public:
    TouchHandlerComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnInput(VariantList* list);
    void UpdateTouchRect(Variant* changed);
    void OnClickStart(const CL_Vec2<float>& pos, uint32_t finger);
    void OnClickEnd(const CL_Vec2<float>& pos, uint32_t finger);
    void OnClickMove(const CL_Vec2<float>& pos, uint32_t finger);

    CL_Rect<float> m_touchRect;

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pTouchPadding = nullptr;
    Variant* m_pTouchOver = nullptr;
    Variant* m_pIgnoreTouchesOutsideRect = nullptr;
};

std::unique_ptr<TouchHandlerComponent> MakeTouchHandlerComponent();

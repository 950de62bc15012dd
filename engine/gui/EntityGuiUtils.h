// Small pieces of GUI behaviour on entities: checkbox groups (the children of one parent named
// "input_checkicon|..." or "input_checkbox|...", within the parent's "max_checks" and "min_checks",
// 0 meaning no limit; a child that only holds a share of its parent's children passes its boxes on
// to its parent's group), the screen rectangles covered by visible GUI, the scroll limits of a scroll
// area from its content's size, moving a slider with its captions, and taking the tab row down.
#pragma once

#include "engine/core/CL_Rect.h"

#include <vector>

class Entity;
class VariantList;

// Set (uint32 1) on an entity that holds a share of its parent's children, such as a row of a list:
// its checkboxes belong to its parent's group, whose limits it does not have itself.
inline constexpr const char* kCheckGroupOfParentVar = "checkGroupOfParent";

// Checks or unchecks a checkbox ("checked"), within its group's limits; a check icon shows its
// state by "alpha" (1.0 or 0.3), any other checkbox by the frame of its image. With `animate` the
// box bobs, also when the limits refuse the change.
void SetCheckboxEntity(Entity* entity, bool checked, bool animate);
// The checkbox's "OnButtonSelected" handler: item 1 the checkbox; toggles it, animated.
void OnCheckboxButtonSelected(VariantList* list);
// Appends the screen rectangles where the visible rectangles and images below and including the
// entity last drew. The game's menu panels count whatever their "visible".
void GetVisibleGUIRectsEntity(Entity* entity, std::vector<CL_Rect<float>>* rects);
// Item 0 the scroll area: sets the "boundsRect" of its entity "scroll" so the content of
// "scroll_child" can scroll fully into view.
void ResizeScrollBounds(VariantList* list);
// Item 0 an entity inside a scroll area's content: ResizeScrollBounds of its grandparent.
void OnScrollChildSizeChanged(VariantList* list);
// Moves a slider made by CreateSliderEntity, with its track and captions, to x.
void SetSliderPositionEntity(Entity* entity, float x);
// Slides the tab row away and deletes the entity "TabContainer" with its buttons (with the next
// message delivery, so an input handler may call it while the input walk still holds the buttons).
void RemoveTabContainer();

// An input filter: for every input event the input walk delivers, it decides whether its entity and
// the entity's descendants get the event, by writing the verdict into item 3 of the event (0 both,
// 1 neither, 2 the entity but not its descendants). "mode" (read at every event) picks the events
// tested and the test:
//   0 pointer events, inside "clipRect" (the component's) at the parent's position
//   1 click start, move and wheel, inside the entity's own rectangle (GetRect); others pass
//   2 block everything; 3 verdict 2 for everything; 4 pass everything
//   5 as 0, then verdict 2 whatever the test said
//   6 as 0; 7 pointer events, inside GetRect; 8 pointer events, inside "clipRect" placed at the
//     entity's position by its alignment
//   9 click start, end and wheel inside the entity's "clipRect" on the screen; everything else blocked
// Any other mode lets the event through with an error line. A wheel event that passes a test marks
// the application's mouse record 0 handled by the entity, so the world under a list does not zoom.
// The entity's filter count includes the component while it is attached.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <memory>

class Variant;
class VariantList;

class FilterInputComponent : public EntityComponent {
public:
    FilterInputComponent();
    void OnAdd(Entity* entity) override;
    void OnRemove() override;

    // The entity's "pos2d" and "size2d".
    virtual CL_Vec2<float> GetPosition();
    virtual CL_Vec2<float> GetSize();
    // The rectangle from origin + GetPosition() of size GetSize().
    virtual CL_Rect<float> GetRect(const CL_Vec2<float>& origin);

    void OnFilterInput(VariantList* list);

private:
    // Each test writes verdict 1 and returns false when the point is outside.
    bool ClipTest(VariantList* list);
    bool RectangleTest(VariantList* list);
    bool AlignedClipTest(VariantList* list);
    bool EntityClipTest(VariantList* list);
    // The sum of the parent's and its ancestors' positions, plus the entity's alignment offset.
    CL_Vec2<float> AlignedParentOrigin();
    void MarkWheel(VariantList* list);

    Variant* m_pSize2d = nullptr;
    Variant* m_pPos2d = nullptr;
    Variant* m_pAlignment = nullptr;
    Variant* m_pMode = nullptr;
    Variant* m_pClipRect = nullptr;
    Variant* m_pEntityClipRect = nullptr;
};

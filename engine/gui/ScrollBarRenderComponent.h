// Draws the vertical scroll bar of a scroll area: a thumb made of the two caps of
// "interface/scroll_bar_caps.hxtex" (top and bottom frame of a 1 x 2 split) and a filled middle in
// the area's colour ("color", "colorMod", "alpha"; nothing at an alpha of 0.07 or less). The thumb's
// length is the view's height over the content's ("boundsRect" range plus the view), never less than
// its two caps; its place follows the area's scroll progress (from the bottom when reversed). It sits
// just right of the view, inside it with the area's "useScrollWidth", and is pulled in when the view
// reaches the screen's right edge. Each draw moves the bar entity onto its thumb ("pos2d", "size2d",
// "clipRect", the rectangle its filter lets presses through on). A press on the thumb starts a
// thumb drag in the area's scrolling logic, a release ends it; the area's "OnOverStart" and
// "OnOverEnd" fade the bars in (0.6) and out (0.3).
//
// The component lives on the bar entity and binds to the bar's parent, the scroll area (or, when
// that has no scrolling logic, to the bar entity's own). Without either it stays inert. The image
// belongs to the resource cache; a missing one hides the bar.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class ScrollComponent;
class SurfaceAnim;
class Variant;
class VariantList;

class ScrollBarRenderComponent : public EntityComponent {
public:
    static constexpr const char* kCapsFileName = "interface/scroll_bar_caps.hxtex";

    explicit ScrollBarRenderComponent(bool reverse);
    void OnAdd(Entity* entity) override;

    // The rectangle a press on the bar must hit: the drawn thumb and one cap's height beyond each end.
    virtual const CL_Rect<float>& GetThumbRect() const { return m_thumbRect; }
    virtual void Draw(VariantList* list);
    virtual void OnBarInput(VariantList* list, ScrollComponent* scroll);
    // The content's length over the view's; 0 for a view without length.
    virtual float GetContentRatio();

    float GetBarLength() const { return m_barLength; }

protected:
    ScrollBarRenderComponent(bool reverse, int32_t columns, int32_t rows);

    // Whether the bar is visible and its image there; sets the draw colour and the image's frame
    // grid (the image is shared, so the grid is set before every draw).
    bool Prepare();
    CL_Vec2<float> ViewPosition() { return m_pViewPos->GetVector2(); }
    CL_Vec2<float> ViewSize() { return m_pViewSize->GetVector2(); }
    CL_Rect<float> Bounds();
    CL_Vec2<float> Progress();
    // The drawing offset of a render list.
    static CL_Vec2<float> Offset(VariantList* list);

    int32_t m_columns;
    int32_t m_rows;
    bool m_bReverse;
    bool m_bUseScrollWidth = false;
    bool m_bBound = false;
    SurfaceAnim* m_pImage = nullptr;
    uint32_t m_drawColor = 0;
    Variant* m_pDisableRender = nullptr;
    // The last press on the bar, on the screen.
    CL_Vec2<float> m_pressPoint;

private:
    void OnInput(VariantList* list);
    // Reads the limits and progress of that scrolling logic from now on.
    void Bind(EntityComponent* scroll);
    // The scrolling logic was removed: the bar stays inert.
    void OnScrollDeleted(VariantList* list);
    void OnFileNameChanged(Variant* changed);
    void OnAreaOverStart(VariantList* list);
    void OnAreaOverEnd(VariantList* list);
    // Binds "preservedHeight" to the "Inventory" component of the bar's "scroll_child" once it exists.
    void LookForInventoryHeight();

    bool m_bLookForInventoryHeight = true;
    CL_Vec2<float> m_thumbPos;
    CL_Vec2<float> m_thumbSize;
    CL_Rect<float> m_thumbRect;
    float m_barLength = 0.0f;

    Entity* m_pArea = nullptr;
    Variant* m_pViewPos = nullptr;
    Variant* m_pViewSize = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pPreservedHeight = nullptr;
    Variant* m_pFileName = nullptr;
    Variant* m_pBoundsRect = nullptr;
    Variant* m_pProgress2d = nullptr;
};

// Draws a rectangle the size of its entity ("pos2d", "size2d"): filled in "color" (with
// "colorMod" and "alpha"), optionally outlined in the component's "borderColor", optionally
// bevelled, or framed by a nine-part border image ("bmpBorderFileName", a 30 x 30 picture cut
// into 3 x 3 frames). "visualStyle" picks the look: 0 filled, 1 filled and bevelled, 2 and 3
// outline only (3 with a border image: frame without fill). It ignores "visible", and flushes the
// sprite batcher first so the drawing order follows the entity tree.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/EntityComponent.h"

#include <memory>

class SurfaceAnim;
class Variant;
class VariantList;

class RectRenderComponent : public EntityComponent {
public:
    RectRenderComponent();
    void OnAdd(Entity* entity) override;

    // Where the rectangle was last drawn; (0, 0, 0, 0) before the first draw.
    const CL_Rect<float>& GetLastDrawnRect() const { return m_lastDrawnRect; }

private:
    void OnRender(VariantList* list);
    void OnBorderFileNameChanged(Variant* fileName);
    void DrawPlain(const CL_Rect<float>& rect, uint32_t color);

    // Belongs to the resource manager's cache.
    SurfaceAnim* m_pBorder = nullptr;
    CL_Rect<float> m_lastDrawnRect;

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pBorderColor = nullptr;
    Variant* m_pVisualStyle = nullptr;
};

std::unique_ptr<RectRenderComponent> MakeRectRenderComponent();

// Draws a one-pixel line one pixel below its entity's rectangle ("pos2d", "size2d"), in "color"
// with "colorMod" and "alpha", turned by "rotation" about the rectangle's upper-left corner. Text
// buttons carry one when asked for an underline.
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class Variant;
class VariantList;

class UnderlineRenderComponent : public EntityComponent {
public:
    UnderlineRenderComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnRender(VariantList* list);

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pRotation = nullptr;
};

std::unique_ptr<UnderlineRenderComponent> MakeUnderlineRenderComponent();

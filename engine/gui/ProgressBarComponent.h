// Draws a bar showing the fraction "progress" (1 = full), horizontal ("type" 0) or vertical (other
// types; 1 fills from the bottom unless "flipY"), as rectangles ("color" fill over an optional
// "backgroundColor" with optional "borderColor" outlines) or as the upper-left part of the image
// "fileName". A new "progress" is not jumped to: the drawn value slides there from what is shown
// over "interpolationTimeMS" of game time, eased by "interpolation" (0 linear, 1 smooth step, 2
// ease out, 3 ease in). Setting "visualProgress" shows "progress" at once. With "drawIfZero" 0 (it
// becomes 0 when the component is added) a bar drawn at exactly 0 is not drawn at all.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>

class SurfaceAnim;
class Variant;
class VariantList;

class ProgressBarComponent : public EntityComponent {
public:
    ProgressBarComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnScaleChanged(Variant* scale);
    void OnRender(VariantList* list);
    void OnFileNameChanged(Variant* fileName);
    void OnProgressChanged(Variant* progress);
    void OnVisualProgressChanged(Variant* visualProgress);
    // The eased share of the current slide that has passed, 0 to 1.
    float GetEasedFraction() const;
    bool HasLoadedImage() const;
    void SizeFromImage();

    float m_interpolationStart = 0.0f;
    uint32_t m_lastSetTick = 0;
    // Belongs to the resource manager's cache.
    SurfaceAnim* m_pImage = nullptr;

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pType = nullptr;
    Variant* m_pInterpolationTimeMS = nullptr;
    Variant* m_pInterpolation = nullptr;
    Variant* m_pBorderColor = nullptr;
    Variant* m_pBackgroundColor = nullptr;
    Variant* m_pProgress = nullptr;
    Variant* m_pVisualProgress = nullptr;
    Variant* m_pProgressOfLastSet = nullptr;
    Variant* m_pFlipX = nullptr;
    Variant* m_pFlipY = nullptr;
    Variant* m_pDrawIfZero = nullptr;
};

// Draws an image at its entity's "pos2d": the whole picture, or one frame ("frameX", "frameY") of
// a picture cut into a grid of equal frames; scaled by "scale2d", mirrored by "flipX"/"flipY",
// rotated by "rotation" about "rotationCenter" and tinted by "color", "colorMod" and "alpha".
// Setting the component's "fileName" takes the picture from the resource manager's cache (shared
// with every other user of the file); SetSurface shows a surface the caller got itself. The
// entity's "size2d" follows the scaled frame size, so touch areas and alignment follow the image.
// Function objects: "SetupAnim" (frames across, down), "SetupAnimBySize" (frame width, height),
// "SetupAnimFrames" (a count and up to six frame positions, stepped through one a second of the
// system clock) and "RemoveAnimFrames".
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class SurfaceAnim;
class Variant;
class VariantList;

class OverlayRenderComponent : public EntityComponent {
public:
    OverlayRenderComponent();
    // With "unloadImageAtOnKill" set the picture's texture is dropped (other users of the cached
    // surface read it again when they next draw); an owned surface is deleted.
    ~OverlayRenderComponent() override;
    void OnAdd(Entity* entity) override;

    // Shows `surface` (null shows nothing); with `owned` the component deletes it when it is
    // replaced or the component dies.
    void SetSurface(SurfaceAnim* surface, bool owned);
    // Where the image was last drawn, unrotated; (0, 0, 0, 0) before the first draw.
    const CL_Rect<float>& GetLastDrawnRect() const { return m_lastDrawnRect; }

private:
    void OnFileNameChanged(Variant* fileName);
    void OnScaleChanged(Variant* scale);
    void OnRender(VariantList* list);
    void OnUpdate(VariantList* list);
    void SetupAnim(VariantList* list);
    void SetupAnimBySize(VariantList* list);
    void SetupAnimFrames(VariantList* list);
    void RemoveAnimFrames(VariantList* list);

    bool HasLoadedSurface() const;
    // Logs when there is no image to cut into frames.
    bool HasSurfaceForGrid() const;
    void ReleaseOwnedSurface();
    void RefreshSizes();
    void RefreshEntitySize();

    SurfaceAnim* m_pSurface = nullptr;
    bool m_bOwnsSurface = false;
    std::vector<std::pair<int32_t, int32_t>> m_frames;
    bool m_bStepping = false;
    CL_Rect<float> m_lastDrawnRect;

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pRotation = nullptr;
    Variant* m_pRotationCenter = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pUsePersonalColorMod = nullptr;
    Variant* m_pPersonalColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pVisible = nullptr;
    Variant* m_pFrameX = nullptr;
    Variant* m_pFrameY = nullptr;
    Variant* m_pFlipX = nullptr;
    Variant* m_pFlipY = nullptr;
    Variant* m_pFileName = nullptr;
    Variant* m_pFrameSize2d = nullptr;
};

std::unique_ptr<OverlayRenderComponent> MakeOverlayRenderComponent();

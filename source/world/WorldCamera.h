// The world renderer's camera: maps world pixels (tiles are 32 pixels) to screen pixels and back,
// knows the part of the world in view and follows the local player. Its renderer feeds it the view
// size and zoom every frame (Follow) and the screen position of the view every draw.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;
class WorldRenderer;

class WorldCamera {
public:
    WorldCamera() = default;
    virtual ~WorldCamera() = default;
    WorldCamera(const WorldCamera&) = delete;
    WorldCamera& operator=(const WorldCamera&) = delete;

    CL_Vec2<float> GetPos() const { return m_pos; }
    CL_Vec2<float> GetZoom() const { return m_zoom; }
    // (offset, offset + screen size) on the screen.
    CL_Rect<float> GetScreenRect() const;
    // (position, position + view size) in world pixels.
    CL_Rect<float> GetViewRect() const;
    void SetScreenOffset(const CL_Vec2<float>& offset) { m_screenOffset = offset; }
    CL_Vec2<float> GetScreenOffset() const { return m_screenOffset; }

    // Takes the frame's size and zoom, centres on the local player (or the fixed target) with room
    // for the HUD, and keeps the view inside the world; a world smaller than the view lies against
    // its right or bottom edge.
    void Follow(const CL_Vec2<float>& screenSize, const CL_Vec2<float>& zoom);

    // Each coordinate truncated towards zero.
    CL_Vec2<float> WorldToScreen(const CL_Vec2<float>& world) const;
    // Position + screen / zoom - offset. Leaves screen / zoom in `screen`: callers rely on that.
    CL_Vec2<float> ScreenToWorld(CL_Vec2<float>& screen) const;

    // One frame at a world position, drawn at once. `scale` is multiplied by the zoom in place, so
    // a second call with the same vector draws larger again. With the additive flag clear an
    // additive surface is drawn premultiplied for this call.
    void DrawSurfaceFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, const CL_Vec2<float>& worldPos,
                          CL_Vec2<float>& scale, uint32_t alignment, uint32_t color, float rotation,
                          const CL_Vec2<float>& pivotOffset, bool flipX, bool flipY, int32_t edgeInset);

    // The two screen y values the HUD publishes: the top edge of the inventory panel and the lower
    // edge of the console log area. Until the HUD lays them out the target sits 32 pixels above
    // the middle of the screen.
    void SetHudEdges(float inventoryTop, float consoleBottom);

    WorldRenderer* m_pRenderer = nullptr;
    CL_Vec2<float> m_pos{0.0f, 0.0f};
    CL_Vec2<float> m_target{0.0f, 0.0f};
    CL_Vec2<float> m_fixedTarget{0.0f, 0.0f};
    CL_Vec2<float> m_zoom{1.0f, 1.0f};
    CL_Vec2<float> m_screenOffset{0.0f, 0.0f};
    CL_Vec2<float> m_screenSize{0.0f, 0.0f};
    CL_Vec2<float> m_viewSize{0.0f, 0.0f};
    bool m_bFixedTarget = false;
    bool m_bAdditive = true;

private:
    // Whether the target of this frame is known: the fixed target, or the local player's centre.
    bool FindTarget();
    void ClampToWorld();

    bool m_bHudEdgesSet = false;
    float m_inventoryTop = 0.0f;
    float m_consoleBottom = 0.0f;
};

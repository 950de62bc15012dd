// The tutorial arrows the server places, kept by name: one arrow per name, drawn in name order over
// the world after its texts, and again on top of the GUI by the "OverlayIndicators" entity. Entering
// or leaving a world keeps them.
#pragma once

#include "world/HudIndicatorObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

class SurfaceAnim;
class Variant;

class HudIndicatorManager {
public:
    // Arrows kept at once. A tutorial points at a few things at a time; a server naming ever new
    // arrows would grow the list (and the drawing of every frame) without end, so a new name beyond
    // this takes the place of the arrow placed longest ago: the last arrow is the tutorial's step now.
    static constexpr size_t kMaxIndicators = 64;

    HudIndicatorManager() = default;
    virtual ~HudIndicatorManager() = default;
    HudIndicatorManager(const HudIndicatorManager&) = delete;
    HudIndicatorManager& operator=(const HudIndicatorManager&) = delete;

    // "interface/tutorial/tut_arrow.hxtex", cut into 128 x 128 frames.
    void LoadArrowSurface();
    // Replaces the arrow of that name (a new name when kMaxIndicators are kept replaces the arrow
    // placed longest ago); nothing when the arrow picture cannot be loaded. `flag` has no effect on
    // the arrow. A target type other than 0, 1 and 2 makes an arrow that never shows.
    void AddIndicator(const std::string& name, int32_t angle, bool flag, int32_t targetType, Variant& target);
    void RemoveIndicator(const std::string& name);
    void Clear();

    void Update();
    // Over the world (tile arrows through the world camera), and again over the GUI.
    void Render();
    void RenderOverlay() { Render(); }

    size_t GetIndicatorCount() const { return m_indicators.size(); }
    HudIndicatorObject* FindIndicator(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<HudIndicatorObject>> m_indicators;
    // The names in the order their arrows were last placed, the oldest first.
    std::deque<std::string> m_placedOrder;
    SurfaceAnim* m_pArrowSurface = nullptr;
};

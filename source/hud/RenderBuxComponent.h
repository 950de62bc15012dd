// The gem counter of "BuxEnt": a gem icon whose upper-right corner is the entity's "pos2d", the
// gem total written to its left with a shadow, and a count that runs the shown amount to the wallet
// with a pick-up sound. It places the touch area "GemTouch" over the icon and keeps the point where
// flying gems land. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>
#include <string>

class SurfaceAnim;
class Variant;
class VariantList;

class RenderBuxComponent : public EntityComponent {
public:
    RenderBuxComponent();

    void OnAdd(Entity* entity) override;

    // Rebuilds and measures the text from the shown amount.
    void UpdateText();
    // Shows the wallet at once.
    void SnapToWallet();
    // Lets the shown amount count to the wallet, in a few seconds however far it lies.
    void StartCounting();
    // "GemTouch" is placed over the icon at the next draw.
    void RequestTouchLayout();

    const std::string& GetText() const { return m_text; }
    double GetShownAmount() const { return m_shownAmount; }
    bool IsCounting() const { return !m_bDone; }

private:
    void OnUpdate(VariantList* list);
    void OnRender(VariantList* list);
    float IconScaledWidth() const;
    float IconScaledHeight() const;

    Variant* m_pPos2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    bool m_bDone = true;
    Variant* m_pSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    float m_fontScale = 1.0f;
    uint32_t m_fontID = 0;
    SurfaceAnim* m_pIcon = nullptr;
    double m_shownAmount = 0.0;
    // The least step of 20 ms while the count is 1,000 or more from the wallet (StartCounting).
    double m_fastStep = 0.0;
    int32_t m_lastShownInteger = 0;
    uint32_t m_nextSoundTime = 0;
    std::string m_text;
    float m_textWidth = 0.0f;
    float m_textHeight = 0.0f;
    float m_iconScale = 0.0f;
    bool m_bTouchLayoutPending = true;
};

std::unique_ptr<RenderBuxComponent> MakeRenderBuxComponent();
// The "RenderBux" component of "BuxEnt", or null when either is missing.
RenderBuxComponent* GetRenderBuxComponent();
// Where flying gems land: half an icon left of and above the icon's upper-right corner, as last drawn.
CL_Vec2<float> GetGemTargetPoint();

// The gem counter; see RenderBuxComponent.h.
#include "source/hud/RenderBuxComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/GameTimer.h"
#include "engine/core/VariantList.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/GuiConnect.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/NumberText.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the gem count beside its icon and runs the shown number towards the wallet's amount. OnAdd
// hooks the component to its entity's update and render calls. StartCounting sets the count going,
// OnUpdate moves it until it meets the wallet, and UpdateText caches the text and its measures,
// from which OnRender draws. Rendering also publishes the point returned by GetGemTargetPoint and,
// when asked, fits the "GemTouch" entity to the icon.
constexpr float kBuxLinesPerScreen = 19.0f;
constexpr const char* kBuxIconFile = "interface/cash_icon_overlay.hxtex";
constexpr const char* kBuxPickupSound = "audio/gem_pickup.wav";
constexpr uint32_t kBuxSoundGapMs = 50;
constexpr float kBuxTextGap = 6.0f;
constexpr float kBuxShadowOffset = 2.0f;
constexpr uint32_t kBuxShadowColor = 150;

// Written at each draw, so it keeps the last drawn place while the HUD is hidden.
CL_Vec2<float> g_gemTargetPoint;

// The count's steps of 20 ms in which it covers the distance down to its last 1,000 at the most,
// however far the wallet lies: 200 a step would take days to a wallet of 2^31 gems, with the pick-up
// sound all the while. Up to some 20,000 gems the count keeps its step of 200.
constexpr double kLongestFastCountSteps = 100.0;
constexpr double kFastCountStep = 200.0;
constexpr double kFastCountDistance = 1000.0;

// Without game logic the wallet counts as empty.
double WalletGems()
{
    const GameLogicComponent* logic = GetGameLogic();
    return logic ? static_cast<double>(logic->m_gems) : 0.0;
}

// How far the shown amount moves per 20 ms: faster the further it is from the wallet, and at least
// `fastStep` while it is 1,000 or more away.
double CountStepPer20Ms(double distance, double fastStep)
{
    // A count begun 500,000 away has a `fastStep` of 5,000 and so needs about 100 steps to come
    // near; one begun 5,000 away would get 50 and is raised to 200.
    if (distance >= kFastCountDistance)
        return std::max(kFastCountStep, fastStep);
    // From 999 away, 45 steps of 20 lead to 99, 45 of 2 to 9 and 45 of 0.2 to the end: 135 steps,
    // or about 2.7 seconds.
    if (distance >= 100.0)
        return 20.0;
    if (distance > 10.0)
        return 2.0;
    return 0.2;
}

// With no app there is nothing that hides the HUD, so the counter is drawn.
bool IsHudHidden()
{
    const App* app = GetExistingApp();
    return app && app->IsUIHidden();
}

}  // namespace

RenderBuxComponent::RenderBuxComponent() { SetName("RenderBux"); }

void RenderBuxComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    // These pointers are kept and read at each draw, so a change to the entity's variables shows
    // without telling the component.
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &RenderBuxComponent::OnRender);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &RenderBuxComponent::OnUpdate);
    // The font must be chosen before UpdateText, which measures with it; the icon is loaded before
    // it too, as its scale comes from the text's height.
    FitFontToLinesPerScreenHeight(&m_fontID, &m_fontScale, kBuxLinesPerScreen);
    if (ResourceManager* resources = GetResourceManager())
        m_pIcon = resources->GetSurfaceAnim(kBuxIconFile, true);
    UpdateText();
    // The counter opens at the wallet's amount instead of counting up to it.
    SnapToWallet();
}

void RenderBuxComponent::UpdateText()
{
    // The fraction is cut off: counting up, 12.8 still shows 12, and counting down from 13 the 12
    // appears with the first small step. OnUpdate compares with this integer to see when the text
    // is out of date.
    m_lastShownInteger = TruncateToInt(m_shownAmount);
    m_text = FormatGroupedNumber(m_lastShownInteger, 0);
    BaseApp* app = GetBaseApp();
    const CL_Vec2<float> size = app ? app->GetFont(static_cast<int>(m_fontID))->MeasureText(m_text, m_fontScale)
                                    : CL_Vec2<float>(0.0f, 0.0f);
    m_textWidth = size.x;
    m_textHeight = size.y;
    const float iconHeight = m_pIcon ? m_pIcon->GetFrameHeight() : 0.0f;
    // A missing icon has no height to fit to; nothing of it is drawn then.
    m_iconScale = iconHeight > 0.0f ? m_textHeight / iconHeight : 0.0f;
}

// Leaves `m_bDone` alone; a count still running finds no distance left and ends itself at the next
// update.
void RenderBuxComponent::SnapToWallet()
{
    m_shownAmount = WalletGems();
    UpdateText();
}

void RenderBuxComponent::StartCounting()
{
    m_bDone = false;
    // Fixed once from the distance at the start, in either direction. Taken anew at each step it
    // would shrink with the distance and the count would slow down.
    m_fastStep = std::fabs(WalletGems() - m_shownAmount) / kLongestFastCountSteps;
}

// Only marks the wish: the icon's final place includes the offset that OnRender receives, so the
// work waits for the next draw.
void RenderBuxComponent::RequestTouchLayout() { m_bTouchLayoutPending = true; }

float RenderBuxComponent::IconScaledWidth() const { return m_pIcon ? m_pIcon->GetFrameWidth() * m_iconScale : 0.0f; }

float RenderBuxComponent::IconScaledHeight() const
{
    return m_pIcon ? m_pIcon->GetFrameHeight() * m_iconScale : 0.0f;
}

void RenderBuxComponent::OnUpdate(VariantList*)
{
    if (m_bDone)
        return;
    // Read at each update, so gems gained or spent during a count move its goal.
    const double wallet = WalletGems();
    BaseApp* app = GetBaseApp();
    const double frameFactor = app ? app->GetGameTimer()->GetFrameFactor() : 1.0;
    // The frame factor turns the step per 20 ms into one for this frame: at a distance of 50 and a
    // factor of 0.5 the count moves by 1.
    const double step = CountStepPer20Ms(std::fabs(wallet - m_shownAmount), m_fastStep) * frameFactor;
    // In a double, whose whole numbers reach far past the int's: a float's steps near 2^31 are 256,
    // and the last steps of 20 and less would never move it.
    m_shownAmount =
        m_shownAmount > wallet ? std::max(wallet, m_shownAmount - step) : std::min(wallet, m_shownAmount + step);
    // Steps below 1 often leave the whole number as it was; then neither the text is rebuilt nor
    // the sound played.
    if (TruncateToInt(m_shownAmount) != m_lastShownInteger) {
        UpdateText();
        const uint32_t now = GetTick(GetTiming());
        // The number can change on each frame, so the gap keeps the sounds from piling up.
        if (m_nextSoundTime < now) {
            m_nextSoundTime = now + kBuxSoundGapMs;
            if (AudioManager* audio = GetAudioManager())
                audio->Play(kBuxPickupSound);
        }
    }
    // Exact equality is reliable here, because the clamp above ends on the wallet's own value and
    // never steps past it.
    if (m_shownAmount == wallet)
        m_bDone = true;
}

void RenderBuxComponent::OnRender(VariantList* list)
{
    // Leaving this early also keeps a pending touch layout waiting until the HUD is drawn again.
    if (IsHudHidden())
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> p = offset + m_pPos2d->GetVector2();
    const float alpha = m_pAlpha->GetFloat();
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), alpha);
    if (m_pIcon && m_iconScale > 0.0f)
        m_pIcon->BlitScaled(p.x, p.y, {m_iconScale, m_iconScale}, kAlignTopRight, color);
    if (m_bTouchLayoutPending) {
        Entity* root = GetEntityRoot();
        if (Entity* touch = root ? root->GetEntityByName("GemTouch") : nullptr) {
            touch->GetVar("pos2d")->SetVector2(p);
            touch->GetVar("size2d")->SetVector2({IconScaledWidth(), IconScaledHeight()});
            // The touch area takes the icon's own alignment, position and size, so the two cover
            // the same rectangle.
            touch->GetVar("alignment")->SetUint32(kAlignTopRight);
        }
        m_bTouchLayoutPending = false;
    }
    g_gemTargetPoint = {p.x - IconScaledWidth() / 2.0f, p.y - IconScaledWidth() / 2.0f};
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    HXFont* font = app->GetFont(static_cast<int>(m_fontID));
    // The text ends 6 pixels left of the icon: with p.x at 1000, an icon 40 wide and text 100 wide
    // it starts at 854 and ends at 954.
    const float tx = p.x - (IconScaledWidth() + kBuxTextGap) - m_textWidth;
    // The shadow is drawn first so that the number lies over it.
    font->DrawScaled(tx + kBuxShadowOffset, p.y + kBuxShadowOffset, m_text, m_fontScale,
                     CombineColors(kBuxShadowColor, kBuxShadowColor, alpha));
    font->DrawScaledUnicode(tx, p.y, m_text, m_fontScale, color);
}

std::unique_ptr<RenderBuxComponent> MakeRenderBuxComponent() { return std::make_unique<RenderBuxComponent>(); }

// Null when the root, the "BuxEnt" entity or its component is absent, so callers must check before
// use.
RenderBuxComponent* GetRenderBuxComponent()
{
    Entity* root = GetEntityRoot();
    Entity* bux = root ? root->GetEntityByName("BuxEnt") : nullptr;
    return bux ? dynamic_cast<RenderBuxComponent*>(bux->GetComponentByName("RenderBux")) : nullptr;
}

CL_Vec2<float> GetGemTargetPoint() { return g_gemTargetPoint; }

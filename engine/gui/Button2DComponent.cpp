// The button behaviour; see Button2DComponent.h.
#include "engine/gui/Button2DComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/FakeInput.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/input/ButtonCallbackRegistry.h"

#include <cmath>

namespace {

// Turns an entity's touch signals into clicks. OnAdd fetches the variables and connects the
// handlers; the over handlers show and undo the pressed look, while touch start and touch end
// decide by button style when to call Click, which plays the sound and queues "OnButtonSelected".
// The handlers share the saved look, the pressed flag and the next click time, so SaveLook has to
// run before a look is pressed or restored.
constexpr uint32_t kButtonStyleOnRelease = 0;
// Clicks on touch start, then sends a click-end message itself if there is a repeat delay.
constexpr uint32_t kButtonStyleOnPressWithRelease = 1;
// Clicks on touch end, but only if the touch also started on this button.
constexpr uint32_t kButtonStyleOnReleaseAfterPress = 2;
constexpr uint32_t kButtonStyleOnPress = 3;
constexpr uint32_t kVisualStyleAlpha = 1;
constexpr uint32_t kVisualStyleScaleDown = 2;
// Alpha stays 0 until a click shows the button for the length of the repeat delay.
constexpr uint32_t kVisualStyleHiddenUntilClicked = 3;
constexpr float kPressedAlphaFactor = 0.5f;
constexpr uint32_t kSelectedDelayMs = 1;
constexpr const char* kDefaultClickSound = "audio/click.wav";

uint32_t g_defaultButtonStyle = kButtonStyleOnPressWithRelease;

}  // namespace

// Read in OnAdd as the default for "buttonStyle", so a change reaches only components added
// afterwards.
void SetDefaultButtonStyle(uint32_t style)
{
    g_defaultButtonStyle = style;
}

uint32_t GetDefaultButtonStyle() { return g_defaultButtonStyle; }

Button2DComponent::Button2DComponent()
{
    SetName("Button2D");
}

Button2DComponent::~Button2DComponent()
{
    // The registered callback captures `this`, so it must be gone before the object is.
    if (m_buttonId != 0)
        GetButtonCallbackRegistry().ReleaseButtonCallback(m_registration);
}

void Button2DComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_nextClickTime = 0;
    m_pOnClickAudioFile = GetVarWithDefault("onClickAudioFile", VariantFromString(kDefaultClickSound));
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pRepeatDelayMS = GetVarWithDefault("repeatDelayMS", VariantFromUint32(250));
    m_pVisualStyle = GetVarWithDefault("visualStyle", VariantFromUint32(kVisualStyleAlpha));
    m_pButtonStyle = GetVarWithDefault("buttonStyle", VariantFromUint32(g_defaultButtonStyle));
    m_pFileName = GetVar("fileName");
    m_pOverFileName = GetVar("overFileName");
    // From here on the variables belong to the entity, so its other components can share them;
    // those above are the component's own.
    m_pTouchOver = entity->GetVarWithDefault("touchOver", VariantFromUint32(0));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pTouchPadding = entity->GetVarWithDefault("touchPadding", VariantFromRect({}));
    m_pVisible = entity->GetVarWithDefault("visible", VariantFromUint32(1));
    m_pScaleDownValue = entity->GetVarWithDefault("scaleDownValue", VariantFromFloat(0.9f));
    m_pCheckMoveDistance = entity->GetVarWithDefault("checkMoveDistanceBeforeRelease", VariantFromFloat(0.0f));

    GuiConnectFunction(entity->GetFunction("PerformClick"), this, &Button2DComponent::Click);
    GuiConnectFunction(entity->GetFunction("OnTouchEnd"), this, &Button2DComponent::OnTouchEnd);
    GuiConnectFunction(entity->GetFunction("OnTouchStart"), this, &Button2DComponent::OnTouchStart);
    GuiConnectFunction(entity->GetFunction("OnOverStart"), this, &Button2DComponent::OnOverStart);
    GuiConnectFunction(entity->GetFunction("OnOverMove"), this, &Button2DComponent::OnOverMove);
    GuiConnectFunction(entity->GetFunction("OnOverEnd"), this, &Button2DComponent::OnOverEnd);
    GuiConnectChange(m_pFileName, this, &Button2DComponent::OnImageChanged);
    GuiConnectChange(m_pOverFileName, this, &Button2DComponent::OnImageChanged);
    // The hidden style takes effect through this signal, so it has to be set after the component
    // is added.
    GuiConnectChange(m_pVisualStyle, this, &Button2DComponent::OnVisualStyleChanged);
}

void Button2DComponent::SetButtonId(uint32_t id)
{
    // The old registration goes first, so a component holds at most one. Id 0 just disconnects.
    if (m_buttonId != 0)
        GetButtonCallbackRegistry().ReleaseButtonCallback(m_registration);
    m_buttonId = id;
    if (id == 0)
        return;
    m_registration = GetButtonCallbackRegistry().RegisterButtonCallback(
        static_cast<int32_t>(id), [this](const ButtonState& state) { OnButtonState(state); });
}

TouchTrackInfo* Button2DComponent::TouchOf(VariantList* list)
{
    BaseApp* app = GetBaseApp();
    if (!app || !list)
        return nullptr;
    // Item 2 of a touch signal holds the touch's index. Handlers must cope with null, as a click
    // may come without a touch.
    return app->GetTouch(static_cast<int>(list->Get(2).GetUint32()));
}

bool Button2DComponent::IsUsable() const
{
    return m_pDisabled->GetUint32() == 0 && m_pVisible->GetUint32() != 0;
}

void Button2DComponent::OnImageChanged(Variant*)
{
    UpdateImage();
}

void Button2DComponent::UpdateImage()
{
    const std::string& normal = m_pFileName->GetString();
    const std::string& over = m_pOverFileName->GetString();
    // With neither image named, the overlay keeps the file it already has.
    if (normal.empty() && over.empty())
        return;
    EntityComponent* overlay = GetParent()->GetComponentByName("OverlayRender");
    if (!overlay)
        return;
    overlay->GetVar("fileName")->SetString(m_pTouchOver->GetUint32() != 0 ? over : normal);
}

void Button2DComponent::SaveLook()
{
    // Saves only what the current style alters. The hidden style is left out because
    // OnVisualStyleChanged saves its alpha before clearing it.
    switch (m_pVisualStyle->GetUint32()) {
    case kVisualStyleAlpha: m_savedAlpha = m_pAlpha->GetFloat(); break;
    case kVisualStyleScaleDown:
        m_savedScale = m_pScale2d->GetVector2();
        m_savedPadding = m_pTouchPadding->GetRect();
        break;
    default: break;
    }
}

void Button2DComponent::ShowPressedLook()
{
    switch (m_pVisualStyle->GetUint32()) {
    // Computed from the saved alpha, not the current one, so repeated calls do not darken further:
    // 0.8 shows as 0.4 each time.
    case kVisualStyleAlpha: m_pAlpha->SetFloat(m_savedAlpha * kPressedAlphaFactor); break;
    case kVisualStyleScaleDown: {
        Variant* size = GetParent()->GetShared()->GetVarIfExists("size2d");
        // Has to be read before the scale is set, since that changes "size2d". If the variable is
        // absent both sizes are 0 and the padding stays as saved.
        const CL_Vec2<float> before = size ? size->GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
        m_pScale2d->SetVector2(m_savedScale * m_pScaleDownValue->GetFloat());
        // The image component has scaled "size2d" with the new scale by now; the touch area keeps
        // the unscaled button's size.
        const CL_Vec2<float> after = size ? size->GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
        // Half of the lost size goes to each side: a 100 x 40 button shrunk to 90 x 36 gets 5 more
        // left and right and 2 more above and below.
        const float dx = (before.x - after.x) / 2.0f;
        const float dy = (before.y - after.y) / 2.0f;
        m_pTouchPadding->SetRect(CL_Rect<float>(m_savedPadding.left + dx, m_savedPadding.top + dy,
                                                m_savedPadding.right + dx, m_savedPadding.bottom + dy));
        break;
    }
    default: break;
    }
}

void Button2DComponent::RestoreLook()
{
    UpdateImage();
    switch (m_pVisualStyle->GetUint32()) {
    case kVisualStyleAlpha: m_pAlpha->SetFloat(m_savedAlpha); break;
    case kVisualStyleScaleDown:
        m_pScale2d->SetVector2(m_savedScale);
        m_pTouchPadding->SetRect(m_savedPadding);
        break;
    default: break;
    }
}

void Button2DComponent::OnOverStart(VariantList* list)
{
    // Saved ahead of the early returns, because OnOverEnd writes the saved look back in any case.
    SaveLook();
    // In this style a finger that slides in from elsewhere does not highlight the button.
    if (m_pButtonStyle->GetUint32() == kButtonStyleOnReleaseAfterPress && !m_bPressed)
        return;
    UpdateImage();
    const TouchTrackInfo* touch = TouchOf(list);
    if ((touch && touch->WasHandled()) || !IsUsable())
        return;
    // The same limit as in Click, so the button does not look pressed while a click would still be
    // refused.
    if (m_nextClickTime < GetGuiTick(TIMER_SYSTEM))
        ShowPressedLook();
}

void Button2DComponent::OnTouchStart(VariantList* list)
{
    TouchTrackInfo* touch = TouchOf(list);
    if (touch && touch->WasHandled())
        return;
    // Set for every style, though only release-after-press needs it in order to click.
    m_bPressed = true;
    const uint32_t style = m_pButtonStyle->GetUint32();
    if (style != kButtonStyleOnPressWithRelease && style != kButtonStyleOnPress)
        return;
    // Claimed before the click, so that other entities find the touch already handled.
    if (touch)
        touch->MarkHandled(true, GetParent());
    // Click writes the saved look back, so it must be filled even if no over-start came before.
    SaveLook();
    Click(list);
}

void Button2DComponent::OnTouchEnd(VariantList* list)
{
    switch (m_pButtonStyle->GetUint32()) {
    case kButtonStyleOnRelease: {
        const TouchTrackInfo* touch = TouchOf(list);
        Entity* handler = touch ? touch->GetEntityThatHandledIt() : nullptr;
        // A touch claimed by another entity does not click here. One that is unclaimed, or claimed
        // by this button, goes on.
        if (touch && touch->WasHandled() && handler && handler != GetParent()) {
            m_bPressed = false;
            return;
        }
        m_bPressed = false;
        if (m_pDisabled->GetUint32() == 0)
            Click(list);
        return;
    }
    case kButtonStyleOnReleaseAfterPress: {
        // Copied and cleared before Click, so the flag is already down while the click runs.
        const bool pressed = m_bPressed;
        m_bPressed = false;
        if (pressed && m_pDisabled->GetUint32() == 0)
            Click(list);
        return;
    }
    // The press styles have clicked on touch start, so only the flag is left to clear.
    default: m_bPressed = false; return;
    }
}

void Button2DComponent::OnOverMove(VariantList* list)
{
    const TouchTrackInfo* touch = TouchOf(list);
    // Goes on only if the touch was handled and this button is not the one that handled it.
    if (!touch || !touch->WasHandled() || touch->GetEntityThatHandledIt() == GetParent())
        return;
    const float allowance = m_pCheckMoveDistance->GetFloat();
    // A nonzero allowance tolerates small moves: with 20, a touch that moved 12 keeps the press
    // and one that moved 20 loses it. With 0 the press is lost at once.
    if (allowance != 0.0f && allowance > touch->GetDistanceMoved().Length())
        return;
    m_bPressed = false;
    RestoreLook();
}

void Button2DComponent::OnOverEnd(VariantList* list)
{
    // A nonzero item 3 keeps the flag, so a touch end that arrives after this can still click.
    if (!list || list->Get(3).GetUint32() == 0)
        m_bPressed = false;
    RestoreLook();
}

void Button2DComponent::Click(VariantList* list)
{
    Entity* entity = GetParent();
    VariantList own;
    // A given list is used directly, so the caller sees its item 1 replaced by this entity.
    VariantList& click = list ? *list : own;
    click.Get(1).SetEntity(entity);

    // Done before the checks below, so a refused click also ends the pressed look.
    switch (m_pVisualStyle->GetUint32()) {
    case kVisualStyleAlpha:
        // Alpha ends at its saved value; the half value is seen only by listeners to its changes.
        m_pAlpha->SetFloat(m_savedAlpha * kPressedAlphaFactor);
        m_pAlpha->SetFloat(m_savedAlpha);
        break;
    case kVisualStyleScaleDown:
        m_pScale2d->SetVector2(m_savedScale);
        m_pTouchPadding->SetRect(m_savedPadding);
        break;
    case kVisualStyleHiddenUntilClicked:
        // Shown at once, and hidden again by a message after the repeat delay, 250 ms by default.
        m_pAlpha->SetFloat(m_savedAlpha);
        GetMessageManager()->SetEntityVariable(entity, m_pRepeatDelayMS->GetUint32(), "alpha", VariantFromFloat(0.0f),
                                               GetTiming());
        break;
    default: break;
    }

    if (!IsUsable())
        return;
    const uint32_t now = GetGuiTick(TIMER_SYSTEM);
    // After a click at 1000 with a delay of 250, one at 1250 is refused and one at 1251 passes.
    // Even with delay 0, a second click in the same tick is refused.
    if (m_nextClickTime >= now)
        return;
    m_nextClickTime = now + m_pRepeatDelayMS->GetUint32();

    const std::string& sound = m_pOnClickAudioFile->GetString();
    if (!sound.empty())
        GetAudioManager()->Play(sound, false, false, true, false);
    // Queued with a 1 ms delay instead of being called from within this handler.
    GetMessageManager()->CallEntityFunction(entity, kSelectedDelayMs, "OnButtonSelected", &click, GetTiming());

    // Ends the press with a message at the click position, without waiting for the finger to lift.
    if (m_pButtonStyle->GetUint32() == kButtonStyleOnPressWithRelease && m_pRepeatDelayMS->GetUint32() != 0)
        SendFakeInputMessageEntity(entity, MESSAGE_TYPE_GUI_CLICK_END, click.Get(0).GetVector2(), 0);
}

void Button2DComponent::OnVisualStyleChanged(Variant* style)
{
    if (style->GetUint32() != kVisualStyleHiddenUntilClicked)
        return;
    // Has to be saved before alpha is cleared, since Click restores this value to show the button.
    m_savedAlpha = m_pAlpha->GetFloat();
    // Hidden until the first click, without telling the alpha's listeners.
    m_pAlpha->SetQuietly(VariantFromFloat(0.0f));
}

void Button2DComponent::OnButtonState(const ButtonState& state)
{
    // Only state 1 clicks; other states of the bound button are ignored.
    if (state.state != 1)
        return;
    const CL_Vec2<float> pos = GetParent()->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}))->GetVector2();
    // There is no touch here, so the entity's own position stands in as item 0, which Click may
    // pass on in the click-end message.
    VariantList list = VariantListFromOne(VariantFromVector2(pos));
    Click(&list);
}

std::unique_ptr<Button2DComponent> MakeButton2DComponent()
{
    return std::make_unique<Button2DComponent>();
}

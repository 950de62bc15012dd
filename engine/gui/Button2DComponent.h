// The button behaviour: turns the touch function objects of its entity (from a touch handler on
// the same entity) into clicks. A click plays "onClickAudioFile", gives the look of "visualStyle"
// (1 half alpha, 2 scaled down by the entity's "scaleDownValue", 3 shown only for "repeatDelayMS"
// after a click) and calls the entity's "OnButtonSelected" 1 ms later through the message queue,
// with item 0 the position and item 1 the entity. "buttonStyle" says when the click happens (0 on
// release, 1 on press with a fake release after it, 2 on release after a press on this button, 3
// on press); no two clicks come closer than "repeatDelayMS"; "disabled" or an invisible entity
// never clicks. The entity's "PerformClick" clicks it from code; "fileName" and "overFileName"
// swap the entity's image while a finger is over it.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

struct ButtonState;
class TouchTrackInfo;
class Variant;
class VariantList;

// The "buttonStyle" of buttons added from now on; 1 until the application sets it.
void SetDefaultButtonStyle(uint32_t style);
uint32_t GetDefaultButtonStyle();

class Button2DComponent : public EntityComponent {
public:
    Button2DComponent();
    // Hands a button-number registration back.
    ~Button2DComponent() override;
    void OnAdd(Entity* entity) override;

    // A non-zero id registers the button for button states of that number (state 1 clicks it).
    void SetButtonId(uint32_t id);
    // The next press counts at once, within the repeat delay too: for an owner that held the
    // button off while its press was answered.
    void TakeNextClickAtOnce() { m_nextClickTime = 0; }

private:
    // Also the handler of the entity's "PerformClick"; item 1 of the caller's list becomes the
    // entity.
    void Click(VariantList* list);
    void OnTouchStart(VariantList* list);
    void OnTouchEnd(VariantList* list);
    void OnOverStart(VariantList* list);
    void OnOverMove(VariantList* list);
    void OnOverEnd(VariantList* list);
    void OnButtonState(const ButtonState& state);
    void OnImageChanged(Variant* changed);
    void OnVisualStyleChanged(Variant* style);

    void UpdateImage();
    void SaveLook();
    void ShowPressedLook();
    void RestoreLook();
    // The touch record of the list's finger (item 2).
    TouchTrackInfo* TouchOf(VariantList* list);
    bool IsUsable() const;

    float m_savedAlpha = 1.0f;
    CL_Vec2<float> m_savedScale{1.0f, 1.0f};
    CL_Rect<float> m_savedPadding;
    uint32_t m_nextClickTime = 0;
    bool m_bPressed = false;
    uint32_t m_buttonId = 0;
    uint64_t m_registration = 0;

    Variant* m_pOnClickAudioFile = nullptr;
    Variant* m_pDisabled = nullptr;
    Variant* m_pRepeatDelayMS = nullptr;
    Variant* m_pVisualStyle = nullptr;
    Variant* m_pButtonStyle = nullptr;
    Variant* m_pFileName = nullptr;
    Variant* m_pOverFileName = nullptr;
    Variant* m_pTouchOver = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pTouchPadding = nullptr;
    Variant* m_pVisible = nullptr;
    Variant* m_pScaleDownValue = nullptr;
    Variant* m_pCheckMoveDistance = nullptr;
};

std::unique_ptr<Button2DComponent> MakeButton2DComponent();

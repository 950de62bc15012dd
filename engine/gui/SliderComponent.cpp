// The slider; see SliderComponent.h.
#include "engine/gui/SliderComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/GuiConnect.h"
#include "engine/util/MathUtils.h"

// Turns finger movement into a knob position and a "progress" value, and the reverse. The knob's
// touch events set m_bDragging, while the entity's "OnInput" feeds positions to DragTo, which
// moves the knob and writes "progress". Writing "progress" from anywhere else reaches
// OnProgressChanged, which places the knob. OnAdd has to run first, since the handlers read the
// variants it caches.
SliderComponent::SliderComponent()
{
    SetName("Slider");
}

void SliderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_lastTouch = {};
    m_bDragging = false;
    entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    entity->GetVarWithDefault("color", VariantFromUint32(0xFFFFFFFF));
    entity->GetVarWithDefault("colorMod", VariantFromUint32(0xFFFFFFFF));
    entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pKnob = entity->GetVarWithDefault("sliderButton", VariantFromEntity(nullptr))->GetEntity();
    m_pProgress = GetVarWithDefault("progress", VariantFromFloat(0.0f));
    GuiConnectChange(m_pProgress, this, &SliderComponent::OnProgressChanged);
    GuiConnectChange(GetVar("sliderButton"), this, &SliderComponent::OnSliderButtonChanged);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &SliderComponent::OnInput);
}

void SliderComponent::OnProgressChanged(Variant*)
{
    if (!m_pKnob)
        return;
    // The knob keeps its own y; with progress 0.25 and a width of 200 its x becomes 50.
    SetPos2DEntity(m_pKnob, {m_pProgress->GetFloat() * m_pSize2d->GetVector2().x, GetPos2DEntity(m_pKnob).y});
}

void SliderComponent::OnSliderButtonChanged(Variant* changed)
{
    m_pKnob = changed->GetEntity();
    // A newly set knob is placed from the present progress before its touch events are connected;
    // a null knob returns early inside.
    OnProgressChanged(nullptr);
    if (!m_pKnob)
        return;
    GuiConnectFunction(m_pKnob->GetFunction("OnTouchStart"), this, &SliderComponent::OnKnobTouchStart);
    GuiConnectFunction(m_pKnob->GetFunction("OnTouchEnd"), this, &SliderComponent::OnKnobTouchEnd);
}

bool SliderComponent::KnobHandles(VariantList* list)
{
    BaseApp* app = GetBaseApp();
    if (!app || !list || !m_pKnob)
        return false;
    const Variant& finger = list->Get(2);
    // A finger entry that is not a uint32 counts as finger 0.
    const uint32_t index = finger.GetType() == kVariantUint32 ? list->Get(2).GetUint32() : 0;
    return app->GetTouch(static_cast<int>(index))->GetEntityThatHandledIt() == m_pKnob;
}

void SliderComponent::OnKnobTouchStart(VariantList* list)
{
    if (KnobHandles(list))
        m_bDragging = true;
}

void SliderComponent::OnKnobTouchEnd(VariantList* list)
{
    if (KnobHandles(list))
        m_bDragging = false;
}

void SliderComponent::OnInput(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> pos = list->Get(1).GetVector2();
    switch (GetInputMessageType(list)) {
    case MESSAGE_TYPE_GUI_CLICK_START: m_lastTouch = pos; return;
    case MESSAGE_TYPE_GUI_CLICK_END:
        if (!m_bDragging)
            return;
        break;
    case MESSAGE_TYPE_GUI_CLICK_MOVE: break;
    default: return;
    }
    if (KnobHandles(list))
        DragTo(pos);
}

// Relies on KnobHandles having ruled out a null knob.
void SliderComponent::DragTo(const CL_Vec2<float>& pos)
{
    const float width = m_pSize2d->GetVector2().x;
    float x = GetPos2DEntity(m_pKnob).x + (pos.x - m_lastTouch.x);
    ClampInPlace(&x, 0.0f, width);
    SetPos2DEntity(m_pKnob, {x, GetPos2DEntity(m_pKnob).y});
    // Stored unclamped, so a finger that overshot the end moves the knob as soon as it turns back.
    m_lastTouch = pos;
    // With the knob at 50, a step from 110 to 125 and a width of 200, x is 65 and progress 0.325.
    // The zero test avoids a division by no width.
    m_pProgress->SetFloat(width != 0.0f ? x / width : 0.0f);
}

std::unique_ptr<SliderComponent> MakeSliderComponent()
{
    return std::make_unique<SliderComponent>();
}

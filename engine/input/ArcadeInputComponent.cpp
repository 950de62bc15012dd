// The arcade input component.
#include "engine/input/ArcadeInputComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/input/KeyTranslation.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;

namespace {

constexpr int32_t kInputMessageCharacter = 6;

// The direction record an output key code names, or -1.
int DirectionOfKey(uint32_t keyCode)
{
    switch (keyCode) {
    case kEngineKeyUp: return ArcadeInputComponent::kUp;
    case kEngineKeyDown: return ArcadeInputComponent::kDown;
    case kEngineKeyLeft: return ArcadeInputComponent::kLeft;
    case kEngineKeyRight: return ArcadeInputComponent::kRight;
    default: return -1;
    }
}

}  // namespace

ArcadeInputComponent::ArcadeInputComponent()
    : directions{ArcadeDirectionKey(kEngineKeyLeft), ArcadeDirectionKey(kEngineKeyRight), ArcadeDirectionKey(kEngineKeyUp),
                 ArcadeDirectionKey(kEngineKeyDown)}
{
    SetName("ArcadeInput");
}

ArcadeInputComponent::~ArcadeInputComponent() = default;

void ArcadeInputComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    Variant* pos = entity->GetVar("pos2d");
    if (pos->GetType() == kVariantUnset)
        pos->SetVector2({0.0f, 0.0f});

    if (BaseApp* app = GetBaseApp()) {
        app->UpdateSignal.connect(boost::bind(&ArcadeInputComponent::OnUpdate, this, _1));
        app->MotionVectorSignal.connect(boost::bind(&ArcadeInputComponent::OnTrackball, this, _1));
        app->RawKeySignal.connect(boost::bind(&ArcadeInputComponent::OnRawKeyboard, this, _1));
    }
    GetFunction("SetOutputEntity")->sig_function.connect(boost::bind(&ArcadeInputComponent::OnSetOutputEntity, this, _1));
    GetFunction("AddKeyBinding")->sig_function.connect(boost::bind(&ArcadeInputComponent::OnAddKeyBinding, this, _1));
    GetFunction("ToggleKeyBinding")->sig_function.connect(boost::bind(&ArcadeInputComponent::OnToggleKeyBinding, this, _1));
    GetFunction("UpdateKeyBinding")->sig_function.connect(boost::bind(&ArcadeInputComponent::OnUpdateKeyBinding, this, _1));

    trackballMode = GetVarWithDefault("trackball_mode", VariantFromUint32(0));
    VariantSignalConnect(*trackballMode->GetChangedSignal(),
                         boost::bind(&ArcadeInputComponent::OnTrackballModeChanged, this, _1));
}

void ArcadeInputComponent::AddKeyBinding(const std::string& name, uint32_t keyCode, uint32_t outputKeyCode, bool echo,
                                         uint32_t modifiers)
{
    VariantList list;
    list.Get(0).SetString(name);
    list.Get(1).SetUint32(keyCode);
    list.Get(2).SetUint32(outputKeyCode);
    list.Get(3).SetUint32(echo ? 1 : 0);
    list.Get(4).SetUint32(modifiers);
    GetFunction("AddKeyBinding")->Call(&list);
}

void ArcadeInputComponent::OnAddKeyBinding(VariantList* list)
{
    ArcadeKeyBinding binding;
    binding.name = list->Get(0).GetString();
    binding.keyCode = list->Get(1).GetUint32();
    binding.outputKeyCode = list->Get(2).GetUint32();
    binding.echo = list->Get(3).GetUint32() != 0 ? 1 : 0;
    binding.modifiers = list->Get(4).GetType() == kVariantUint32 ? list->Get(4).GetUint32() : 0;
    bindings.push_back(binding);
}

void ArcadeInputComponent::OnToggleKeyBinding(VariantList* list)
{
    const bool enable = list->Get(0).GetUint32() != 0;
    const uint32_t outputKeyCode = list->Get(1).GetUint32();
    for (ArcadeKeyBinding& binding : bindings) {
        if (binding.outputKeyCode == outputKeyCode)
            binding.enabled = enable ? 1 : 0;
    }
}

void ArcadeInputComponent::OnUpdateKeyBinding(VariantList* list)
{
    const std::string name = list->Get(0).GetString();
    const uint32_t keyCode = list->Get(1).GetUint32();
    for (ArcadeKeyBinding& binding : bindings) {
        if (binding.name == name) {
            binding.keyCode = keyCode;
            return;
        }
    }
}

void ArcadeInputComponent::OnSetOutputEntity(VariantList* list)
{
    Entity* entity = list->Get(0).GetEntity();
    if (!entity)
        return;
    output = entity->GetFunction("OnArcadeInput");
    entity->GetDeletionSignal().connect(boost::bind(&ArcadeInputComponent::OnOutputEntityDeleted, this, _1));
}

void ArcadeInputComponent::OnOutputEntityDeleted(Entity*)
{
    output = nullptr;
}

void ArcadeInputComponent::SetDirectionKey(int index, bool pressed, bool send)
{
    if (index < kLeft || index > kDown)
        return;
    directions[index].SetPressed(pressed, output, send);
}

void ArcadeInputComponent::ReleaseAllKeys(bool send)
{
    for (ArcadeDirectionKey& direction : directions)
        direction.Release(output, send);
}

bool ArcadeInputComponent::GetDirectionStates(bool& left, bool& right, bool& up, bool& down) const
{
    left = directions[kLeft].held != 0;
    right = directions[kRight].held != 0;
    up = directions[kUp].held != 0;
    down = directions[kDown].held != 0;
    return left || right || up || down;
}

void ArcadeInputComponent::OnUpdate(VariantList*)
{
    const uint32_t now = GetTick(TIMER_SYSTEM);
    for (ArcadeDirectionKey& direction : directions) {
        if (direction.held && direction.releaseTime < now)
            direction.Release(output, true);
    }
}

void ArcadeInputComponent::Tap(int direction)
{
    directions[direction].PressFor(0, output, true);
    directions[direction].Release(output, true);
}

void ArcadeInputComponent::OnTrackball(VariantList* list)
{
    const CL_Vec3 motion = list->Get(1).GetVector3();
    const float x = motion.x;
    const float y = motion.y;
    if (trackballMode && trackballMode->GetUint32() == 1) {
        trackballY += y;
        trackballX += x;
        if (trackballX < -1.0f) {
            Tap(kLeft);
            trackballX += 1.0f;
            trackballY = 0.0f;
        } else if (trackballX > 1.0f) {
            Tap(kRight);
            trackballX -= 1.0f;
            trackballY = 0.0f;
        }
        if (trackballY < -1.0f) {
            Tap(kUp);
            trackballX = 0.0f;
            trackballY += 1.0f;
        } else if (trackballY > 1.0f) {
            Tap(kDown);
            trackballX = 0.0f;
            trackballY -= 1.0f;
        }
        return;
    }
    if (x < 0.0f) {
        directions[kLeft].PressFor(kTrackballPressMs, output, true);
        directions[kRight].Release(output, true);
    } else if (x > 0.0f) {
        directions[kRight].PressFor(kTrackballPressMs, output, true);
        directions[kLeft].Release(output, true);
    }
    if (y < 0.0f) {
        directions[kUp].PressFor(kTrackballPressMs, output, true);
        directions[kDown].Release(output, true);
    } else if (y > 0.0f) {
        directions[kDown].PressFor(kTrackballPressMs, output, true);
        directions[kUp].Release(output, true);
    }
}

void ArcadeInputComponent::OnTrackballModeChanged(Variant* mode)
{
    if (mode->GetUint32() == 1) {
        trackballX = 0.0f;
        trackballY = 0.0f;
    }
}

void ArcadeInputComponent::OnRawKeyboard(VariantList* list)
{
    const uint32_t key = list->Get(0).GetUint32();
    const bool pressed = list->Get(1).GetUint32() == 1;
    const uint32_t modifiers = list->Get(3).GetUint32();
    if (key == 0)
        return;
    for (const ArcadeKeyBinding& binding : bindings) {
        if (binding.enabled && binding.keyCode == key && (binding.modifiers == 0 || binding.modifiers == modifiers))
            TriggerBinding(binding, pressed);
    }
}

void ArcadeInputComponent::TriggerBinding(const ArcadeKeyBinding& binding, bool pressed)
{
    const int direction = DirectionOfKey(binding.outputKeyCode);
    if (direction >= 0) {
        directions[direction].SetPressed(pressed, output, true);
        return;
    }
    SendArcadeEvent(output, binding.outputKeyCode, pressed);
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    if (pressed) {
        VariantList input = VariantListFromThree(VariantFromInt32(kInputMessageCharacter), VariantFromVector2({0.0f, 0.0f}),
                                                 VariantFromUint32(binding.outputKeyCode));
        app->InputSignal(&input);
    }
    if (binding.echo) {
        VariantList echo = VariantListFromTwo(VariantFromUint32(binding.outputKeyCode), VariantFromUint32(pressed ? 1 : 0));
        app->RawKeySignal(&echo);
    }
}

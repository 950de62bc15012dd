// The touch controls' virtual keys; see VirtualKeyEmitter.h.
#include "source/hud/VirtualKeyEmitter.h"

#include "engine/core/Entity.h"
#include "engine/gui/EmitVirtualKeyComponentAdvanced.h"

#include <memory>

// Gives the entity an emitter component and stores the key code, converted to unsigned, in its
// "keycode" variable; null comes back when there is no entity or no component.
EmitVirtualKeyComponentAdvanced* AddEmitVirtualKeyComponent(Entity* entity, int32_t keycode)
{
    if (!entity)
        return nullptr;
    EmitVirtualKeyComponentAdvanced* emitter = entity->AddComponent(std::make_unique<EmitVirtualKeyComponentAdvanced>());
    if (!emitter)
        return nullptr;
    emitter->GetVar("keycode")->SetUint32(static_cast<uint32_t>(keycode));
    return emitter;
}

// Turning an entity of the touch controls into a virtual key: pressing it presses the key.
#pragma once

#include <cstdint>

class EmitVirtualKeyComponentAdvanced;
class Entity;

// Adds a virtual-key emitter for `keycode` to the entity; null for a null entity.
EmitVirtualKeyComponentAdvanced* AddEmitVirtualKeyComponent(Entity* entity, int32_t keycode);

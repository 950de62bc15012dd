// Builds a one-line text entry, and turns it into a key-capture field.
#pragma once

#include "engine/gui/EntityBuilder.h"

#include <cstdint>
#include <string>

class InputTextBuilder : public EntityBuilder {
public:
    // The last three arguments are not used.
    void Create(Entity* parent, const std::string& name, float x, float y, const std::string& text, float width = 0.0f,
                float height = 0.0f, const std::string& unused1 = {}, int32_t unused2 = 0,
                const std::string& unused3 = {});
    // Font 0 at scale 1, raw-key capture showing the name of `keyCode`; `handler` hears every later
    // capture (0 after Backspace).
    static void SetupKeyCapture(InputTextBuilder& builder, uint32_t keyCode, VariableHandler handler);
};

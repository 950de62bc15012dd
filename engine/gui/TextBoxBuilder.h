// Builds a word-wrapped text box (which needs a parent).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/gui/EntityBuilder.h"

#include <cstdint>
#include <string>

class TextBoxBuilder : public EntityBuilder {
public:
    // The last four arguments are not used.
    void Create(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const CL_Vec2<float>& size,
                const std::string& text, float fontScale = 1.0f, uint32_t textAlignment = 0,
                const std::string& unused1 = {}, int32_t unused2 = 0, const std::string& unused3 = {},
                bool unused4 = false);
};

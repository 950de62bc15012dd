// Builds a text label.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/gui/EntityBuilder.h"

#include <string>

// Builds a text label entity at a position, for use as an EntityBuilder.
class LabelBuilder : public EntityBuilder {
public:
    void Create(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const std::string& text);
};

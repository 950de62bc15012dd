// The text an entity shows, whichever of the two text renderers draws it, so that a test reads what a
// player reads: "(none)" for no entity, "(no text)" for one that draws no text.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"

#include <string>

namespace testsupport {

inline std::string ShownText(Entity* entity)
{
    if (!entity)
        return "(none)";
    for (const char* name : {"TextRender", "TextBoxRender"}) {
        if (EntityComponent* render = entity->GetComponentByName(name))
            return render->GetVar("text")->GetString();
    }
    return "(no text)";
}

}  // namespace testsupport

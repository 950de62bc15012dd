// Room for one more child of a kind; see MakeRoomForChild.h.
#include "source/hud/MakeRoomForChild.h"

#include "engine/core/Entity.h"

#include <vector>

void MakeRoomForChild(Entity* parent, const std::string& name, size_t bound)
{
    if (!parent)
        return;
    std::vector<Entity*> shown;
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == name)
            shown.push_back(child);
    }
    for (size_t i = 0; i + bound <= shown.size(); ++i)
        parent->RemoveEntityByAddress(shown[i]);
}

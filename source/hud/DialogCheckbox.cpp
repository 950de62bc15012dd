// The least checkbox operation; see DialogCheckbox.h.
#include "source/hud/DialogCheckbox.h"

#include "engine/core/Entity.h"

void UncheckCheckboxEntity(Entity* entity)
{
    if (entity)
        entity->GetVar("checked")->SetUint32(0);
}

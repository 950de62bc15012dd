/*
 * Sets each entity's "pos2d" from its index in the row, and moves rowY on even when the row is
 * empty.
 */
#include "source/store/RowLayout.h"

#include "engine/core/Entity.h"
#include "engine/core/Variant.h"

void RowLayout::PlaceRow(const std::vector<Entity*>& entities)
{
    for (size_t i = 0; i < entities.size(); ++i) {
        if (entities[i])
            entities[i]->GetVar("pos2d")->SetVector2({rowX + static_cast<float>(i) * columnStep, rowY});
    }
    rowY += rowStep;
}

// The item slots' shared bindings; see ItemSlotBindings.h.
#include "source/hud/ItemSlotBindings.h"

#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "source/hud/InventoryLayout.h"

// Collects pointers to the slot entity's own variables, so that a value set there earlier is kept
// and the default applies only to a missing one, then makes the entity touchable.
ItemSlotBindings BindItemSlotEntity(Entity* entity)
{
    ItemSlotBindings slot;
    slot.size2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    slot.pos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    slot.color = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    slot.colorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    slot.alpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    entity->AddComponent(CreateTouchHandlerArcadeComponent());
    const InventoryLayout& layout = GetInventoryLayout();
    // With a buttonMarginX of 10 the area grows by 5 on either side, so neighbours 10 apart meet
    // without overlapping.
    const float padX = layout.buttonMarginX / 2.0f;
    SetTouchPaddingEntity(entity, {padX, layout.buttonMarginY, padX, layout.buttonMarginY});
    return slot;
}

// The hook protocol every clothing layer shares: the layer is offered to the worn objects it picks,
// each set up for the pass, and the layer's own rule says whether the built-in drawing is given up.
#pragma once

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"

#include <cstdint>

// When a layer gives up its built-in drawing after offering it to the worn objects.
enum class LayerSkipRule {
    AnyMatch,  // an object of the item was called
    Replaces,  // a called object answers true to ReplacesDefaultLayer(slot)
};

// Offers a layer to every worn object that `matches` picks (`draw` calls the layer's hook) and says
// whether the built-in drawing is to be skipped.
template <typename Matches, typename Draw>
inline bool OfferLayerToWornObjects(AvatarRenderer& renderer, AvatarRenderData& d, LayerSkipRule rule, int32_t slot,
                                    Matches matches, Draw draw)
{
    bool matched = false;
    bool replaced = false;
    for (AvatarRenderObject* object : d.m_renderObjects) {
        if (!matches(*object))
            continue;
        object->m_pAvatarRenderData = &d;
        object->m_pAvatarRenderer = &renderer;
        object->m_scale = renderer.m_scale;
        matched = true;
        draw(*object);
        if (rule == LayerSkipRule::Replaces && object->ReplacesDefaultLayer(slot))
            replaced = true;
    }
    return rule == LayerSkipRule::AnyMatch ? matched : replaced;
}


// The worn objects of item `item` (none for item 0).
inline auto ObjectOfItem(int32_t item)
{
    return [item](const AvatarRenderObject& object) { return item != 0 && object.m_itemId == item; };
}

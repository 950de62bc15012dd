// Clips the drawing of its entity and the entity's whole subtree to the entity's rectangle
// ("pos2d", "size2d" at the drawing offset, 12 pixels wider to the right, so a scroll area's bar
// just outside the view still shows). It hooks into the render walk as a render filter: before the
// subtree ("FilterOnRender") it pushes the rectangle onto the scissor stack, after it
// ("PostOnRender") it pops it, flushing the global batcher both times so queued quads are drawn
// under the scissor they were queued under. An inner clip replaces the outer one while its subtree
// draws. A rectangle reaching beyond 0..65535 is cut to that range, and a pop without its own push
// pops nothing.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class RenderScissorComponent : public EntityComponent {
public:
    RenderScissorComponent();
    void OnAdd(Entity* entity) override;
    void OnRemove() override;

private:
    void OnFilterRender(VariantList* list);
    void OnPostRender(VariantList* list);

    // Pushes made by this component and not yet popped.
    uint32_t m_pushed = 0;
    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
};

std::unique_ptr<RenderScissorComponent> MakeRenderScissorComponent();

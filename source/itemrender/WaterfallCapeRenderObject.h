// The waterfall cape (back 5206).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A three-frame cape with an optional front part, drawn only for servers of protocol 33 and above;
// falling water on the back slot's emitter while the avatar glides down, and a water stream toward
// the aim point on the hand slot's emitter for punch effect 79.
class WaterfallCapeRenderObject : public AvatarRenderObject {
public:
    WaterfallCapeRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

private:
    // The item sheet, once the server's protocol draws the cape; false below it.
    bool EnsureSheet();
};

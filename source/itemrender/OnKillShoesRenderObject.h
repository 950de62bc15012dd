// Shoes that open a rift where their wearer dies (feet 7762): both shoes drawn in two phases, a
// four-phase extra layer, sparks falling from the feet while the wearer lives, and the rift with a
// tearing sound on death, closed when the death animation ends or the shoes come off.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/ServerLogThrottle.h"

#include <cstdint>

class OnKillShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit OnKillShoesRenderObject(int32_t itemId);

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFeetExtra(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes,
                         bool facingLeft) override;
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
    bool UsesEffectPosition() override { return true; }

    // A missing shoe sheet is asked for in every drawing of every wearer: logged once a second.
    ServerLogThrottle m_missingSheetLog{1000};
};

// The buffet bib (chest 10260).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <vector>

// While the avatar punches, one-shot crumb emitters start at the bib every 200 to 599 ms and follow
// the avatar until they end.
class AllYouCanEatBibRenderObject : public GenericAvatarRenderObject {
public:
    // Where the chest layer last drew the bib, and its live crumb emitters.
    struct AvatarRecord : AvROState {
        CL_Vec2<float> m_drawPos;
        std::vector<EmitterHandle> m_crumbEmitters;
        uint32_t m_nextSpawnTick = 0;
        bool m_noted = false;
    };

    AllYouCanEatBibRenderObject();

    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    AvatarRecord& GetRecord(AvatarRenderData* d);
    void SpawnCrumbs();
    void MoveCrumbs();
};

// Anime hair (11154).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// The hair cell flickers between two cells while the avatar punches, with a burst at each punch
// start and two emitters while it lasts.
class AnimeHairRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_burstHandle{-1, 859};
        EmitterHandle m_punchHandle{-1, 857};
        EmitterHandle m_punchHighHandle{-1, 858};
        uint8_t m_lastAnimState = 0;
        uint8_t m_punchStarted = 0;
    };

    AnimeHairRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

// The spruce goose (hand 10506).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class PetRenderData;

class SpruceGooseRenderObject : public GenericAvatarRenderObject {
public:
    // Until when each goose shows its still cell (ms): the pet, and the second goose.
    struct State : AvROState {
        uint32_t m_stillUntil = 0;
        uint32_t m_stillUntil2 = 0;
    };

    SpruceGooseRenderObject();

    void Init() override;
    bool HasPet() override { return true; }
    void RenderPet() override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<ItemCell> m_idleFrames;
    std::vector<ItemCell> m_stillFrames;
    std::vector<ItemCell> m_walkFrames;
    std::vector<ItemCell> m_riseFrames;
    std::vector<ItemCell> m_fallFrames;
    std::vector<ItemCell> m_punchFrames;
    SurfaceAnim* m_pPetSurface = nullptr;
    int32_t m_stillMs = 3000;

private:
    // The goose's cells for sideways motion `mx` and vertical motion `my`, restarting the still
    // deadline `stillUntil` while anything moves; turns the pet with the owner where it walks or
    // punches (then `mirror` follows the owner).
    const std::vector<ItemCell>& ChooseFrames(PetRenderData& pet, float mx, float my, uint32_t& stillUntil,
                                              bool& mirror);
};

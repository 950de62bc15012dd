// The koala hand items (10288 and 10778): the koala is the avatar's pet and draws itself, sitting
// down after two seconds of idling and sleeping after seven; when it gets up it perches on its owner
// for up to ten seconds, unless the owner punches.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <span>

class SurfaceAnim;

class DuzevedaKoalaRenderObject : public CustomAnimatedRenderObject {
public:
    // Each wearer's koala: whether the koala was seen worn, whether it rested last frame, and the
    // perch on the owner that follows its rest (the tick it began).
    struct State : AvROState {
        bool m_koalaWorn = false;
        bool m_koalaWasResting = false;
        bool m_koalaPerching = false;
        uint32_t m_koalaPerchStartMS = 0;
    };

    explicit DuzevedaKoalaRenderObject(int32_t itemId);

    void RenderPet() override;
    void OnUnequip(AvatarRenderData* d) override;
    bool HasPet() override { return true; }
    bool IsCustomAnimationVisible() override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pPetSurface = nullptr;

private:
    void ApplyPerch(AvatarRenderData& d, State& state, std::span<const CL_Vec2<int32_t>>& frames,
                    CL_Vec2<float>& position, CL_Vec2<float>& offset) const;
};

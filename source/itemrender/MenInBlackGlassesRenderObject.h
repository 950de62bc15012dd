// The men-in-black glasses (face 10686): the face item and a pet the item draws itself, which
// sparkles and now and then teleports with a sound once it has idled for two seconds.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>

class MenInBlackGlassesRenderObject : public DefaultFaceRenderObject {
public:
    // Each wearer's two pool emitters (679, 678), the wait for the next teleport sound (0: not
    // waiting) and the sounds left before the pet moves again.
    struct State : AvROState {
        std::array<EmitterHandle, 2> m_teleportEmitterSlots{};
        uint32_t m_teleportSinceMS = 0;
        int32_t m_teleportSoundsLeft = 4;
    };

    explicit MenInBlackGlassesRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderPet() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool HasPet() override { return true; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    int32_t m_petFrame = 0;

private:
    void DrawPet(const AvatarRenderData& d, CL_Vec2<float> at) const;
    void StopAll(AvatarRenderData& d);
};

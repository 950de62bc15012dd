// Items that bring a pet they draw themselves: the mech butler (face 10128), who gets bored after a
// second of standing, and the mouse (hand 10994), whose held cheese glows while the avatar punches.
// Both pets replay the owner's recorded moves (the pet record's oldest trail entry); with the twin
// hat a second copy follows the avatar's own moves.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class PetRenderData;
class SurfaceAnim;

class MechButlerRenderObject : public GenericAvatarRenderObject {
public:
    MechButlerRenderObject();

    void Init() override;
    void Update() override {}
    void RenderPet() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool HasPet() override { return true; }

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_boredFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_pPetSurface = nullptr;
    int32_t m_boredDelayMS = 1000;
};

class MouserRenderObject : public GenericAvatarRenderObject {
public:
    // The punch glow's fade: the tick its step began (-1: no fade) and the step.
    struct MouserRenderData : AvROState {
        int64_t m_fadeStartMS = -1;
        int32_t m_fadeIndex = 0;
    };

    MouserRenderObject();

    void Init() override;
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    bool HasPet() override { return true; }

    std::shared_ptr<MouserRenderData> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_pPetSurface = nullptr;
};

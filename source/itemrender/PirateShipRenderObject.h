// The pirate ship (feet 10618): two feet and a parrot flying as the avatar's pet; in ship mode (bit
// 0x1000 of the avatar's second state word) the avatar sails instead, in a hull drawn behind and in
// front of the body with animated wakes, a splash as the ride starts and a wake emitter following.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <span>
#include <vector>

class AvatarRenderData;
class PetRenderData;

class PirateShipRenderObject : public GenericAvatarRenderObject {
public:
    PirateShipRenderObject();

    void Init() override;
    void Update() override;
    void RenderPet() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool HasPet() override;

    SurfaceAnim* m_pParrotSurface = nullptr;
    SurfaceAnim* m_pWakeSurface = nullptr;
    // The hull's back in the item's sheet; its front is the cell below.
    CL_Vec2<int32_t> m_hullCell{5, 6};
    std::vector<CL_Vec2<int32_t>> m_parrotIdleFrames;
    std::vector<CL_Vec2<int32_t>> m_parrotPunchFrames;
    std::vector<CL_Vec2<int32_t>> m_wakeBackFrames;
    std::vector<CL_Vec2<int32_t>> m_wakeFrontFrames;

private:
    // The parrot's frames now, turning the avatar's pet with it while it punches.
    std::span<const CL_Vec2<int32_t>> ParrotFrames(const AvatarRenderData& d, PetRenderData& pet) const;
    void DrawSecondParrot(const AvatarRenderData& d, PetRenderData& pet);
    void DrawHullBack(float x, float y, uint32_t color, bool facingLeft);
    void DrawHullFront(float x, float y, uint32_t color, bool facingLeft);
};

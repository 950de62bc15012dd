// Feet items: the MagTron shoes (6376), the mighty tiger mount (6338), the pointy boots (9612) and
// the animated shoes (9134).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

// Two-row feet with a two-frame walk of each wearer's own, and an effect that tells the local
// player from the others.
class MagTronRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // The walk frame the avatar shows; it keeps the last one while the avatar stands.
        int32_t m_walkFrame = 0;
    };

    explicit MagTronRenderObject(int32_t itemId);

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

// A mount whose two feet rows follow a ride list and a punch list from the item data, with a
// second sheet's cell in front of the avatar.
class MightyTigerRenderObject : public GenericAvatarRenderObject {
public:
    explicit MightyTigerRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    std::vector<CL_Vec2<int32_t>> m_rideFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_pFrontSurface = nullptr;

private:
    const std::vector<CL_Vec2<int32_t>>& CurrentList() const;
};

// Boots that only run an effect beside the feet while the avatar stands on the ground.
class MexicanPointyBootsRenderObject : public GenericAvatarRenderObject {
public:
    MexicanPointyBootsRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

// Shoes from the item data whose feet the renderer animates itself.
class AnimShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit AnimShoesRenderObject(int32_t itemId);

    void Init() override;
    bool ReplacesDefaultLayer(int32_t slot) override;
};

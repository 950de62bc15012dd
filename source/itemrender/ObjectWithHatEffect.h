// The animated hat (7216): its cell follows the avatar's animation state (standing, moving, in the
// air) on the system clock, from one table of frame lists by animation key built once for the
// class. Each wearer has its own logics object, made by the avatar's logics rebuild.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include <cstdint>
#include <map>
#include <vector>

class ObjectWithHatEffectLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};

class ObjectWithHatEffect : public AnimatedAvatarRenderObject<ObjectWithHatEffectLogics> {
public:
    // One row of the animation table: a key and its frame list.
    struct AnimationEntry {
        int32_t key;
        std::vector<CL_Vec2<int32_t>> frames;
    };

    ObjectWithHatEffect();

    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    // The table's hooks: the key of an animation state, the class's rows, the origin of their cells.
    virtual int32_t GetAnimationKey(int32_t state) const { return state; }
    virtual void BuildAnimations(std::vector<AnimationEntry>& entries) const;
    virtual const CL_Vec2<int32_t>* GetAnimationOrigin() const { return &m_animOrigin; }

    // The frames of an animation state (a state without a row uses key 0), the table built on the
    // first call.
    const std::vector<CL_Vec2<int32_t>>& GetFramesForAnimState(int32_t state) const;

    CL_Vec2<int32_t> m_animOrigin{0, 0};

private:
    void BuildAnimationTable() const;

    static std::map<int32_t, std::vector<CL_Vec2<int32_t>>> s_animations;
    static std::vector<int32_t> s_animationKeys;
};

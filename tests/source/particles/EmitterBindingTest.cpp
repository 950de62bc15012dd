// The setters that make an emitter follow an avatar: captured when made, and the unclaimed form
// keeps a shared emitter with the avatar that claimed it first.
#include "source/particles/EmitterBindings.h"

#include <gtest/gtest.h>

namespace {

// The members of the avatar's render data the binders read.
struct BindingRenderData {
    int32_t m_ownerNetId = 0;
    uint8_t m_facingLeft = 0;
    CL_Vec2<float> m_scale{1.0f, 1.0f};
    CL_Vec2<float> m_pos;
};

TEST(EmitterBindingTest, WritesTheAvatarAsItWasWhenTheSetterWasMade)
{
    BindingRenderData avatar{4, 1, {0.5f, 0.5f}, {10.0f, 20.0f}};
    const auto bind = MakeAvatarEmitterBinding(avatar, {3.0f, -2.0f});
    avatar.m_pos = {99.0f, 99.0f};
    ParticleEmitterVars vars;
    vars.m_ownerNetID = 7;
    bind(vars);
    EXPECT_EQ(vars.m_ownerNetID, 4);
    EXPECT_EQ(vars.m_pos, CL_Vec2<float>(10.0f, 20.0f));
    EXPECT_EQ(vars.m_offset, CL_Vec2<float>(3.0f, -2.0f));
    EXPECT_EQ(vars.m_scale, CL_Vec2<float>(0.5f, 0.5f));
    EXPECT_EQ(vars.m_value, -1.0f);
}

TEST(EmitterBindingTest, UnclaimedFormLeavesAnotherAvatarsEmitterAlone)
{
    const BindingRenderData a{1, 0, {1.0f, 1.0f}, {1.0f, 1.0f}};
    const BindingRenderData b{2, 0, {1.0f, 1.0f}, {5.0f, 5.0f}};
    ParticleEmitterVars vars;
    MakeAvatarEmitterBindingIfUnclaimed(a, {})(vars);
    EXPECT_EQ(vars.m_ownerNetID, 1);
    MakeAvatarEmitterBindingIfUnclaimed(b, {})(vars);
    EXPECT_EQ(vars.m_ownerNetID, 1);
    EXPECT_EQ(vars.m_pos, CL_Vec2<float>(1.0f, 1.0f));
    EXPECT_EQ(vars.m_value, 1.0f);
}

}  // namespace

// The item icon component's box follows its scale, 32 pixels a unit, and a box already set stays
// until the scale changes.
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/ItemRenderComponent.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemRenderTest, TheBoxFollowsTheScale)
{
    Entity icon("tileIcon");
    SetSize2DEntity(&icon, {40.0f, 40.0f});
    icon.AddComponent(MakeItemRenderComponent());
    EXPECT_EQ(GetSize2DEntity(&icon), CL_Vec2<float>(40.0f, 40.0f));
    icon.GetVar("scale2d")->SetVector2({2.0f, 0.5f});
    EXPECT_EQ(GetSize2DEntity(&icon), CL_Vec2<float>(64.0f, 16.0f));
}

}  // namespace

// The floating book worn by the lab's avatar.
#include "itemrender/FloatingHBookRenderObject.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint16_t kFloatingBook = 8954;

class FloatingHBookRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    FloatingHBookRenderObjectTest() { AddItem(kFloatingBook, kSlotChest, 3, 2, "particles8.hxtex"); }
};

// The book floats 20 pixels in front of the avatar and 17 up, swaying by 2 and bobbing by 4 on the
// system clock (both at rest at a multiple of 14 s for the avatar's phase 0), mirrored facing left,
// scaled with the pass; a see-through pass (alpha 224) and a sleeping avatar show no book, an
// unshaded one (colour 0) does.
TEST_F(FloatingHBookRenderObjectTest, HoversInFrontOfTheAvatar)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kFloatingBook});
    auto* book = RegistryObject<FloatingHBookRenderObject>(kFloatingBook);
    ASSERT_NE(book, nullptr);
    d.m_animPhaseSeed = 0;
    m_host.systemTick = 14000 * 10;
    book->m_pAvatarRenderData = &d;
    book->m_pAvatarRenderer = m_renderer;
    book->m_scale = {1.0f, 2.0f};
    book->Update();
    struct Case {
        const char* name;
        bool facingLeft;
        uint8_t state;
        uint32_t tint;
        size_t drawn;
    };
    const Case cases[] = {
        {"facing right", false, kAnimStand, 0, 1}, {"facing left", true, kAnimStand, 0, 1},
        {"opaque pass", false, kAnimStand, 0xFFFFFFE1, 1}, {"see-through pass", false, kAnimStand, 0xFFFFFFE0, 0},
        {"asleep", false, kAnimSleep, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_facingLeft = c.facingLeft;
        d.m_animState = c.state;
        LogDraws();
        book->RenderFront(100.0f, 150.0f, c.tint);
        const std::vector<testsupport::ItemSpriteRow> drawn = SpritesOf(book->m_pSurface);
        ASSERT_EQ(drawn.size(), c.drawn);
        if (c.drawn == 0)
            continue;
        EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{c.facingLeft ? 80.0f : 120.0f, 150.0f - 34.0f}));
        EXPECT_EQ(drawn[0].size, (CL_Vec2<float>{1.0f, 2.0f}));
        EXPECT_EQ(drawn[0].mirror, c.facingLeft);
        EXPECT_EQ(drawn[0].alignment, 1u);
    }
}

// Shown, the book trails 269 on the chest slot's emitter from its own position; dying stops it, and
// taking the book off stops the emitter only while it runs 269.
TEST_F(FloatingHBookRenderObjectTest, TrailsFromWhereItFloats)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kFloatingBook});
    auto* book = RegistryObject<FloatingHBookRenderObject>(kFloatingBook);
    ASSERT_NE(book, nullptr);
    d.m_animPhaseSeed = 0;
    m_host.systemTick = 14000 * 10;
    book->m_scale = {1.0f, 1.0f};
    book->UpdateEffects(&d, false, false, false, false);
    const CL_Vec2<float> at = d.m_pos + d.m_renderOffset + CL_Vec2<float>{20.0f, -17.0f};
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotChest), 269));
    EXPECT_EQ(book->m_effectPos, at);
    d.m_animState = kAnimDying;
    book->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotChest).m_bActive);
    d.m_animState = kAnimStand;
    book->UpdateEffects(&d, false, false, false, false);
    ASSERT_TRUE(IsRunningEffect(SlotEmitter(kSlotChest), 269));
    book->OnUnequip(&d);
    EXPECT_FALSE(SlotEmitter(kSlotChest).m_bActive);
    SlotEmitter(kSlotChest).Setup(174, d.m_pos, 0.0f, false);
    book->OnUnequip(&d);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotChest), 174));
}

}  // namespace

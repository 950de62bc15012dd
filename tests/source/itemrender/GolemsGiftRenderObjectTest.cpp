// Golem's gift on the lab's avatar above and below protocol 100: the element's aura and trail, the
// five floating pieces with the fade of the one a punch fired, and the shadow pass.
#include "itemrender/FullPantsShoesRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "source/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kGolem = 10044;

class GolemsGiftRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GolemsGiftRenderObjectTest()
    {
        SetServerProtocolVersion(100);
        AddItem(kGolem, kSlotFeet, 1, 1, "particles8.hxtex");
    }
    ~GolemsGiftRenderObjectTest() override { SetServerProtocolVersion(0); }
    AvatarRenderObject& ReadyGolem(uint32_t stateFlags)
    {
        AvatarRenderData& d = Wear({0, 0, 0, kGolem, 0, 0, 0, 0, 0});
        Update();
        d.m_stateFlags = stateFlags;
        AvatarRenderObject& golem = *GetAvatarRenderObjectRegistry()->Get(kGolem);
        golem.m_pAvatarRenderData = &d;
        golem.m_pAvatarRenderer = m_renderer;
        golem.m_scale = {1.0f, 1.0f};
        return golem;
    }
    std::vector<ItemSpriteRow> Pieces(AvatarRenderObject& golem, uint32_t passColor = 0)
    {
        LogDraws();
        golem.RenderBehind(0, 0, passColor);
        return SpritesOf(ItemSheet(kGolem));
    }
};

// Each element draws its five pieces at the offsets around the avatar, bobbing on the 1.5 s sine
// (twice as far for the odd pieces), the fourth flipped vertically and the fifth horizontally; two
// bits take the higher-precedence element, and its aura runs on the feet emitter.
TEST_F(GolemsGiftRenderObjectTest, ElementPiecesAndAura)
{
    struct Case {
        const char* name;
        uint32_t flags;
        int32_t aura;
        std::vector<ItemCell> cells;
    };
    const Case cases[] = {
        {"earth", 0x40, 460, {{0, 11}, {1, 11}, {2, 11}, {0, 11}, {2, 11}}},
        {"water", 0x80, 462, {{7, 11}, {8, 11}, {9, 11}, {7, 11}, {9, 11}}},
        {"fire", 0x100, 461, {{5, 10}, {6, 10}, {7, 10}, {5, 10}, {7, 10}}},
        {"earth over water", 0xC0, 460, {{0, 11}, {1, 11}, {2, 11}, {0, 11}, {2, 11}}},
        {"water over fire", 0x180, 462, {{7, 11}, {8, 11}, {9, 11}, {7, 11}, {9, 11}}},
    };
    const CL_Vec2<float> offsets[] = {{30, 12}, {30, 36}, {0, 56}, {-30, 36}, {-30, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& golem = ReadyGolem(c.flags);
        m_host.systemTick += 1500 - m_host.systemTick % 1500 + 375;  // the bob at its crest, +1
        const std::vector<ItemSpriteRow> pieces = Pieces(golem);
        ASSERT_EQ(pieces.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ((ItemCell{pieces[i].cellX, pieces[i].cellY}), c.cells[i]) << i;
            EXPECT_NEAR(pieces[i].at.x, kAvatarPos.x - offsets[i].x, 1e-3f) << i;
            EXPECT_NEAR(pieces[i].at.y, kAvatarPos.y - offsets[i].y - (i % 2 == 0 ? 1.0f : 2.0f), 1e-3f) << i;
            EXPECT_EQ(pieces[i].color, 0xFFFFFFFFu) << i;
            EXPECT_EQ(pieces[i].mirror, i == 4) << i;
            EXPECT_EQ(pieces[i].flipY, i == 3) << i;
        }
        golem.UpdateEffects(&Record(), false, false, false, false);
        EXPECT_TRUE(SlotEmitter(kSlotFeet).m_bActive);
        EXPECT_EQ(SlotEmitter(kSlotFeet).m_vars.m_effectType, c.aura);
        golem.OnUnequip(&Record());
        EXPECT_FALSE(SlotEmitter(kSlotFeet).m_bActive);
    }
}

// A punch with effect 166 fires the piece before the next one: it goes clear while the punch lasts,
// then fades back in over one second of system time and stays.
TEST_F(GolemsGiftRenderObjectTest, FiredPieceFadesBackIn)
{
    AvatarRenderObject& golem = ReadyGolem(0x40);
    AvatarRenderData& d = Record();
    bool handled = false;
    golem.OnPunch(&d, nullptr, {}, {}, 166, handled);  // the next piece is now 1: piece 0 was fired
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 166;
    // Piece index k = 0 is drawn last (i = 4).
    EXPECT_EQ(Pieces(golem)[4].color, 0xFFFFFF00u);
    m_host.systemTick += 300;
    EXPECT_EQ(Pieces(golem)[4].color, 0xFFFFFF00u);
    d.m_animState = kAnimStand;
    m_host.systemTick += 500;
    const std::vector<ItemSpriteRow> half = Pieces(golem);
    EXPECT_EQ(half[4].color, 0xFFFFFF00u + 127);
    EXPECT_EQ(half[3].color, 0xFFFFFFFFu);
    m_host.systemTick += 600;
    EXPECT_EQ(Pieces(golem)[4].color, 0xFFFFFFFFu);
    m_host.systemTick += 600;
    EXPECT_EQ(Pieces(golem)[4].color, 0xFFFFFFFFu);
    // Another punch effect fires nothing.
    golem.OnPunch(&d, nullptr, {}, {}, 50, handled);
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 50;
    for (const ItemSpriteRow& piece : Pieces(golem))
        EXPECT_EQ(piece.color, 0xFFFFFFFFu);
}

// The pieces show in an opaque solid-colour pass and not in a translucent one, nor without an
// element; below protocol 100 nothing runs.
TEST_F(GolemsGiftRenderObjectTest, PassesElementsAndProtocol)
{
    AvatarRenderObject& golem = ReadyGolem(0x40);
    EXPECT_EQ(Pieces(golem, 0x000000FF).size(), 5u);
    EXPECT_TRUE(Pieces(golem, 0x00000080).empty());
    Record().m_stateFlags = 0;
    golem.UpdateEffects(&Record(), false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotFeet).m_bActive);

    SetServerProtocolVersion(99);
    AvatarRenderObject& old = ReadyGolem(0x40);
    EXPECT_TRUE(Pieces(old).empty());
    old.UpdateEffects(&Record(), false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotFeet).m_bActive);
}

}  // namespace

// The wing hat, the walkman and the winter swept hair worn by the lab's avatar.
#include "itemrender/WalkmanRenderObject.h"
#include "itemrender/WingHatRenderObject.h"
#include "itemrender/WinterSweptHairRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kWingHat = 5322;
constexpr uint16_t kWalkman = 10494;
constexpr uint16_t kWinterHair = 10440;

class WingHatRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    WingHatRenderObjectTest()
    {
        AddItem(kWingHat, kSlotHat, 0, 2, "particles8.hxtex");
        AddItem(kWalkman, kSlotHand, 2, 1, "particles7.hxtex");
        AddItem(kWinterHair, kSlotHair, 0, 4, "particles9.hxtex").animInterval = 100;
    }
    ~WingHatRenderObjectTest() override { m_host.activeHoliday = 0; }
    static ItemCell CurrentCell(const GenericAvatarRenderObject& object)
    {
        const ItemCell* cell = object.m_frame >= 0 ? CellAt(object.m_frames, static_cast<size_t>(object.m_frame))
                                                   : nullptr;
        return cell ? *cell : ItemCell{-1, -1};
    }
};

// Folded on the ground and while falling without gliding, (4, 2) falling while gliding, and rising
// the four beating cells at 100 ms each.
TEST_F(WingHatRenderObjectTest, WingHatCellsFollowTheAirState)
{
    Wear({kWingHat, 0, 0, 0, 0, 0, 0, 0, 0});
    auto& hat = *RegistryObject<WingHatRenderObject>(kWingHat);
    struct Case {
        const char* name;
        bool onGround;
        float vy;
        bool glides;
        uint32_t tick;
        ItemCell cell;
    };
    const Case cases[] = {
        {"on the ground", true, 0.0f, false, 400000, {0, 2}},
        {"falling", false, 60.0f, false, 400100, {0, 2}},
        {"gliding down", false, 60.0f, true, 400200, {4, 2}},
        {"rising, first beat", false, -60.0f, false, 400400, {1, 2}},
        {"rising, third beat", false, -60.0f, false, 400600, {3, 2}},
    };
    for (const Case& c : cases) {
        if (c.onGround)
            Walk(0.0f);
        else
            Fly(c.vy);
        Owner().m_bGlideJump = c.glides;
        m_host.Advance(c.tick - 16 - ItemClock::Now());
        Frame(16);
        EXPECT_EQ(CurrentCell(hat), c.cell) << c.name;
    }
}

// Moving runs the trail 41 on the hat slot, 42 on the holiday 9 (replacing a running 41 on the next
// moving frame, and back); standing still stops it.
TEST_F(WingHatRenderObjectTest, WingHatTrailFollowsTheHoliday)
{
    Wear({kWingHat, 0, 0, 0, 0, 0, 0, 0, 0});
    const ParticleEmitter& e = SlotEmitter(kSlotHat);
    Walk(60.0f);
    Frame(16);
    EXPECT_TRUE(IsRunningEffect(e, 41));
    m_host.activeHoliday = 9;
    Frame(16);
    EXPECT_TRUE(IsRunningEffect(e, 42));
    m_host.activeHoliday = 0;
    Frame(16);
    EXPECT_TRUE(IsRunningEffect(e, 41));
    Walk(0.0f);
    Frame(16);
    EXPECT_FALSE(e.m_bActive);
}

// The headphones are the held cell's right neighbour (3, 1), drawn one pixel toward the back of the
// head at the hat layer's anchor: the layer point moved down 16 and up 16 again (and half a pixel
// more while seated).
TEST_F(WingHatRenderObjectTest, WalkmanPutsHeadphonesOnTheHead)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kWalkman, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& walkman = *RegistryObject<WalkmanRenderObject>(kWalkman);
    d.m_headBob = {};
    d.m_scale = {1.0f, 1.0f};
    walkman.m_scale = {1.0f, 1.0f};
    LogDraws();
    walkman.RenderHat(100.0f, 150.0f, kWalkman, 0xFFFFFFFF, false);
    walkman.RenderHat(100.0f, 150.0f, kWalkman, 0xFFFFFFFF, true);
    d.m_isSeated = 1;
    walkman.RenderHat(100.0f, 150.0f, kWalkman, 0xFFFFFFFF, false);
    EXPECT_EQ(DrawsOf(walkman.m_pSurface), (std::vector<ItemDrawRow>{{3, 1, {99, 150}, 0xFFFFFFFF, false},
                                                                     {3, 1, {101, 150}, 0xFFFFFFFF, true},
                                                                     {3, 1, {99, 149.5f}, 0xFFFFFFFF, false}}));
}

// Walking, the hand slot runs the notes (515) 24 behind the avatar and 4 up; they stop when it stands
// and for 100 ms beyond an effect pause.
TEST_F(WingHatRenderObjectTest, WalkmanNotesWhileWalking)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kWalkman, 0, 0, 0});
    const ParticleEmitter& e = SlotEmitter(kSlotHand);
    Walk(60.0f);
    Frame(16);
    ASSERT_TRUE(IsRunningEffect(e, 515));
    EXPECT_EQ(e.m_vars.m_offset, (CL_Vec2<float>{-24.0f, -4.0f}));
    d.m_facingLeft = 1;
    Frame(16);
    EXPECT_EQ(e.m_vars.m_offset, (CL_Vec2<float>{24.0f, -4.0f}));

    d.m_faceFlashUntilTick = ItemClock::SystemTick();
    Frame(16);
    EXPECT_FALSE(e.m_bActive);
    Frame(84);
    EXPECT_FALSE(e.m_bActive);
    Frame(16);
    EXPECT_TRUE(IsRunningEffect(e, 515));
    Walk(0.0f);
    Frame(16);
    EXPECT_FALSE(e.m_bActive);
}

// The hair plays its seven cells at the record's period from its own texture; a layer colour that is
// 0 or negative as a signed number draws white.
TEST_F(WingHatRenderObjectTest, WinterHairCellsAndColour)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kWinterHair, 0});
    m_host.Advance(500600 - 16 - ItemClock::Now());
    Frame(16);
    auto& hair = *RegistryObject<WinterSweptHairRenderObject>(kWinterHair);
    // 5006 mod 7 = 1.
    EXPECT_EQ(CurrentCell(hair), (ItemCell{1, 4}));
    d.m_facingLeft = 1;
    LogDraws();
    hair.RenderHair(100.0f, 150.0f, kWinterHair, 0xFF0000FF, false);
    hair.RenderHair(100.0f, 150.0f, kWinterHair, 0, false);
    hair.RenderHair(100.0f, 150.0f, kWinterHair, 0x7F0000FF, false);
    EXPECT_EQ(DrawsOf(hair.m_pHairSurface), (std::vector<ItemDrawRow>{{1, 4, {100, 150}, 0xFFFFFFFF, true},
                                                                      {1, 4, {100, 150}, 0xFFFFFFFF, true},
                                                                      {1, 4, {100, 150}, 0x7F0000FF, true}}));
}

}  // namespace

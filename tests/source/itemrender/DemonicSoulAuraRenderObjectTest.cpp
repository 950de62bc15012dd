// The demonic soul aura and the diamond dust worn by the lab's avatar: the soul that swells over the
// chest while the avatar punches, and the emitters they keep on the avatar.
#include "itemrender/DemonicSoulAuraRenderObject.h"
#include "itemrender/DiamondDustRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kSoulAura = 11322;
constexpr uint16_t kDiamondDust = 10413;
constexpr const char* kSoulSheetFile = "game/particles9.hxtex";

class DemonicSoulAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DemonicSoulAuraRenderObjectTest()
    {
        AddItem(kSoulAura, kSlotChest).extraFile = kSoulSheetFile;
        AddItem(kDiamondDust, kSlotChest);
    }
    // The soul's column in the last drawing (row 3 of the soul sheet), or -1 while it is hidden.
    int32_t SoulColumn() const
    {
        for (const ItemDrawRow& row : DrawsOf(LoadItemExtraSheet(FindAvatarItem(kSoulAura), 32, 32))) {
            if (row.cellY == 3)
                return row.cellX;
        }
        return -1;
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
};

// Punching swells the soul by the frame's seconds (125 ms frames: 0.125 a frame), its cell the size
// times 3.9: the first frame only wakes it (cell 0), then sizes 0.125 .. 1.0 show 0, 0, 1, 1, 2, 2, 3,
// 3; full, it pulses through cells 3, 4, 5. Let go, it shrinks back through the cells and hides.
TEST_F(DemonicSoulAuraRenderObjectTest, SoulSwellsWhilePunchingPulsesWhenFullAndShrinksAway)
{
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kSoulAura});
    Walk(0.0f);
    Frame(125);
    EXPECT_EQ(SoulColumn(), -1);
    HoldPunch(true);
    std::vector<int32_t> swelling;
    for (int frame = 0; frame < 9; ++frame) {
        Frame(125);
        swelling.push_back(SoulColumn());
    }
    EXPECT_EQ(swelling, (std::vector<int32_t>{0, 0, 0, 1, 1, 2, 2, 3, 3}));
    std::set<int32_t> pulsing;
    for (int frame = 0; frame < 12; ++frame) {
        Frame(50);
        pulsing.insert(SoulColumn());
    }
    EXPECT_EQ(pulsing, (std::set<int32_t>{3, 4, 5}));
    HoldPunch(false);
    std::vector<int32_t> shrinking;
    for (int frame = 0; frame < 40 && (shrinking.empty() || shrinking.back() != -1); ++frame) {
        Frame(125);
        if (shrinking.empty() || shrinking.back() != SoulColumn())
            shrinking.push_back(SoulColumn());
    }
    // The last pulsing cell, then down the cells to hidden.
    ASSERT_GE(shrinking.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(shrinking.end() - 4, shrinking.end()), (std::vector<int32_t>{2, 1, 0, -1}));
}

// The aura's two emitters (977, 980) run always, the punch one (979) while punching and the walk one
// (981) on the ground faster than 0.1; the diamond dust's sparkle (580) runs always and its two
// trails (579, 609) while the avatar moves.
TEST_F(DemonicSoulAuraRenderObjectTest, EmittersFollowPunchingAndWalking)
{
    struct Case {
        const char* name;
        uint16_t item;
        float vx;
        bool onGround;
        bool punching;
        std::vector<std::pair<int32_t, size_t>> running;
    };
    const Case cases[] = {
        {"aura standing", kSoulAura, 0.0f, true, false, {{977, 1}, {980, 1}, {979, 0}, {981, 0}}},
        {"aura walking", kSoulAura, 40.0f, true, false, {{977, 1}, {980, 1}, {979, 0}, {981, 1}}},
        {"aura in the air", kSoulAura, 40.0f, false, false, {{977, 1}, {980, 1}, {979, 0}, {981, 0}}},
        {"aura punching", kSoulAura, 0.0f, true, true, {{977, 1}, {980, 1}, {979, 1}, {981, 0}}},
        {"dust standing", kDiamondDust, 0.0f, true, false, {{580, 1}, {579, 0}, {609, 0}}},
        {"dust walking", kDiamondDust, 40.0f, true, false, {{580, 1}, {579, 1}, {609, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, c.item});
        HoldPunch(c.punching);
        d.m_onGround = c.onGround;
        d.m_velocity = {c.vx, 0.0f};
        Frame();
        d.m_onGround = c.onGround;
        d.m_velocity = {c.vx, 0.0f};
        Update();
        for (const auto& [effect, count] : c.running)
            EXPECT_EQ(Running(effect), count) << effect;
        HoldPunch(false);
        ChangeClothes({});
        Frame();
        for (const auto& [effect, count] : c.running)
            EXPECT_EQ(Running(effect), 0u) << "taken off: " << effect;
    }
}

}  // namespace

// The front hand-item layer as a draw log: which items are drawn behind the arm, which punches keep
// the held item from being drawn in front of it, and the battle flag of the avatar's team.
#include "items/TeamGameState.h"
#include "tests/support/avatar/AvatarDrawingLab.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::LabClothes;
using testsupport::LoggedCell;

class AvatarHandItemLayerTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarHandItemLayerTest() : AvatarDrawingLab(64, 64)
    {
        for (const int32_t hand : {10442, 2906, 2907, 1648, 5992, 5996})
            testsupport::AddLabWearable(m_items, hand, 5, 5, 0, 0xFFFFFFFF);
        m_items.Item(5996).textureX = 6;
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        m_avatar = testsupport::MakeDrawnNetAvatar(1, {100.0f, 100.0f}, {}, false);
    }

    // The hand layer's own drawing for the avatar holding `hand`, without the render objects some of
    // these items have.
    std::vector<LoggedCell> DrawHand(int32_t hand)
    {
        AvatarRenderData& d = m_avatar->m_renderData;
        Dress(d, {100.0f, 100.0f}, {0, 0, 0, 0, 0, static_cast<uint16_t>(hand), 0, 0, 0});
        d.m_renderObjects.clear();
        d.m_animState = m_animState;
        d.m_punchEffectId = m_punchEffect;
        m_renderer->SetRenderData(&d);
        m_renderer->m_scale = {1.0f, 1.0f};
        m_renderer->ComputeLayerColors(0);
        LogDraws();
        m_renderer->DrawHandItemLayer(100.0f, 100.0f, d.m_frontArmAngle, hand, 0xB4C8F0FF, 0xFFFFFFFF, false, 0);
        return LoggedCells();
    }

    std::unique_ptr<NetAvatar> m_avatar;
    uint8_t m_animState = 0;
    uint32_t m_punchEffect = 0;
};

// Held items go in front of the arm, except where a punch's own sprite takes the hand.
TEST_F(AvatarHandItemLayerTest, SomePunchesHideTheHeldItem)
{
    struct Case {
        int32_t hand;
        uint8_t state;
        uint32_t effect;
        std::vector<LoggedCell> cells;
    };
    const Case cases[] = {
        {2907, 0, 0, {{"arm", 0, 0}, {"clothes", 5, 0}}},
        {3300, 0, 0, {{"arm", 0, 0}}},
        {2906, 4, 53, {{"arm", 0, 0}, {"clothes", 5, 0}}},
        {2907, 4, 53, {{"arm", 0, 0}}},
        {2907, 4, 15, {{"arm", 0, 0}}},
        {2907, 4, 16, {{"arm", 0, 0}, {"clothes", 5, 0}}},
        // Drawn in the hand behind the arm, and nothing in front of it.
        {10442, 0, 0, {{"clothes", 5, 0}, {"arm", 0, 0}}},
    };
    for (const Case& c : cases) {
        m_animState = c.state;
        m_punchEffect = c.effect;
        EXPECT_EQ(DrawHand(c.hand), c.cells) << c.hand << " state " << int(c.state) << " effect " << c.effect;
    }
}

// A team battle's avatars carry their team's flag; team 5 its own smaller flag, no team none.
TEST_F(AvatarHandItemLayerTest, BattleTeamsCarryTheirFlag)
{
    struct Case {
        uint8_t team;
        std::vector<LoggedCell> flag;
        uint32_t color;
        float size;
    };
    const Case cases[] = {{2, {{"clothes", 3, 1}}, GetBattleTeamColor(2), 1.0f},
                          {5, {{"clothes", 6, 0}}, 0xFFFFFFFF, 0.5f},
                          {255, {}, 0, 0.0f}};
    for (const Case& c : cases) {
        m_avatar->m_battleTeam = c.team;
        std::vector<LoggedCell> cells = DrawHand(0);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), (LoggedCell{"arm", 0, 0}));
        cells.erase(cells.begin());
        EXPECT_EQ(cells, c.flag) << int(c.team);
        if (!c.flag.empty()) {
            EXPECT_EQ(m_log.m_frames.back().frame.color, c.color) << int(c.team);
            EXPECT_EQ(m_log.m_frames.back().frame.scale.x, c.size) << int(c.team);
        }
    }
}

}  // namespace

// What other players see of an avatar besides its movement: its country text and flag
// options, the activity state the local player sends, and the disguise that holds only while the
// avatar stands still on a tile showing its block.
#include "tests/source/avatar/NetAvatarTest.h"

#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

namespace {

class NetAvatarIdentityTest : public NetAvatarTest {};

TEST_F(NetAvatarIdentityTest, TheCountryTextGivesTheCodeAndTheLabelOptions)
{
    struct Case {
        const char* name;
        const char* text;
        const char* code;
        bool showGuild;
        bool doctor;
        bool master;
        bool maxLevel;
    };
    const Case cases[] = {
        {"Bob", "de|showGuild|doctor", "de", true, true, false, false},
        {"Bob", "xx_yy|master", "master_icon", false, false, true, false},
        {"Bob", "fr_ca|maxLevel|unknown", "fr", false, false, false, true},
        {"Bob", "lg", "us", false, false, false, false},
        {"Sir Bob of Legend``", "lg", "lg", false, false, false, false},
        {"Bob of Legend``", "de", "lg", false, false, false, false},
        {"Bob", "", "", false, false, false, false},
        // The code names a flag file: anything but letters is refused.
        {"Bob", "../../secret|doctor", "", false, true, false, false},
        {"Bob", "d/e", "", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NetAvatar avatar;
        avatar.SetName(c.name);
        avatar.m_bShowGuild = true;
        avatar.SetCountry(c.text);
        EXPECT_EQ(avatar.m_country, c.code);
        EXPECT_EQ(avatar.m_bShowGuild, c.showGuild);
        EXPECT_EQ(avatar.m_bDoctor, c.doctor);
        EXPECT_EQ(avatar.m_bCountryMaster, c.master);
        EXPECT_EQ(avatar.m_bMaxLevel, c.maxLevel);
        // No application here: no flag picture.
        EXPECT_EQ(avatar.m_pCountryFlagSurface, nullptr);
    }
}

TEST_F(NetAvatarIdentityTest, AnActivityStateIsSentOnlyWhenItChanges)
{
    NetAvatar* local = AddLocal({64, 34});
    local->SendActivityState(1);
    local->SendActivityState(1);
    local->SendActivityState(0);
    ASSERT_EQ(m_host.sentRecords.size(), 2u);
    EXPECT_EQ(m_host.sentRecords[0].packetType, ZEZU_ACTIVITY_STATE);
    EXPECT_EQ(m_host.sentRecords[0].netID, 1);
    EXPECT_EQ(m_host.sentRecords[0].tileX, 1);
    EXPECT_EQ(m_host.sentRecords[1].tileX, 0);
    EXPECT_EQ(local->m_activityState, 0);
}

TEST_F(NetAvatarIdentityTest, ADisguiseHoldsOnTheBlockAndEndsWhenTheAvatarActs)
{
    UseWorld({
        "....",
        "....",
        "####",
    });
    ASSERT_NE(m_host.tileMap, nullptr);
    NetAvatar* avatar = AddRemote(5, {38, 34});
    Tile* under = m_host.tileMap->GetTileAtPixel({48, 49});
    ASSERT_NE(under, nullptr);
    under->m_background = 40;
    avatar->m_disguise = Items::kBlock;
    avatar->m_renderData.m_isDisguised = 1;
    // Standing on the block it is disguised as: the tile it stands in is the disguise.
    avatar->m_renderData.m_pos = {48, 64};
    avatar->UpdateDisguise();
    EXPECT_EQ(avatar->m_pDisguiseTile, under);
    EXPECT_EQ(avatar->m_disguiseSavedBg, 40);

    // A dance ends it in the same frame, and the tile gets its background back.
    under->m_background = 0;
    avatar->m_renderData.m_animState = 8;
    avatar->UpdateDisguise();
    EXPECT_EQ(avatar->m_disguise, 0);
    EXPECT_EQ(avatar->m_pDisguiseTile, nullptr);
    EXPECT_EQ(under->m_background, 40);
    EXPECT_EQ(avatar->m_renderData.m_isDisguised, 0);

    // Over empty air the disguise ends at once.
    avatar->m_disguise = Items::kBlock;
    avatar->m_renderData.m_animState = 0;
    avatar->m_renderData.m_pos = {48, 40};
    avatar->UpdateDisguise();
    EXPECT_EQ(avatar->m_disguise, 0);
}

}  // namespace

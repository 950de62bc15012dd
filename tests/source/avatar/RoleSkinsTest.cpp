// The role table and its pictures from the generated game folder: names and picture numbers by role
// id, the role skin sets and their cells, and a role skin set that is loaded only when it changes.
#include "avatar/RoleSkins.h"
#include "tests/support/avatar/AvatarDrawingLab.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RoleSkinsTest : public testsupport::AvatarDrawingLab {
protected:
    RoleSkinsTest() : AvatarDrawingLab(16, 16) {}
};

TEST_F(RoleSkinsTest, EachRoleHasItsNameIconSkinButtonAndCells)
{
    struct Case {
        uint32_t role;
        const char* name;
        const char* icon;
        const char* button;
        int32_t cellX;
        int32_t cellY;
    };
    // The picture numbers are not the ids: Builder and Doctor swap, and so do Chef and Starblian.
    const Case cases[] = {
        {0, "Farmer", "game/gui_rol_1.hxtex", "game/gui_sn1.hxtex", 0, 0},
        {1, "Builder", "game/gui_rol_3.hxtex", "game/gui_sn3.hxtex", 2, 0},
        {2, "Doctor", "game/gui_rol_2.hxtex", "game/gui_sn2.hxtex", 1, 0},
        {3, "Fisherman", "game/gui_rol_4.hxtex", "game/gui_sn4.hxtex", 3, 0},
        {4, "Chef", "game/gui_rol_6.hxtex", "game/gui_sn6.hxtex", 1, 1},
        {5, "Starblian", "game/gui_rol_5.hxtex", "game/gui_sn5.hxtex", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        GetRoleName(c.role, text);
        EXPECT_EQ(text, c.name);
        EXPECT_NE(LoadRoleIcon(c.role, text), nullptr);
        EXPECT_EQ(text, c.icon);
        EXPECT_NE(LoadRoleSkinButtonImage(c.role, text), nullptr);
        EXPECT_EQ(text, c.button);
        SkinTextureSet set;
        LoadRoleSkin(c.role, set);
        EXPECT_NE(set.m_pHead, nullptr);
        EXPECT_NE(set.m_pSeated, nullptr);
        EXPECT_NE(set.m_pSleeping, nullptr);
        EXPECT_EQ(set.m_seatedCellX, c.cellX);
        EXPECT_EQ(set.m_seatedCellY, c.cellY);
        EXPECT_EQ(set.m_sleepingCellX, c.cellX);
        EXPECT_EQ(set.m_sleepingCellY, c.cellY);
    }
    for (const uint32_t role : {6u, 7u, 0xFFFFFFFFu}) {
        std::string text = "x";
        GetRoleName(role, text);
        EXPECT_EQ(text, role == 6 ? "None" : "Error");
        EXPECT_EQ(LoadRoleIcon(role, text), nullptr);
        EXPECT_TRUE(text.empty());
    }
    std::string name;
    GetRoleSkinButtonName(3, name);
    EXPECT_EQ(name, "RoleSkinButton3");
    GetRoleIconButtonName(name);
    EXPECT_EQ(name, "RoleIconButton");
}

TEST_F(RoleSkinsTest, ASkinSetReloadsOnlyWhenItsRoleChanges)
{
    RoleSkinTextures skins;
    skins.SetRole(kNoRole);
    EXPECT_EQ(skins.m_set.m_pHead, nullptr);
    skins.SetRole(2);
    ASSERT_NE(skins.m_set.m_pHead, nullptr);
    // The same role again loads nothing: a cleared picture stays cleared.
    skins.m_set.m_pHead = nullptr;
    skins.SetRole(2);
    EXPECT_EQ(skins.m_set.m_pHead, nullptr);
    // The default role leaves no pictures, so the drawer draws the ordinary head; the cells stay.
    skins.SetRole(kNoRole);
    EXPECT_EQ(skins.m_set.m_pSeated, nullptr);
    EXPECT_EQ(skins.m_set.m_pSleeping, nullptr);
    EXPECT_EQ(skins.m_set.m_seatedCellX, 1);

    SkinTextureSet special;
    BuildSpecialSkinSet9(special);
    EXPECT_NE(special.m_pHead, nullptr);
    EXPECT_EQ(special.m_pSleeping, nullptr);
    EXPECT_EQ(special.m_seatedCellY, 2);
    BuildSpecialSkinSet8(special);
    EXPECT_NE(special.m_pSleeping, nullptr);
    EXPECT_EQ(special.m_sleepingCellX, 3);
}

}  // namespace

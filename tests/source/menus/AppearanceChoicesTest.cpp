// The appearance sections of the options menu in a running client with the software renderer and
// pictures written for the test: which skin colours the server's flags and protocol offer, a role
// icon chosen and taken off again by a second click, the owned death animations with the marker on
// the stored one, and the skin colour re-tinting the role-skin pictures at once.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/App.h"
#include "source/menus/AppearanceChoices.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/GameAppRenderTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AppearanceChoicesTest : public testsupport::GameAppRenderTest {
protected:
    AppearanceChoicesTest() : GameAppRenderTest(640, 480)
    {
        StartApp();
        m_app->Update();
    }
    ~AppearanceChoicesTest() override { SetServerProtocolVersion(0); }

    void WritePicture(const std::string& name, int32_t width, int32_t height)
    {
        WriteProgramFile(name, testsupport::MakePictureTextureFile(width, height, width, height, true, [](int32_t, int32_t) {
                             return testsupport::PictureColor{255, 255, 255, 255};
                         }));
    }

    // A bare "OptionsMenu" with its "scroll_child", for one section at a time.
    static Entity* BareOptionsContent()
    {
        Entity* menu = GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("OptionsMenu"));
        return menu->AddEntity(new Entity("scroll_child"));
    }

    static void Press(Entity* entry)
    {
        ASSERT_NE(entry, nullptr);
        VariantList press;
        press.Get(1).SetEntity(entry);
        entry->GetFunction("OnButtonSelected")->Call(&press);
    }
};

size_t CountSkinColorEntries(Entity* content)
{
    size_t count = 0;
    for (Entity* child : content->GetChildren())
        count += child->GetVar("skinColor")->GetType() != 0 ? 1 : 0;
    return count;
}

TEST_F(AppearanceChoicesTest, SkinColorsFollowTheServersFlagsAndProtocol)
{
    struct OfferCase {
        bool recycle, secondSet, firstPaw, secondPaw;
        int32_t protocol;
        size_t entries;
    };
    const OfferCase cases[] = {
        {false, false, false, false, 150, 8},  {true, false, false, false, 16, 10}, {true, false, false, false, 17, 14},
        {false, true, false, false, 150, 12},  {false, false, true, true, 41, 8},  {false, false, true, true, 42, 10},
        {true, true, true, false, 42, 19},
    };
    GameLogicComponent* logic = m_app->GetGameLogic();
    ASSERT_NE(logic, nullptr);
    for (const OfferCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.protocol) + (test.recycle ? " recycle" : "") + (test.secondSet ? " second" : ""));
        logic->m_statusFlag1 = test.recycle ? 1 : 0;
        logic->m_statusFlag2 = test.secondSet ? 1 : 0;
        logic->m_skinColorFlags = {static_cast<uint8_t>(test.firstPaw), static_cast<uint8_t>(test.secondPaw)};
        SetServerProtocolVersion(test.protocol);
        Entity* content = BareOptionsContent();
        float x = 0.0f;
        float y = 0.0f;
        AddSkinColorSection(content, &x, &y, 0.0f, 10.0f, 0);
        EXPECT_EQ(CountSkinColorEntries(content), test.entries);
        content->GetParent()->GetParent()->RemoveEntitiesByNameNow("OptionsMenu");
    }
}

// A stored role icon of 6 shows no marker; the first click on icon 2 chooses and marks it, the
// second takes it off again; the menu knows either way that the choice changed.
TEST_F(AppearanceChoicesTest, RoleIconIsChosenAndTakenOffAgain)
{
    for (const char* file : {"game/gui_rol_1.hxtex", "game/gui_rol_2.hxtex", "game/gui_rol_3.hxtex"})
        WritePicture(file, 32, 32);
    GameLogicComponent* logic = m_app->GetGameLogic();
    ASSERT_NE(logic, nullptr);
    logic->m_roleFlags[6 + 1] = 1;
    logic->m_roleFlags[6 + 2] = 1;
    m_app->GetVar("roleIcon")->SetUint32(6);
    Entity* menu = CreateOptionsMenu(GetEntityRoot()->GetEntityByName("GUI"), true);
    ASSERT_NE(menu, nullptr);
    RunFor(600);
    Entity* content = menu->GetEntityByName("scroll_child");
    ASSERT_NE(content->GetEntityByName("RoleIconButton1"), nullptr);
    EXPECT_EQ(content->GetEntityByName("RoleIconSelected"), nullptr);
    EXPECT_NE(content->GetEntityByName("RoleIconButton2")->GetEntityByName("text"), nullptr);

    Press(content->GetEntityByName("RoleIconButton2"));
    EXPECT_EQ(m_app->GetVar("roleIcon")->GetUint32(), 2u);
    Entity* marker = content->GetEntityByName("RoleIconSelected");
    ASSERT_NE(marker, nullptr);
    Entity* chosen = content->GetEntityByName("RoleIconButton2");
    EXPECT_EQ(GetPos2DEntity(marker), GetPos2DEntity(chosen) + GetSize2DEntity(chosen) * 0.5f);
    EXPECT_EQ(menu->GetVar("RoleIconUpdated")->GetUint32(), 1u);

    menu->GetVar("RoleIconUpdated")->SetUint32(0);
    Press(content->GetEntityByName("RoleIconButton2"));
    RunFor(50);
    EXPECT_EQ(m_app->GetVar("roleIcon")->GetUint32(), 6u);
    EXPECT_EQ(content->GetEntityByName("RoleIconSelected"), nullptr);
    EXPECT_EQ(menu->GetVar("RoleIconUpdated")->GetUint32(), 1u);
    logic->m_roleFlags = {};
}

// Owned animations 1 and 3 of the three registered: the entries of ids 0, 1 and 3, the marker on the
// stored one; a click chooses another.
TEST_F(AppearanceChoicesTest, OnlyOwnedDeathAnimationsAreOffered)
{
    m_app->GetVar("OwnedDeathAnim")->SetInt32(0b101);
    m_app->GetVar("deathAnim")->SetFloat(3.0f);
    Entity* content = BareOptionsContent();
    float x = 0.0f;
    float y = 0.0f;
    AddDeathAnimationSection(content, &x, &y, 0.0f, 10.0f, 0);
    std::vector<std::string> entries;
    for (Entity* child : content->GetChildren()) {
        if (child->GetName().starts_with("death_"))
            entries.push_back(child->GetName());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"death_0", "death_1", "death_3"}));
    Entity* marker = content->GetEntityByName("DeathSelected");
    ASSERT_NE(marker, nullptr);
    Entity* third = content->GetEntityByName("death_3");
    EXPECT_EQ(GetPos2DEntity(marker), GetPos2DEntity(third) + GetSize2DEntity(third) * 0.5f);

    OnAppearanceEntryChosen(content->GetEntityByName("death_1"), content->GetParent());
    EXPECT_FLOAT_EQ(m_app->GetVar("deathAnim")->GetFloat(), 1.0f);
    EXPECT_EQ(content->GetParent()->GetVar("changedDeath")->GetUint32(), 1u);
}

// Choosing a skin colour stores it and tints the role-skin pictures at once.
TEST_F(AppearanceChoicesTest, SkinColorRetintsTheRoleSkins)
{
    WritePicture("game/gui_sn_bg.hxtex", 104, 104);
    WritePicture("game/gui_sn3.hxtex", 104, 104);
    GameLogicComponent* logic = m_app->GetGameLogic();
    ASSERT_NE(logic, nullptr);
    logic->m_roleFlags[1] = 1;
    m_app->GetVar("roleSkin")->SetUint32(1);
    Entity* menu = CreateOptionsMenu(GetEntityRoot()->GetEntityByName("GUI"), true);
    ASSERT_NE(menu, nullptr);
    RunFor(600);
    Entity* content = menu->GetEntityByName("scroll_child");
    Entity* skin = content->GetEntityByName("RoleSkinButton1");
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(content->GetEntityByName("RoleSkinSelected"), nullptr);
    EXPECT_FLOAT_EQ(GetSize2DEntity(skin).x, 64.0f);

    Press(content->GetEntityByName("0"));
    EXPECT_EQ(m_app->GetVar("skinColor")->GetUint32(), 0x505c78ffu);
    EXPECT_EQ(menu->GetVar("changedSkin")->GetUint32(), 1u);
    std::vector<uint32_t> tints;
    for (EntityComponent* component : skin->GetComponents()) {
        if (component->GetVar("usePersonalColorMod")->GetUint32() != 0)
            tints.push_back(component->GetVar("colorMod")->GetUint32());
    }
    EXPECT_EQ(tints, std::vector<uint32_t>{0x505c78ffu});
    logic->m_roleFlags = {};
}

}  // namespace

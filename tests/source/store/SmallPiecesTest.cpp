// The small pieces: the custom chat filter's bits (through the custom chat menu's Cancel), the row
// layout (through the hotkey settings menu's rows) and the survey request, which changes nothing.
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/CustomLogFilterMenu.h"
#include "source/store/ChatFilterFlags.h"
#include "source/store/RowLayout.h"
#include "source/store/SurveyMenu.h"
#include "tests/source/store/StoreAppTest.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Each test runs on a started client and compares exact results: the whole chat flag word, entity
// positions, or counts taken before and after a call. The chat tests share the "ClientChat"
// variable, which one deletes before each case and the other presets before its menu opens.
class SmallPiecesTest : public StoreAppTest {
protected:
    SmallPiecesTest() { StartClient(); }

    uint32_t ChatFlags()
    {
        // Looked up without creating it; a missing variable reads as all bits set, the same value
        // that six checked boxes give.
        Variant* flags = m_app->GetShared()->GetVarIfExists("ClientChat");
        return flags ? flags->GetUint32() : 0xFFFFFFFFu;
    }
};

TEST_F(SmallPiecesTest, EachChatFilterBoxOwnsItsBit)
{
    struct Case {
        std::array<int32_t, 6> checks;
        uint32_t flags;
    };
    // Six zeros clear 0xF6 and leave bits 1 and 8 alone. The boxes don't follow bit order: the
    // fifth clears 128, the sixth 64. Any nonzero check, such as 7 or -1, counts as checked.
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1}, 0xFFFFFFFFu},
        {{0, 0, 0, 0, 0, 0}, 0xFFFFFF09u},
        {{0, 1, 1, 1, 1, 1}, 0xFFFFFFFDu},
        {{1, 1, 1, 1, 0, 1}, 0xFFFFFF7Fu},
        {{1, 1, 1, 1, 1, 0}, 0xFFFFFFBFu},
        {{7, -1, 1, 1, 1, 1}, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        // Without this, bits left by the previous case could carry into the next.
        m_app->GetShared()->DeleteVariable("ClientChat");
        ApplyChatFilterChecks(c.checks);
        EXPECT_EQ(ChatFlags(), c.flags);
    }
}

// Cancel puts the boxes' bits back as they were when the menu opened, and the global lines' bit 1
// with the global box.
TEST_F(SmallPiecesTest, TheCustomChatMenusCancelPutsTheBitsBack)
{
    // Starts at 0xFFFFFF0D, with the global box's bit 2 off but bit 1 on.
    m_app->GetVar("ClientChat")->SetUint32(0xFFFFFF00u | 1u | 8u | 4u);
    ASSERT_NE(OpenCustomLogFilterMenu(), nullptr);
    Entity* menu = Find("CustomLogFilterMenu");
    m_app->SetClientChatFlag(2 | 1, true);
    m_app->SetClientChatFlag(128, true);
    VariantList press;
    // The handler takes the pressed button from slot 1.
    press.Get(1).SetEntity(menu->GetEntityByName("Cancel"));
    OnCustomLogFilterButton(&press);
    // Bits 2 and 128, set while the menu was open, are cleared again; bit 1 goes too, although it
    // was set at the start.
    EXPECT_EQ(ChatFlags(), 0xFFFFFF00u | 8u | 4u) << "global off, so bit 1 follows it";
}

TEST_F(SmallPiecesTest, ARowLayoutPlacesARowAndMovesDown)
{
    Entity* parent = Find("WorldSpecificGUI");
    std::vector<Entity*> row;
    for (int i = 0; i < 3; ++i)
        row.push_back(parent->AddEntity(new Entity("cell")));
    RowLayout layout{10.0f, 20.0f, 100.0f, 30.0f, 10.0f, 20.0f};
    layout.PlaceRow(row);
    EXPECT_EQ(GetPos2DEntity(row[0]), CL_Vec2<float>(10.0f, 20.0f));
    EXPECT_EQ(GetPos2DEntity(row[1]), CL_Vec2<float>(110.0f, 20.0f));
    EXPECT_EQ(GetPos2DEntity(row[2]), CL_Vec2<float>(210.0f, 20.0f));
    EXPECT_EQ(layout.rowY, 50.0f);
    // An empty row still moves down by 30, from 50 to 80.
    layout.PlaceRow({});
    EXPECT_EQ(layout.rowY, 80.0f);
    layout.PlaceRow(row);
    EXPECT_EQ(GetPos2DEntity(row[2]), CL_Vec2<float>(210.0f, 80.0f));
    EXPECT_EQ(layout.rowX, 10.0f);
}

TEST_F(SmallPiecesTest, ASurveyRequestChangesNothing)
{
    // Both counts are taken first, so one comparison covers both calls.
    const size_t before = LogLineCount();
    const size_t children = Find("WorldSpecificGUI")->GetChildren().size();
    HandleSurveyRequest("survey|1\n");
    EXPECT_EQ(CreateSurveyMenu(nullptr, "x"), nullptr);
    EXPECT_EQ(Find("WorldSpecificGUI")->GetChildren().size(), children);
    EXPECT_EQ(LogLineCount(), before);
}

}  // namespace

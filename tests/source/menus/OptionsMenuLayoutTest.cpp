// The options menu laid out on the screens players have, with the fonts the game loads for each: no
// row covers another row's text (a slider's captions stand above its track, where a tall button
// above would reach), and when the menu opens its scroll area shows whole rows, so none stands cut
// at its lower edge just above the Back button, as if the button covered it.
#include "engine/core/BaseApp.h"
#include "engine/core/CL_Rect.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/menus/OptionsMenu.h"
#include "tests/support/game/GameAppRenderTest.h"
#include "tests/support/game/GeneratedGameData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ScreenSize {
    uint32_t width;
    uint32_t height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// One entity of the menu: its rectangle on the screen, whether it shows text, and the row it belongs to.
struct Piece {
    std::string row;
    std::string name;
    CL_Rect<float> rect;
    bool text = false;
};

class OptionsMenuLayoutTest : public testsupport::GameAppRenderTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    OptionsMenuLayoutTest() : GameAppRenderTest(GetParam().width, GetParam().height)
    {
        EXPECT_TRUE(testsupport::CopyGeneratedGameData(m_program.Path()));
        StartApp();
        // As the game's start loads them: the doubled fonts beyond the smallest screens.
        const bool large = IsLargeScreen();
        EXPECT_TRUE(m_app->GetFont(0)->Load(large ? "interface/font_century_gothicx2.hxfont"
                                                  : "interface/font_century_gothic.hxfont"));
        EXPECT_TRUE(m_app->GetFont(1)->Load(large ? "interface/font_century_gothic_bigx2.hxfont"
                                                  : "interface/font_century_gothic_big.hxfont"));
    }

    static CL_Rect<float> ScreenRect(Entity* entity)
    {
        const CL_Vec2<float> corner = GetScreenPositionEntity(entity, {0.0f, 0.0f});
        const CL_Vec2<float> size = GetSize2DEntity(entity);
        return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
    }

    // A row's frame ("BGRect" + its name) and a slider's track and captions belong to the row.
    static std::string RowOf(const std::string& name)
    {
        if (name.rfind("BGRect", 0) == 0)
            return name.substr(6);
        for (const char* piece : {"sliderBackground", "txt1", "txt2", "txt3"}) {
            const std::string suffix = piece;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return name.substr(0, name.size() - suffix.size());
        }
        return name;
    }

    static void Collect(Entity* entity, const std::string& row, std::vector<Piece>* pieces)
    {
        const bool text = entity->GetComponentByName("TextRender") || entity->GetComponentByName("TextBoxRender");
        const CL_Rect<float> rect = ScreenRect(entity);
        if (rect.right > rect.left && rect.bottom > rect.top)
            pieces->push_back({row, entity->GetName(), rect, text});
        for (Entity* child : entity->GetChildren())
            Collect(child, row, pieces);
    }

    static bool Overlap(const CL_Rect<float>& a, const CL_Rect<float>& b)
    {
        constexpr float kTouching = 0.5f;
        return a.left + kTouching < b.right && b.left + kTouching < a.right && a.top + kTouching < b.bottom &&
               b.top + kTouching < a.bottom;
    }
};

TEST_P(OptionsMenuLayoutTest, NoRowCoversAnotherRowsTextAndTheScrollAreaShowsWholeRows)
{
    m_app->Update();
    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    gui->RemoveEntitiesByNameNow("MainMenu");
    Entity* menu = CreateOptionsMenu(gui, true);
    ASSERT_NE(menu, nullptr);
    RunFor(1200);

    Entity* content = menu->GetEntityByName("scroll_child");
    ASSERT_NE(content, nullptr);
    std::vector<Piece> pieces;
    for (Entity* row : content->GetChildren())
        Collect(row, RowOf(row->GetName()), &pieces);
    ASSERT_GT(pieces.size(), 20u);
    for (const Piece& text : pieces) {
        if (!text.text)
            continue;
        for (const Piece& other : pieces) {
            if (other.row != text.row) {
                EXPECT_FALSE(Overlap(text.rect, other.rect)) << other.name << " covers the text of " << text.name;
            }
        }
    }

    // When the menu opens, every row the scroll area shows is whole: none stands cut at its lower edge,
    // just above the Back button.
    const float viewBottom = ScreenRect(menu->GetEntityByName("scroll")).bottom;
    for (const Piece& piece : pieces) {
        EXPECT_FALSE(piece.rect.top < viewBottom && piece.rect.bottom > viewBottom)
            << piece.name << " is cut by the scroll area's lower edge";
    }
    EXPECT_LE(viewBottom, ScreenRect(menu->GetEntityByName("BGRectBack")).top);
}

// The design's own size, the largest small screen, desktop windows and a wide one.
INSTANTIATE_TEST_SUITE_P(Screens, OptionsMenuLayoutTest,
                         ::testing::Values(ScreenSize{480, 320}, ScreenSize{1024, 768}, ScreenSize{1280, 720},
                                           ScreenSize{1366, 768}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

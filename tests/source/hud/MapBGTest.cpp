// The menu's world background: made for the screen (its rectangle reaching a quarter below it), and
// at a steady 20 ms frame each update moves its rectangle and each drawing its drift one pixel on.
#include "engine/core/Entity.h"
#include "engine/core/GameTimer.h"
#include "engine/gui/EntityAccessors.h"
#include "source/backgrounds/Background_Default.h"
#include "source/hud/MapBGComponent.h"
#include "tests/source/hud/HudAppTest.h"

namespace {

TEST_F(HudAppTest, TheMenuBackgroundCoversTheScreenAndDriftsAPixelA20MsFrame)
{
    Entity* menu = Find("GUI")->AddEntity(new Entity("MainMenu"));
    SetPos2DEntity(menu, {30.0f, 200.0f});
    MapBGComponent* background = menu->AddComponent(MakeMapBGComponent());
    EXPECT_EQ(background->GetBackground()->m_worldRect, CL_Rect<float>(0.0f, 0.0f, 1024.0f, 960.0f));

    const auto frame = [&] {
        m_system.Clock().AdvanceMs(20);
        m_app->Update();
        m_app->Draw();
    };
    // Frames of 20 ms make the frame factor 1.
    for (size_t i = 0; i < GameTimer::kRecentFrameCount; ++i)
        frame();
    const float scroll = background->GetScroll();
    const float left = background->GetBackground()->m_worldRect.left;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FLOAT_EQ(background->GetScroll(), scroll + 5.0f);
    EXPECT_FLOAT_EQ(background->GetBackground()->m_worldRect.left, left + 5.0f);
    EXPECT_FLOAT_EQ(background->GetBackground()->m_worldRect.bottom, 960.0f);
}

}  // namespace

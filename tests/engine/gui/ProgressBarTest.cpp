// The progress bar: the eased slide to a new value on the game clock, what a bar at zero draws,
// and which part of a horizontal or vertical bar it fills.
#include "engine/gui/ProgressBarComponent.h"

#include "engine/gui/EntityAccessors.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

using platform::render::Pixel;

constexpr Pixel kRedPixel{255, 0, 0, 255};

class ProgressBarTest : public GuiTest {
protected:
    ProgressBarTest() : m_entity(Root()->AddEntity(new Entity("bar")))
    {
        m_bar = m_entity->AddComponent(std::make_unique<ProgressBarComponent>());
        SetPos2DEntity(m_entity, {10.0f, 10.0f});
        SetSize2DEntity(m_entity, {100.0f, 40.0f});
        m_entity->GetVar("color")->SetUint32(MakeColor(255, 0, 0, 255));
        // Let any slide from the bar's start have ended.
        AdvanceMs(2000);
    }

    // The value drawn by a frame at the present game time.
    float Shown()
    {
        RunFrame();
        return m_bar->GetVar("visualProgress")->GetFloat();
    }
    void SetProgress(float progress) { SetProgressBarEntity(m_entity, progress); }

    Entity* m_entity;
    EntityComponent* m_bar;
};

TEST_F(ProgressBarTest, SlidesToANewValueAlongItsEasing)
{
    const struct {
        uint32_t kind;
        float at250;
    } kinds[] = {{0, 0.25f}, {1, 0.15625f}, {2, 0.4375f}, {3, 0.0625f}, {9, 0.25f}};
    for (const auto& k : kinds) {
        m_bar->GetVar("interpolation")->SetUint32(k.kind);
        SetProgress(0.0f);
        AdvanceMs(1000);
        SetProgress(1.0f);
        AdvanceMs(250);
        EXPECT_FLOAT_EQ(Shown(), k.at250) << "kind " << k.kind;
        AdvanceMs(750);
        EXPECT_EQ(Shown(), 1.0f) << "kind " << k.kind;
    }
}

TEST_F(ProgressBarTest, AChangeMidwayContinuesFromTheShownValue)
{
    SetProgress(1.0f);
    AdvanceMs(500);
    EXPECT_FLOAT_EQ(Shown(), 0.5f);
    SetProgress(0.5f);
    for (const uint32_t step : {0u, 250u, 500u, 250u}) {
        AdvanceMs(step);
        EXPECT_FLOAT_EQ(Shown(), 0.5f);
    }
}

TEST_F(ProgressBarTest, PausedGameTimeHoldsTheSlideAndVisualProgressJumps)
{
    SetProgress(1.0f);
    AdvanceMs(250);
    m_gamePaused = true;
    AdvanceMs(5000);
    EXPECT_FLOAT_EQ(Shown(), 0.15625f);
    m_gamePaused = false;

    SetProgress(0.0f);
    m_bar->GetVar("drawIfZero")->SetInt32(1);
    m_bar->GetVar("visualProgress")->SetFloat(0.3f);
    EXPECT_EQ(Shown(), 0.0f);

    // No slide time: the new value at once.
    m_bar->GetVar("interpolationTimeMS")->SetUint32(0);
    SetProgress(0.75f);
    EXPECT_EQ(Shown(), 0.75f);
}

TEST_F(ProgressBarTest, AnEmptyBarDrawsOnlyWhenAsked)
{
    m_bar->GetVar("backgroundColor")->SetUint32(MakeColor(0, 0, 255, 255));
    m_bar->GetVar("borderColor")->SetUint32(MakeColor(255, 255, 255, 255));
    SetProgress(0.0f);
    AdvanceMs(1000);
    EXPECT_EQ(DrawnCount(), 0u);
    m_bar->GetVar("drawIfZero")->SetInt32(1);
    // Background, its outline (four strips), the empty fill and its outline.
    EXPECT_EQ(DrawnCount(), 10u);

    // The default background and border colours are invisible: only the fill is drawn.
    m_bar->GetVar("backgroundColor")->SetUint32(0xFFFFFF00u);
    m_bar->GetVar("borderColor")->SetUint32(0xFFFFFF00u);
    SetProgress(0.5f);
    AdvanceMs(1000);
    EXPECT_EQ(DrawnCount(), 1u);
}

TEST_F(ProgressBarTest, FillsFromTheSideItsTypeAndFlipsName)
{
    m_bar->GetVar("interpolationTimeMS")->SetUint32(0);
    SetProgress(0.25f);
    struct Case {
        uint32_t type;
        uint32_t flipX;
        uint32_t flipY;
        int32_t x;
        int32_t y;
    };
    // A filled pixel near the filled quarter's middle, for a bar at (10, 10) of 100 x 40.
    const Case cases[] = {
        {0, 0, 0, 20, 30}, {0, 1, 0, 100, 30}, {0, 2, 0, 20, 30}, {1, 0, 0, 60, 45}, {1, 0, 1, 60, 14},
    };
    for (const Case& c : cases) {
        m_bar->GetVar("type")->SetUint32(c.type);
        m_bar->GetVar("flipX")->SetUint32(c.flipX);
        m_bar->GetVar("flipY")->SetUint32(c.flipY);
        RunFrame();
        EXPECT_EQ(At(c.x, c.y), kRedPixel) << c.type << " " << c.flipX << " " << c.flipY;
        const int32_t outsideX = c.type == 0 ? (c.x < 60 ? 100 : 20) : c.x;
        const int32_t outsideY = c.type == 0 ? c.y : (c.y > 30 ? 14 : 45);
        EXPECT_EQ(At(outsideX, outsideY), Pixel{}) << c.type << " " << c.flipX << " " << c.flipY;
    }
}

}  // namespace

// Every background id, made as the world renderer makes it, through a few frames on the fixed clock
// with none of its pictures on disk: it draws, draws no more at low detail than at full detail, and
// survives camera jumps and zoom changes.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "source/backgrounds/BackgroundFactory.h"
#include "source/backgrounds/Background_DigitalRain.h"

#include <gtest/gtest.h>

namespace {

using BackgroundFramesTest = BackgroundTest;

TEST_F(BackgroundFramesTest, EveryIdDrawsAFewFramesWithoutItsPictures)
{
    Background_DigitalRain::ResetOccupiedCells();
    for (int32_t id = 1; id <= 53; ++id) {
        m_host.m_cameraPos = {0.0f, 0.0f};
        m_host.m_cameraZoom = {1.0f, 1.0f};
        std::unique_ptr<IWorldBackground> background = MakeWorldBackground(id, nullptr);
        background->SetZoom(m_host.m_cameraZoom);
        background->Reset(true);
        m_host.ClearDraws();
        RunFrames(*background, 2, 1.0f);
        const size_t full = m_host.m_draws.size();
        EXPECT_GT(full, 0u) << "id " << id;
        m_host.ClearDraws();
        RunFrames(*background, 2, 0.05f);
        EXPECT_LE(m_host.m_draws.size(), full) << "id " << id;
        m_host.m_cameraPos = {40000.0f, -9000.0f};
        m_host.m_cameraZoom = {2.0f, 2.0f};
        RunFrames(*background, 2, 1.0f);
    }
    Background_DigitalRain::ResetOccupiedCells();
}

}  // namespace

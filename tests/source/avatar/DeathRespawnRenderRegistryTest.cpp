// The death and respawn animation registry: ids 1 to 3 of each kind with their previews for the
// options menu, nothing made for other ids, and a fresh set after a destroy.
#include "avatar/DeathRespawnRenderRegistry.h"
#include "avatar/DeathRespawnRenders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DeathRespawnRenderRegistryTest : public ::testing::Test {
protected:
    ~DeathRespawnRenderRegistryTest() override { DestroyDeathRespawnRenderRegistry(); }
};

struct ExpectedPreview {
    int32_t id;
    bool respawn;
    const char* texture;
    int32_t cellX;
    int32_t cellY;
};

TEST_F(DeathRespawnRenderRegistryTest, EachAnimationShowsItsOwnPreview)
{
    const ExpectedPreview previews[] = {
        {1, false, "game/pv_rspdt.hxtex", 1, 0},  {2, false, "game/pv_rspdt2.hxtex", 0, 3},
        {3, false, "game/pv_rspdt.hxtex", 2, 0},  {1, true, "game/pv_rspdt.hxtex", 1, 1},
        {2, true, "game/pv_rspdt2.hxtex", 0, 0},  {3, true, "game/pv_rspdt.hxtex", 2, 1},
    };
    DeathRespawnRenderRegistry* registry = GetDeathRespawnRenderRegistry();
    for (const ExpectedPreview& expected : previews) {
        SCOPED_TRACE(std::to_string(expected.id) + (expected.respawn ? " respawn" : " death"));
        const DeathRespawnRender* render = expected.respawn
                                               ? static_cast<const DeathRespawnRender*>(registry->GetRespawn(expected.id))
                                               : registry->Get(expected.id);
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->m_previewTexture, expected.texture);
        EXPECT_EQ(render->m_previewCellSize, 64.0f);
        EXPECT_EQ(render->m_previewCellX, expected.cellX);
        EXPECT_EQ(render->m_previewCellY, expected.cellY);
        // No item: nothing to load and no cell to draw.
        EXPECT_EQ(render->m_pSurface, nullptr);
        EXPECT_TRUE(render->m_frames.empty());
    }
}

// The options menu asks for ids 1, 2, 3, ... and stops at the first null.
TEST_F(DeathRespawnRenderRegistryTest, OtherIdsHaveNoAnimation)
{
    DeathRespawnRenderRegistry* registry = GetDeathRespawnRenderRegistry();
    for (int32_t id : {0, 4, -1, 1000}) {
        EXPECT_EQ(registry->Get(id), nullptr) << id;
        EXPECT_EQ(registry->GetRespawn(id), nullptr) << id;
    }
}

// Only the classes whose own set-up names their preview keep it through a second set-up.
TEST_F(DeathRespawnRenderRegistryTest, SetUpAgainKeepsOnlyOwnPreviews)
{
    DeathRespawnRenderRegistry* registry = GetDeathRespawnRenderRegistry();
    registry->Get(1)->Init();
    registry->Get(2)->Init();
    EXPECT_EQ(registry->Get(1)->m_previewTexture, "");
    EXPECT_EQ(registry->Get(1)->m_previewCellSize, 32.0f);
    EXPECT_EQ(registry->Get(2)->m_previewTexture, "game/pv_rspdt2.hxtex");
}

TEST_F(DeathRespawnRenderRegistryTest, DestroyLeavesAFreshSetForTheNextUse)
{
    GetDeathRespawnRenderRegistry()->Get(1)->Init();
    DestroyDeathRespawnRenderRegistry();
    DestroyDeathRespawnRenderRegistry();
    const DeathRender* seasonsClose = GetDeathRespawnRenderRegistry()->Get(1);
    ASSERT_NE(seasonsClose, nullptr);
    EXPECT_NE(dynamic_cast<const SeasonsCloseDeathRender*>(seasonsClose), nullptr);
    EXPECT_EQ(seasonsClose->m_previewTexture, "game/pv_rspdt.hxtex");
}

}  // namespace

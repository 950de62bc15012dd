// The sheets of an avatar's own body as a draw log: the torso, the seated body and the portrait's
// lying head come from its role skin, from the fixed skin set a few worn items choose, or from the
// plain sheets; and the fixed sets load only once an avatar wears such an item.
#include "avatar/RoleSkins.h"
#include "tests/support/avatar/AvatarDrawingLab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class AvatarSkinSheetsTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarSkinSheetsTest() : AvatarDrawingLab(64, 64) {}

    // The logged sprites of `draw` that came from `sheet`, as (cell x, cell y).
    std::vector<std::pair<int32_t, int32_t>> CellsFrom(const SurfaceAnim* sheet, const std::function<void()>& draw)
    {
        LogDraws();
        draw();
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const testsupport::RecordedFrame& frame : m_log.m_frames) {
            if (frame.frame.sheet == sheet)
                cells.emplace_back(frame.frame.cellX, frame.frame.cellY);
        }
        return cells;
    }
};

TEST_F(AvatarSkinSheetsTest, BodySeatedAndLyingHeadComeFromTheChosenSkinSet)
{
    SkinTextureSet builder;
    LoadRoleSkin(1, builder);
    SkinTextureSet set7;
    BuildSpecialSkinSet7(set7);
    SkinTextureSet set8;
    BuildSpecialSkinSet8(set8);
    ASSERT_NE(builder.m_pHead, nullptr);
    ASSERT_NE(set7.m_pHead, nullptr);
    ASSERT_NE(set8.m_pHead, nullptr);

    struct Case {
        const char* name;
        uint32_t role;
        std::array<uint16_t, 9> clothes;
        const SkinTextureSet* set;  // null: the plain sheets
    };
    const Case cases[] = {
        {"no role skin", kNoRole, {}, nullptr},
        {"Builder", 1, {}, &builder},
        {"hair 7258 over a role skin", 1, {0, 0, 0, 0, 0, 0, 0, 7258, 0}, &set7},
        {"pants 7302", kNoRole, {0, 0, 7302, 0, 0, 0, 0, 0, 0}, &set8},
        {"shirt 7948", 1, {0, 7948, 0, 0, 0, 0, 0, 0, 0}, &set8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData record;
        Dress(record, {100.0f, 100.0f}, c.clothes, c.role);
        SurfaceAnim* body = c.set ? c.set->m_pHead : m_renderer->m_pPlayerHead;
        const auto standing = CellsFrom(body, [&] { m_renderer->Render(&record, 0.0f, 0.0f, 0, nullptr, true); });
        ASSERT_EQ(standing.size(), 1u);
        EXPECT_EQ(standing[0].second, 0);
        if (c.set) {
            EXPECT_TRUE(CellsFrom(m_renderer->m_pPlayerHead, [&] {
                            m_renderer->Render(&record, 0.0f, 0.0f, 0, nullptr, true);
                        }).empty());
        }

        record.m_isSeated = 1;
        record.m_anchorTileItem = 5;
        SurfaceAnim* seatedSheet = c.set ? c.set->m_pSeated : m_renderer->m_pPlayerSit;
        const std::pair<int32_t, int32_t> seatedCell =
            c.set ? std::pair{c.set->m_seatedCellX, c.set->m_seatedCellY} : std::pair{0, 0};
        const auto seated = CellsFrom(seatedSheet, [&] { m_renderer->Render(&record, 0.0f, 0.0f, 0, nullptr, true); });
        ASSERT_FALSE(seated.empty());
        EXPECT_EQ(seated[0], seatedCell);
        record.m_isSeated = 0;

        SurfaceAnim* lyingSheet = c.set ? c.set->m_pSleeping : m_renderer->m_pPlayerSeveredHead;
        const std::pair<int32_t, int32_t> lyingCell =
            c.set ? std::pair{c.set->m_sleepingCellX, c.set->m_sleepingCellY} : std::pair{0, 0};
        const auto portrait = CellsFrom(lyingSheet, [&] { m_renderer->DrawHeadPortrait(&record, 0.0f, 0.0f, 0); });
        ASSERT_EQ(portrait.size(), 1u);
        EXPECT_EQ(portrait[0], lyingCell);
    }
}

// Skin set 9 has no sleeping sheet: its lying head falls back to the first frame of its head picture.
TEST_F(AvatarSkinSheetsTest, SkinSetWithoutSleepingSheetShowsItsHeadPictureLyingDown)
{
    SkinTextureSet set9;
    BuildSpecialSkinSet9(set9);
    ASSERT_EQ(set9.m_pSleeping, nullptr);
    AvatarRenderData record;
    Dress(record, {100.0f, 100.0f}, {});
    FixedSkinSet& fixed = record.m_skinSet9;
    ASSERT_EQ(fixed.Get().m_pHead, set9.m_pHead);
    record.m_wornObjectFlags |= 0x100;
    const auto portrait = CellsFrom(set9.m_pHead, [&] { m_renderer->DrawHeadPortrait(&record, 0.0f, 0.0f, 0); });
    EXPECT_EQ(portrait, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
}

// Most avatars never wear the items that choose a fixed set: a record loads none of their pictures
// until it draws such an item, so a missing picture is reported then, and once.
TEST_F(AvatarSkinSheetsTest, FixedSkinSetLoadsOnFirstUse)
{
    std::filesystem::remove(m_program.Path() / "game" / "player_head_skin7.hxtex");
    const int before = ConsoleLinesWith("Error loading");
    AvatarRenderData plain;
    Dress(plain, {100.0f, 100.0f}, {});
    m_renderer->Render(&plain, 0.0f, 0.0f, 0, nullptr, true);
    EXPECT_EQ(ConsoleLinesWith("Error loading"), before);

    AvatarRenderData wearer;
    Dress(wearer, {100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, 0, 7258, 0});
    for (int frame = 0; frame < 3; ++frame) {
        const auto body = CellsFrom(m_renderer->m_pPlayerHead, [&] {
            m_renderer->Render(&wearer, 0.0f, 0.0f, 0, nullptr, true);
        });
        EXPECT_EQ(body.size(), 1u) << "the plain torso stands in for the missing picture";
    }
    EXPECT_EQ(ConsoleLinesWith("Error loading"), before + 1);
}

}  // namespace

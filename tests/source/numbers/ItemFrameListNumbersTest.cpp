// The numbers of an item's frame lists at the ends of their type, from a real item database through
// the avatar that wears the item: a cell no sheet has is held to a cell number as the list is read,
// and a cell beyond the sheet it is drawn from to that sheet, so whatever the lists say, every cell
// drawn lies on its sheet at a finite place, frame after frame, and it is said once, not every frame.
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "engine/renderer/SurfaceAnim.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/game/NumberSweep.h"
#include "tests/support/game/OutsideNumberReaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A back item that steps through its list, a shirt that steps through its second list on a second
// layer, and a hand item drawn on the back arm as well (with the cell beside its own), all on the
// generated clothing sheet.
constexpr int32_t kListedBack = 310;
constexpr int32_t kListedShirt = 320;
constexpr int32_t kListedHand = 330;
// Frames of 100 ms: the lists' 200 ms cells each show twice.
constexpr uint32_t kListFrameMs = 100;
constexpr int kListFrames = 8;

// How a sweep writes each registered field of a frame list: the swept number in place of the field,
// beside a cell of the sheet's (a column is written both in a pair and alone, as a cell of row 0).
struct FrameListRow {
    const char* field;
    std::string (*text)(const std::string& number);
};
const FrameListRow kFrameListRows[] = {
    {"column", [](const std::string& n) { return n + "," + "1|" + n + "|1,1"; }},
    {"row", [](const std::string& n) { return "1," + n + "|1,1"; }},
};

void AddListedItems(testsupport::ItemsDatBuilder& items)
{
    testsupport::AddLabWearable(items, kListedBack, kSlotBack, 1, 1, 0xFFFFFFFF);
    items.Item(kListedBack).renderFlags = kGenericAnimateFrames | kGenericGlow | kGenericBackTwice;
    testsupport::AddLabWearable(items, kListedShirt, kSlotShirt, 2, 0, 0xFFFFFFFF);
    items.Item(kListedShirt).renderFlags = kGenericAnimateFrames | kGenericSecondLayer | kGenericAnimateSecond;
    testsupport::AddLabWearable(items, kListedHand, kSlotHand, 5, 0, 0xFFFFFFFF);
    items.Item(kListedHand).renderFlags = kGenericAnimateFrames | kGenericOnBackArm | kGenericGlow;
}

class ItemFrameListAvatarTest : public testsupport::AvatarDrawingLab {
protected:
    ItemFrameListAvatarTest() : AvatarDrawingLab(64, 64, AddListedItems, true) {}

    // The avatar in the three items, their lists (both of each) `text`, from a database read afresh.
    void WearListsOf(const std::string& text)
    {
        for (const int32_t id : {kListedBack, kListedShirt, kListedHand}) {
            m_items.Item(id).frameList = text;
            m_items.Item(id).secondaryFrameList = text;
        }
        ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        // As a fresh database does in the game: its records' objects are made again.
        DestroyAvatarRenderObjectRegistry();
        Dress(m_record, {100.0f, 100.0f}, {0, kListedShirt, 0, 0, 0, kListedHand, kListedBack, 0, 0});
    }

    // Every sprite of the last frame lies on its sheet's grid (so its pixels lie inside the sheet's
    // texture) at a finite place; the worn items' sheet was drawn from.
    ::testing::AssertionResult CellsOnTheirSheets() const
    {
        bool itemsDrawn = false;
        for (const testsupport::RecordedFrame& recorded : m_log.m_frames) {
            const SurfaceFrame& f = recorded.frame;
            if (!f.sheet)
                continue;
            itemsDrawn = itemsDrawn || SheetName(f.sheet) == "clothes";
            const int32_t columns = f.sheet->GetFramesX();
            const int32_t rows = f.sheet->GetFramesY();
            const float left = static_cast<float>(f.cellX) * recorded.cellSize.x;
            const float top = static_cast<float>(f.cellY) * recorded.cellSize.y;
            if (f.cellX < 0 || f.cellY < 0 || f.cellX >= columns || f.cellY >= rows ||
                left + recorded.cellSize.x > static_cast<float>(f.sheet->GetWidth()) ||
                top + recorded.cellSize.y > static_cast<float>(f.sheet->GetHeight()))
                return ::testing::AssertionFailure() << SheetName(f.sheet) << " is drawn with the cell " << f.cellX
                                                     << ", " << f.cellY << " of a sheet of " << columns << " by "
                                                     << rows << " (pixels from " << left << ", " << top << ")";
            if (!std::isfinite(f.worldPos.x) || !std::isfinite(f.worldPos.y) || !std::isfinite(f.scale.x) ||
                !std::isfinite(f.scale.y))
                return ::testing::AssertionFailure() << SheetName(f.sheet) << " is drawn at " << f.worldPos.x << ", "
                                                     << f.worldPos.y << " scaled " << f.scale.x << ", " << f.scale.y;
        }
        if (!itemsDrawn)
            return ::testing::AssertionFailure() << "the worn items were not drawn";
        return ::testing::AssertionSuccess();
    }

    // `text` worn over the frames, each drawn into the log and checked.
    ::testing::AssertionResult DrawnOnTheirSheets(const std::string& text)
    {
        WearListsOf(text);
        for (int frame = 0; frame < kListFrames; ++frame) {
            m_host.Advance(kListFrameMs);
            LogDraws();
            m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
            ::testing::AssertionResult drawn = CellsOnTheirSheets();
            if (!drawn)
                return drawn << " in frame " << frame << " of the lists \"" << text << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    AvatarRenderData m_record;
};

// Each number of a frame list, at each end of the int's range and each float end as a text writes
// it, and numbers no int holds: the cells drawn stay on their sheet frame after frame; the list's
// reader is heard to read no field these texts leave out.
TEST_F(ItemFrameListAvatarTest, EachNumberAtTheEndsOfItsType)
{
    std::set<std::string> swept;
    size_t values = 0;
    const testsupport::OutsideNumberReadsHeard heard;
    for (const FrameListRow& candidate : kFrameListRows) {
        const FrameListRow* row = &candidate;
        const std::string field = row->field;
        std::vector<std::string> numbers = {"99999999999", "-99999999999999999999", "99999999999999999999", "4096"};
        for (const FieldKind kind : {FieldKind::kI64, FieldKind::kF32}) {
            for (const std::vector<uint8_t>& image : testsupport::SweptBytes(kind))
                numbers.push_back(testsupport::SweptText(kind, image));
        }
        for (const std::string& number : numbers) {
            ASSERT_TRUE(DrawnOnTheirSheets(row->text(number))) << field << " " << number;
            ++values;
        }
        swept.insert(field);
    }
    EXPECT_TRUE(testsupport::EveryReaderHeardHasARow(heard.Keys()));
    EXPECT_TRUE(testsupport::EveryKeyHeardSwept(heard.Keys(), "GenericAvatarRenderObject.cpp AppendFrameCells", swept));
    std::cout << "Swept " << swept.size() << " fields of the item frame lists in " << values << " values\n";
}

// A list of cells the sheet has is drawn as it says; one beyond it is drawn held, and said once for
// the text and once for each item's object however many frames show it.
TEST_F(ItemFrameListAvatarTest, ASaneListIsDrawnAsItSaysAndAHeldOneIsSaidOnce)
{
    ASSERT_TRUE(DrawnOnTheirSheets("3,1|4,1"));
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int frame = 0; frame < kListFrames; ++frame) {
        m_host.Advance(kListFrameMs);
        LogDraws();
        m_renderer->Render(&m_record, 0.0f, 0.0f, 0, nullptr, true);
        for (const testsupport::LoggedCell& cell : LoggedCells()) {
            if (cell.sheet == "clothes")
                cells.insert({cell.cellX, cell.cellY});
        }
    }
    // Both cells of the list, and the back arm's cell beside each.
    for (const std::pair<int32_t, int32_t>& cell : {std::pair{3, 1}, std::pair{4, 1}, std::pair{5, 1}})
        EXPECT_EQ(cells.count(cell), 1u) << cell.first << ", " << cell.second;

    const char* held = "2147483647,-2147483648|1,1";
    ASSERT_TRUE(DrawnOnTheirSheets(held));
    EXPECT_EQ(ConsoleLinesWith("An item's frame list 2147483647,-2147483648|1,1"), 1);
    EXPECT_EQ(ConsoleLinesWith("of its frame list lies beyond its sheet"), 3);
}

}  // namespace

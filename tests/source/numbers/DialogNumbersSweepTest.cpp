// Every number of the server's dialog mark-up, at the ends of its type, through the whole client: the
// dialog reader names its numbers in a table of its own (GetDialogMarkupNumbers: each element kind's
// sizes, places, item ids, counts, values, colours and frames, whole fields and the numbers inside a
// field's options and lists), and for each row a line of its command that builds its element is sent
// in the server's dialog request (a battle's, which replaces the dialog before it), the row's number
// in turn at each end of its type written as text, with the dialog drawn over the world after each. The ping, the whole tree, a usable client and a
// dialog laid out at finite places are checked after each number (NumberSweep.h). A line of every
// command the table names, read once under the reader's visitor, reads no number without a row, and
// every row is read by its line.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "source/dialogs/DialogCommandTable.h"
#include "source/dialogs/DialogMarkupNumbers.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kSheet = "game/tiles_page1.hxtex";
// A vending machine at the cell (kVendingX, kVendingY) of the fixture's world, selling blocks.
constexpr int32_t kVendingItem = 400;
constexpr uint8_t kVendingExtra = 24;
constexpr int32_t kVendingX = 6;
constexpr int32_t kVendingY = 3;
constexpr int32_t kWorldColumns = 30;
constexpr int32_t kLastVendingProbeType = 160;

// A line of a command that builds its element, every field it reads filled; `key` tells apart the
// lines of a list's entry formats, and `before` is what the line needs before it in its dialog.
struct DialogLine {
    std::string command;
    std::string key;
    std::string line;
    std::string before;
};

std::vector<DialogLine> Lines()
{
    const std::string sheet = kSheet;
    const std::string block = std::to_string(testsupport::HostileServerTest::kBlock);
    const std::string vending = std::to_string(kVendingY * kWorldColumns + kVendingX);
    const std::string customButton = "add_custom_button|btn|image:" + sheet +
                                     ";image_size_x:32;image_size_y:32;image_size:32,32;frame:1,1;icon:" + block +
                                     ";width:0.5;max_width:100;left:0.1;top:0.1;margin:5,5;margin_rself:0.1,0.1;"
                                     "color:255,255,255,255;opacity:0.8;preset:listitem;display:inline";
    const auto list = [&](const std::string& format, const std::string& entries) {
        return DialogLine{"add_label_with_icon_button_list", format,
                          "add_label_with_icon_button_list|small|%s x %s|left|take_|" + format + "|" + entries, ""};
    };
    return {
        {"add_image", "", "add_image|" + sheet + "|0.1|0.1|1|display:block", ""},
        {"add_label_with_icon", "", "add_label_with_icon|small|Label|left|" + block + "|", ""},
        {"add_inline_label", "", "add_inline_label|small|Inline|left|" + block, ""},
        {"add_label_with_icon_button", "", "add_label_with_icon_button|small|Label|left|" + block + "|press|noflags", ""},
        {"add_label_with_ele_icon", "", "add_label_with_ele_icon|small|Fire|left|" + block + "|1", ""},
        {"add_dual_layer_icon_label", "", "add_dual_layer_icon_label|small|Dual|left|" + block + "|20|0.5|1", ""},
        {"add_seed_color_icons", "", "add_seed_color_icons|" + block, ""},
        {"add_achieve", "", "add_achieve|Title|Text|left|2", ""},
        {"add_achieve_button", "", "add_achieve_button|Title|Text|left|2", ""},
        {"add_achieve_custom", "", "add_achieve_custom|Title|Text|left|2|" + sheet + "|1|1", ""},
        {"add_achieve_custom_btn", "", "add_achieve_custom_btn|Title|Text|left|2|" + sheet + "|1|1", ""},
        {"add_player_info", "", "add_player_info|Name|10|50|100", ""},
        {"add_player_info_small", "", "add_player_info_small|Name|10|50|100", ""},
        {"add_fish_info", "", "add_fish_info|Fish|2|50|100", ""},
        {"add_progress_bar", "", "add_progress_bar|Title|big|Left|5|10|Right", ""},
        {"add_textured_progress_bar", "",
         "add_textured_progress_bar|" + sheet + "|0|0|Text|5|10|fixed|128|32|0|32|32|0", ""},
        {"add_smalltext_forced_alpha", "", "add_smalltext_forced_alpha|Faded|0.5|left", ""},
        {"add_inner_image_label_button", "", "add_inner_image_label_button|inner|Caption|" + sheet + "|1|0|0|32", ""},
        {"add_friend_image_label_button", "",
         "add_friend_image_label_button|friend|Friend|" + sheet + "||1|0|32|true|false", ""},
        {"add_image_button", "",
         "add_image_button|pic|" + sheet + "|bannerlayout|flag_frames:4,4,1,1|flag_surfsize:32,32|0", ""},
        {"add_checkicon", "", "add_checkicon|check|Caption|frame|" + block + "|5|1", ""},
        {"add_button_with_icon", "", "add_button_with_icon|icon|Caption|frame|" + block + "|5", ""},
        {"add_text_input", "", "add_text_input|name|Label|default|20", ""},
        {"add_text_input_password", "", "add_text_input_password|secret|Label|default|20", ""},
        {"add_text_box_input", "", "add_text_box_input|box|Label|default|100|3", ""},
        {"max_checks", "", "max_checks|3", "add_checkicon|check|Caption|frame|" + block + "|5|1"},
        {"min_checks", "", "min_checks|1", "add_checkicon|check|Caption|frame|" + block + "|5|1"},
        {"set_labelXMult", "", "set_labelXMult|1.5", ""},
        {"set_custom_spacing", "", "set_custom_spacing|x:5;y:5", customButton},
        {"set_custom_start", "", "set_custom_start|x:5", customButton},
        {"add_custom_margin", "", "add_custom_margin|x:10;y:10", customButton},
        {"add_custom_spacer", "", "add_custom_spacer|x:0.1;y:0.1", customButton},
        {"add_custom_button", "", customButton, ""},
        {"add_custom_image", "",
         "add_custom_image|image:" + sheet + ";image_size_x:32;image_size_y:32;image_size:32,32;frame:1,1;width:0.5;"
         "max_width:100;display:block",
         ""},
        {"add_custom_label", "", "add_custom_label|Label|target:btn;left:0.1;top:0.1;color:255,0,0,255", customButton},
        {"add_custom_textbox", "", "add_custom_textbox|Text|icon:" + block + ";color:0,255,0,255", ""},
        list("itemID_itemAmount", block + ",5"),
        list("itemID_itemAmount_worldObj", block + ",5,obj1"),
        list("itemIDseed2tree_itemAmount", block + ",5"),
        list("itemID_iconID", block + "," + block),
        list("itemID_transID", block + "," + block),
        list("mapIndex_vendPrice_wl_count", vending + ",3,2,1"),
    };
}

bool IsListFormat(const DialogNumberPlace& place) { return place.command == "add_label_with_icon_button_list"; }

// The line of the row's command (and, for a list, its entry format).
const DialogLine* LineFor(const std::vector<DialogLine>& lines, const DialogNumberPlace& place)
{
    for (const DialogLine& line : lines) {
        if (line.command == place.command && (!IsListFormat(place) || line.key == place.key))
            return &line;
    }
    return nullptr;
}

std::vector<std::string> Split(const std::string& text, char delimiter)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, char delimiter)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : std::string(1, delimiter)) + parts[i];
    return text;
}

// `line` with the number at `place` written as `value`: the whole field, the part of an option's
// value ("key:a,b" among ";" options), or the part of a list's first entry.
std::string WithNumber(const std::string& line, const DialogNumberPlace& place, const std::string& value)
{
    std::vector<std::string> fields = Split(line, '|');
    std::string& field = fields.at(place.field);
    if (place.key.empty() || IsListFormat(place)) {
        if (place.key.empty()) {
            field = value;
        } else {
            std::vector<std::string> parts = Split(field, ',');
            parts.at(place.part) = value;
            field = Join(parts, ',');
        }
        return Join(fields, '|');
    }
    std::vector<std::string> options = Split(field, ';');
    for (std::string& option : options) {
        const size_t colon = option.find(':');
        if (option.substr(0, colon) != place.key)
            continue;
        std::vector<std::string> parts = Split(option.substr(colon + 1), ',');
        parts.at(place.part) = value;
        option = std::string(place.key) + ":" + Join(parts, ',');
    }
    field = Join(options, ';');
    return Join(fields, '|');
}

std::string DescribePlace(const DialogNumberPlace& place)
{
    std::string text = std::string(place.command) + " field " + std::to_string(place.field);
    if (!place.key.empty())
        text += " " + std::string(place.key) + " part " + std::to_string(place.part);
    return text;
}

// The places the reader read, kept as texts (a place's texts live only for its read).
class ReadPlaces : public DialogNumberVisitor {
public:
    void Visit(const DialogNumberPlace& place, DialogNumberKind) override
    {
        if (const DialogMarkupNumber* row = FindDialogMarkupNumber(place))
            rowsRead.insert(row);
        else
            withoutRow.insert(DescribePlace(place));
    }

    std::set<const DialogMarkupNumber*> rowsRead;
    std::set<std::string> withoutRow;
};

// Every position, size and scale of every entity below `entity` is a finite number.
::testing::AssertionResult LaidOutAtFinitePlaces(Entity* entity)
{
    for (Entity* child : entity->GetChildren()) {
        for (const char* name : {"pos2d", "size2d", "scale2d"}) {
            const Variant* value = child->GetShared()->GetVarIfExists(name);
            if (!value || value->GetType() != kVariantVector2)
                continue;
            const CL_Vec2<float> v = Variant(*value).GetVector2();
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                return ::testing::AssertionFailure() << child->GetName() << "'s " << name << " is " << v.x << ", " << v.y;
        }
        if (::testing::AssertionResult below = LaidOutAtFinitePlaces(child); !below)
            return below;
    }
    return ::testing::AssertionSuccess();
}

class DialogNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    DialogNumbersSweepTest()
    {
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        testsupport::ItemsDatBuilder items = FixtureItems();
        items.Place(kVendingItem, VendingItemType()).textureFile = "tiles_page1.hxtex";
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~DialogNumbersSweepTest() override
    {
        if (m_sweep.Count() > 0)
            std::cout << "Swept " << m_sweep.Count() << " numbers of the dialog mark-up\n";
    }

    // The item type whose tiles get the vending machine's extra.
    static int32_t VendingItemType()
    {
        for (int32_t type = 0; type <= kLastVendingProbeType; ++type) {
            ItemInfo probe;
            probe.type = type;
            if (TileExtra::TypeForPlacedItem(probe, kVendingItem) == kVendingExtra)
                return type;
        }
        ADD_FAILURE() << "no item type makes a vending machine";
        return 0;
    }

    // The world with the vending machine the vending list names.
    void EnterWorldWithVendingMachine()
    {
        EnterWorld();
        Tile tile;
        tile.m_foreground = static_cast<uint16_t>(kVendingItem);
        tile.m_flags = TILEFLAG_EXTRA;
        tile.m_extra = std::make_unique<TileExtra>();
        tile.m_extra->m_type = kVendingExtra;
        tile.m_extra->m_lastTick = static_cast<uint32_t>(kBlock);
        const testsupport::WrittenRecord written = testsupport::WriteRecord([&](uint8_t* buffer, int size, int* offset) {
            return tile.Serialize(buffer, size, offset, true, nullptr, kFormClient, LATEST_TILE_FORMAT_VERSION);
        });
        ZezuUpdatePacket update = MakeZezuPacket(ZEZU_TILE_UPDATE);
        update.tileX = kVendingX;
        update.tileY = kVendingY;
        testsupport::CarryExtra(update, written.bytes);
        m_server.SendPacket(update, written.bytes);
        ASSERT_TRUE(AnswersPing()) << "the world with its vending machine";
    }

    // The dialog of `line` with `text` in its place, as a battle's dialog, which replaces the one
    // before it at once (a plain dialog request is not opened while another dialog stands, and that
    // one takes 800 ms before the player can close it).
    void RequestDialog(const DialogLine& line, const std::string& text)
    {
        const std::string markup =
            (line.before.empty() ? "" : line.before + "\n") + text + "\nend_dialog|numbers|Cancel|OK|\n";
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnCardBattleDialogRequest"), VariantFromString(markup)));
        m_lastLine = text;
    }

    // A frame, and whether every dialog alive is laid out at finite places; the first that is not is kept.
    void FrameAndCheckDialogs(bool drawn)
    {
        if (drawn)
            Frame();
        else
            UndrawnFrame();
        if (::testing::AssertionResult finite = LaidOutAtFinitePlaces(GetEntityRoot()->GetEntityByName("GUI"));
            !finite && m_misplaced.empty())
            m_misplaced = std::string(finite.message()) + ", after \"" + m_lastLine + "\"";
    }

    ::testing::AssertionResult TreeIsWholeAndDialogsInPlace(bool inWorld)
    {
        if (!m_misplaced.empty()) {
            const std::string misplaced = m_misplaced;
            m_misplaced.clear();
            return ::testing::AssertionFailure() << "a dialog laid out at no place: " << misplaced;
        }
        return TreeIsWhole(inWorld);
    }

    testsupport::FieldSweep m_sweep{{.frame = [this] { FrameAndCheckDialogs(true); },
                                     .answersPing = [this] { return AnswersPing(); },
                                     .treeIsWhole = [this](bool inWorld) { return TreeIsWholeAndDialogsInPlace(inWorld); },
                                     .logic = [this] { return GameLogic(); },
                                     .undrawnFrame = [this] { FrameAndCheckDialogs(false); }}};
    std::string m_misplaced;
    std::string m_lastLine;
};

TEST(DialogMarkupNumbersTableTest, EveryRowIsAFieldOfACommandAndNamedOnce)
{
    std::set<std::string> seen;
    for (const DialogMarkupNumber& row : GetDialogMarkupNumbers()) {
        const DialogCommand* command = FindDialogCommand(row.place.command);
        ASSERT_NE(command, nullptr) << DescribePlace(row.place);
        EXPECT_GE(row.place.field, 1) << DescribePlace(row.place);
        EXPECT_TRUE(seen.insert(DescribePlace(row.place)).second) << DescribePlace(row.place) << " twice";
    }
}

// Each line read once under the reader's visitor: a number it reads without a row would escape the
// sweep, and a row no line reads would sweep nothing.
TEST_F(DialogNumbersSweepTest, EveryNumberReadHasARowAndEveryRowIsRead)
{
    EnterWorldWithVendingMachine();
    const std::vector<DialogLine> lines = Lines();
    ReadPlaces read;
    {
        const ScopedDialogNumberVisitor installed(&read);
        for (const DialogLine& line : lines) {
            RequestDialog(line, line.line);
            ASSERT_TRUE(AnswersPing()) << line.line;
        }
    }
    for (const std::string& place : read.withoutRow)
        ADD_FAILURE() << "a number read without a row: " << place;
    for (const DialogMarkupNumber& row : GetDialogMarkupNumbers()) {
        EXPECT_NE(LineFor(lines, row.place), nullptr) << "the sweep has no line of " << DescribePlace(row.place);
        EXPECT_TRUE(read.rowsRead.contains(&row)) << "no line reads " << DescribePlace(row.place);
    }
}

TEST_F(DialogNumbersSweepTest, EachNumberAtTheEndsOfItsType)
{
    EnterWorldWithVendingMachine();
    const std::vector<DialogLine> lines = Lines();
    for (const DialogMarkupNumber& row : GetDialogMarkupNumbers()) {
        const DialogLine* line = LineFor(lines, row.place);
        ASSERT_NE(line, nullptr) << DescribePlace(row.place);
        // Numbers written as text reach past the int: the integers are swept as 64-bit ones.
        const FieldKind kind = row.kind == DialogNumberKind::kInteger ? FieldKind::kI64 : FieldKind::kF32;
        EXPECT_TRUE(m_sweep.Sweep(DescribePlace(row.place), kind, [&](const std::vector<uint8_t>& image) {
            RequestDialog(*line, WithNumber(line->line, row.place, testsupport::SweptText(kind, image)));
        }));
    }
    EXPECT_TRUE(m_sweep.Finish());
}

// A decimal that reads as no number places an element as the option left out does, and one beyond a
// hundred thousand is held there: the dialog is laid out at finite places either way.
TEST_F(DialogNumbersSweepTest, ADecimalThatIsNoNumberTakesItsDefaultAndOneBeyondIsHeld)
{
    EnterWorld();
    const std::string button = "add_custom_button|btn|image:" + std::string(kSheet) + ";display:block";
    const auto buttonPlace = [&](const std::string& before) {
        RequestDialog({"add_custom_margin", "", before, ""}, button);
        EXPECT_TRUE(AnswersPing());
        Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
        Entity* built = dialog ? dialog->GetEntityByName("btn") : nullptr;
        return built ? built->GetVar("pos2d")->GetVector2() : CL_Vec2<float>(-1.0f, -1.0f);
    };
    const CL_Vec2<float> withoutX = buttonPlace("add_custom_margin|y:10");
    for (const char* x : {"nan", "inf", "-inf"}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(buttonPlace("add_custom_margin|x:" + std::string(x) + ";y:10"), withoutX);
    }
    const auto imageScale = [&](const std::string& scale) {
        RequestDialog({"add_image", "", "", ""}, "add_image|" + std::string(kSheet) + "|0|0|" + scale + "|display:block");
        EXPECT_TRUE(AnswersPing());
        Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
        Entity* image = dialog ? dialog->GetEntityByName("dialogImage") : nullptr;
        return image ? image->GetVar("scale2d")->GetVector2().x : -1.0f;
    };
    const float plain = imageScale("1");
    EXPECT_FLOAT_EQ(imageScale("1e30"), 100000.0f * plain);
    EXPECT_FLOAT_EQ(imageScale("-1e30"), -100000.0f * plain);
    EXPECT_TRUE(LaidOutAtFinitePlaces(GetEntityRoot()->GetEntityByName("GUI")));
}

}  // namespace

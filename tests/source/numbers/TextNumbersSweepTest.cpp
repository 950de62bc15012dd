// Numbers written inside texts, at the ends of their types, where no record or function argument
// carries them as numbers: the game text's answer to a world's validation, through the loopback game
// server and the whole client, with the sweep's checks after each value (NumberSweep.h); and every
// reader that registers fields of numbers from outside is one a sweep of the tests covers, so a
// reader added without a sweep fails here.
#include "engine/util/OutsideNumberFields.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The readers and the sweeps that reach each of their fields at the ends of its type.
struct SweptReader {
    const char* reader;
    const char* sweep;
};
constexpr SweptReader kSweptReaders[] = {
    {"spawn text", "ServerFunctionNumbersTest"},
    {"world select mark-up", "ServerFunctionNumbersTest"},
    {"logon server variables", "ServerFunctionNumbersTest"},
    {"number tile text", "WorldNumbersSweepTest"},
    {"game text world_validated", "TextNumbersSweepTest"},
    {"item option text", "ItemOptionAvatarTest"},
    {"item frame list", "ItemFrameListAvatarTest"},
};

TEST(TextNumbersReadersTest, EveryReaderThatRegistersFieldsHasASweep)
{
    ASSERT_FALSE(GetAllOutsideNumberFields().empty());
    for (const OutsideNumberFields& entry : GetAllOutsideNumberFields()) {
        bool swept = false;
        for (const SweptReader& row : kSweptReaders)
            swept = swept || entry.reader == row.reader;
        EXPECT_TRUE(swept) << "the " << entry.reader << " registers numbers no sweep reaches";
    }
}

class TextNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    TextNumbersSweepTest() { EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path())); }
    ~TextNumbersSweepTest() override { std::cout << "Swept " << m_sweep.Count() << " numbers of game texts\n"; }

    testsupport::FieldSweep m_sweep{SweepClient()};
};

TEST_F(TextNumbersSweepTest, AWorldsValidation)
{
    EnterWorld();
    std::set<std::string> swept;
    for (const std::string& field : GetOutsideNumberFields("game text world_validated")) {
        ASSERT_TRUE(m_sweep.Sweep("world_validated's " + field, FieldKind::kI64, [&](const std::vector<uint8_t>& image) {
            m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|world_validated\nworld_name|START\n" + field + "|" +
                                                         testsupport::SweptText(FieldKind::kI64, image) + "\n");
        }));
        swept.insert(field);
    }
    EXPECT_TRUE(testsupport::EveryFieldSwept("game text world_validated", swept));
    EXPECT_TRUE(m_sweep.Finish());
}

}  // namespace

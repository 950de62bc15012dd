// Numbers written inside the game texts, at the ends of their types, where no record or function
// argument carries them as numbers: a world's validation and the delays of the sounds and
// notifications a text asks for, through the loopback game server and the whole client, with the
// sweep's checks after each value (NumberSweep.h). Each text's numbers are those its lines hold, and
// its readers are heard to read no number these texts leave out.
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

// A game text and the readers of its numbers.
struct GameText {
    const char* text;
    std::vector<const char*> readers;
};
const GameText kGameTexts[] = {
    {"action|world_validated\nworld_name|START\navailable|1\n", {"GameLogicGameText.cpp GameTextWorldValidated"}},
    {"action|play_sfx\nfile|audio/punch.wav\ndelayMS|100\n", {"GameLogicGameText.cpp GameTextDelay"}},
    {"action|add_notification\nimageFile|interface/large/news.hxtex\nmsg|Hello\naudioFile|\ndelayMS|100\n",
     {"GameLogicGameText.cpp GameTextDelay"}},
};

// The text's lines whose value is a whole number: its key, and the line with the value swept.
struct TextNumber {
    std::string key;
    std::string before;
    std::string after;
};
std::vector<TextNumber> NumbersOf(const std::string& text)
{
    std::vector<TextNumber> numbers;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const size_t bar = text.find('|', start);
        if (end == std::string::npos)
            break;
        const std::string value = bar < end ? text.substr(bar + 1, end - bar - 1) : std::string();
        if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
            numbers.push_back({text.substr(start, bar - start), text.substr(0, bar + 1), text.substr(end)});
        start = end + 1;
    }
    return numbers;
}

class TextNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    TextNumbersSweepTest() { EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path())); }
    ~TextNumbersSweepTest() override { std::cout << "Swept " << m_sweep.Count() << " numbers of game texts\n"; }

    testsupport::FieldSweep m_sweep{SweepClient()};
};

TEST_F(TextNumbersSweepTest, EachNumberOfEachTextAtTheEndsOfItsType)
{
    EnterWorld();
    std::set<std::string> swept;
    for (const GameText& text : kGameTexts) {
        const std::string action = std::string(text.text).substr(0, std::string(text.text).find('\n'));
        for (const TextNumber& number : NumbersOf(text.text)) {
            const auto send = [&](const std::vector<uint8_t>& image) {
                m_server.SendText(NET_MESSAGE_GAME_TEXT,
                                  number.before + testsupport::SweptText(FieldKind::kI64, image) + number.after);
            };
            ASSERT_TRUE(m_sweep.Sweep(action + "'s " + number.key, FieldKind::kI64, send));
            swept.insert(number.key);
        }
    }
    for (const GameText& text : kGameTexts) {
        for (const char* reader : text.readers)
            EXPECT_TRUE(m_sweep.EveryKeyHeardSwept(reader, swept));
    }
    EXPECT_TRUE(m_sweep.Finish());
}

}  // namespace

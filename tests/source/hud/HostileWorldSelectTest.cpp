// The world select menu from a lying server's mark-up: hundreds of plain buttons (or buttons too
// small to fill a row), headings or filters build a bounded part that stops at the Back row, so the menu's name box,
// Start and Back stay found, and the ping after it is answered.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostileWorldSelectTest : public testsupport::HostileServerTest {};

TEST_F(HostileWorldSelectTest, HundredsOfPlainButtonsHeadingsOrFiltersBuildABoundedPart)
{
    const struct {
        const char* what;
        const char* line;
    } cases[] = {
        {"buttons of the usual size", "add_button|World@|_w@|1|255\n"},
        {"buttons too small to fill a row", "add_button|World@|_w@|0.001|255\n"},
        {"headings", "add_heading|Heading @\n"},
        {"filters", "add_filter|\n"},
    };
    EnterWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string markup = "default|START\n";
        for (int i = 0; i < 1000; ++i) {
            std::string line = c.line;
            for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@'))
                line.replace(at, 1, std::to_string(i));
            markup += line;
        }
        markup += "add_button|World499|_w499|1|255\n";
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnRequestWorldSelectMenu"), VariantFromString(markup)));
        ASSERT_TRUE(AnswersPing());
        Entity* menu = GetEntityRoot()->GetEntityByName("WorldSelectMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_LT(menu->GetChildren().size(), Entity::kDamagedListSize);
        for (const char* part : {"name_input_box", "Back", "Start"})
            EXPECT_NE(menu->GetEntityByName(part), nullptr) << part;
        // The last world buttons were not built.
        EXPECT_EQ(menu->GetEntityByName("button|_w499"), nullptr);
    }
}

}  // namespace

// The world select menu from a lying server's mark-up: hundreds of plain buttons (or buttons too
// small to fill a row) build a bounded part that stops at the Back row, so the menu's name box,
// Start and Back stay found, and the ping after it is answered.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostileWorldSelectTest : public testsupport::HostileServerTest {};

TEST_F(HostileWorldSelectTest, HundredsOfPlainButtonsBuildABoundedPart)
{
    const struct {
        const char* what;
        const char* scale;
    } cases[] = {{"buttons of the usual size", "1"}, {"buttons too small to fill a row", "0.001"}};
    EnterWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string markup = "default|START\n";
        for (int i = 0; i < 500; ++i)
            markup += "add_button|World" + std::to_string(i) + "|_w" + std::to_string(i) + "|" + c.scale + "|255\n";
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

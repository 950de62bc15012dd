// The log view of the chat tabs: every stored line reaches the view once, also after the chat store
// is full and drops its oldest line for each new one, and also when the server repeats a line.
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/LogDisplayComponent.h"
#include "source/hud/ConsoleLog.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <string>
#include <vector>

namespace {

class ChatTabsTest : public testsupport::GameSessionTest {
protected:
    // The lines the console's view is given from now on: the HUD's console once the connect flow
    // has rebuilt it, else the fixture's own.
    std::vector<std::string>& CountShown()
    {
        Entity* holder = GetEntityRoot()->GetEntityByName("LogDisplayEntity");
        EntityComponent* display = holder ? holder->GetComponentByName("LogDisplay") : nullptr;
        EXPECT_NE(display, nullptr);
        if (display)
            m_counter = display->GetFunction("AddLine")->sig_function.connect(
                [this](VariantList* list) { m_shown.push_back(list->Get(0).GetString()); });
        return m_shown;
    }

    std::vector<std::string> m_shown;
    boost::signals2::scoped_connection m_counter;
};

TEST_F(ChatTabsTest, EachLineReachesTheViewOnceAlsoWhenTheStoreIsFull)
{
    StartClient();
    std::vector<std::string> shown;
    boost::signals2::scoped_connection counter = m_logDisplay->GetFunction("AddLine")->sig_function.connect(
        [&](VariantList* list) { shown.push_back(list->Get(0).GetString()); });
    const size_t total = LogDisplayComponent::kChatLinesKept + 30;
    for (size_t i = 0; i < total; ++i)
        ConsoleLogAddText("line " + std::to_string(i));

    ASSERT_EQ(shown.size(), total);
    EXPECT_EQ(shown.front(), "`o" + testsupport::SystemLine("line 0") + "``");
    EXPECT_EQ(shown.back(), "`o" + testsupport::SystemLine("line " + std::to_string(total - 1)) + "``");
    EXPECT_EQ(ConsoleLines().size(), LogDisplayComponent::kChatLinesKept);
}

// The server's console lines once the chat store is full: a line the server repeats, alone or in a
// pattern, still reaches the view each time.
TEST_F(ChatTabsTest, RepeatedLinesReachTheViewAfterTheStoreIsFull)
{
    testsupport::LoopbackGameServer server;
    StartClient(&server);
    ASSERT_TRUE(RunUntil([&] { return server.FindText("requestedName|") != nullptr; }));
    server.SendLogonAccept("proto=150");
    RunFor(200);
    std::vector<std::string>& shown = CountShown();
    const struct {
        const char* what;
        std::vector<std::string> pattern;
    } cases[] = {
        {"one line over and over", {"same"}},
        {"two lines in turn", {"tick", "tock"}},
        {"a line twice, then another", {"a", "a", "b"}},
    };
    for (const auto& c : cases) {
        shown.clear();
        const size_t total = LogDisplayComponent::kChatLinesKept + 7;
        // The store fills first; the lines after it arrive while it is full. (A frame shows the newest
        // lines of its batch only, as many as the store keeps.)
        for (size_t i = 0; i < total; ++i) {
            VariantList call;
            call.Get(0).SetString("OnConsoleMessage");
            call.Get(1).SetString(c.pattern[i % c.pattern.size()]);
            server.SendCall(call);
            if (i + 1 == LogDisplayComponent::kChatLinesKept) {
                ASSERT_TRUE(RunUntil([&] { return shown.size() >= i + 1; }, 200)) << c.what << ": " << shown.size();
            }
        }
        ASSERT_TRUE(RunUntil([&] { return shown.size() >= total; }, 200)) << c.what << ": " << shown.size();
        RunFor(100);
        EXPECT_EQ(shown.size(), total) << c.what;
        EXPECT_EQ(shown.back(), "`o" + testsupport::SystemLine(c.pattern[(total - 1) % c.pattern.size()]) + "``")
            << c.what;
    }
}

}  // namespace

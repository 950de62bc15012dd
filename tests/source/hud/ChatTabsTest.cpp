// The log view of the chat tabs: every stored line reaches the view once, also after the chat store
// is full and drops its oldest line for each new one.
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

class ChatTabsTest : public testsupport::GameSessionTest {};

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

}  // namespace

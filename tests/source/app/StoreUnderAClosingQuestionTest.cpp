// The store's purchase question (an item's button asks it over the darkened store), in the demo world
// as the player plays it, each press given as a real window gives it (the pointer moved there, the
// button down and up over frames). While the question stands, a press on the store's close cross
// leaves the store and the question as they were. Once its close cross closed it, the question and its
// darkening fade out, and the player's next press on the store, given during that fade, is the store's:
// its close cross closes the store, the item asks its question again, a tab asks the server for its
// page.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Named, for the unity build: the file shares a translation unit with other tests of screens.
namespace storeunderclosingquestion {
namespace {

constexpr uint32_t kPressStepMs = 50;
// Past the fades of a screen that opens or closes.
constexpr uint32_t kSettledMs = 600;

Entity* Shown(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

Entity* StoreCloseCross()
{
    Entity* header = Shown("StoreMenuHeader");
    return header ? header->GetEntityByName("Back") : nullptr;
}

Entity* QuestionCloseCross()
{
    Entity* question = Shown("PopUpMenu");
    return question ? question->GetEntityByName("cancel") : nullptr;
}

class StoreUnderAClosingQuestionTest : public testsupport::ShellClientTest {
protected:
    void SetUp() override
    {
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
        RunFor(kSettledMs, kPressStepMs);
    }

    // A press as a player's mouse gives it, and the frame after.
    void PressAsAMouseDoes(Entity* part)
    {
        ShellClientTest::PressAsAMouseDoes(part, kPressStepMs);
        Frame(kPressStepMs);
    }
    // The store on its items page, as the server opens it.
    ::testing::AssertionResult OpenStore()
    {
        VariantList call;
        call.Get(0).SetString("OnStoreRequest");
        call.Get(1).SetString(testsupport::DemoStorePage("items"));
        m_server.SendCall(call);
        ::testing::AssertionResult standing =
            RunUntil([] { return Shown("demo_seed_pack") != nullptr; }, "the store's items", kPressStepMs);
        RunFor(kSettledMs, kPressStepMs);
        return standing;
    }
    // The item's purchase question, standing once its close cross takes presses.
    ::testing::AssertionResult AskTheQuestion()
    {
        PressAsAMouseDoes(Shown("demo_seed_pack"));
        ::testing::AssertionResult standing = RunUntil(
            [] {
                Entity* cross = QuestionCloseCross();
                return cross && !IsButtonDisabledEntity(cross);
            },
            "the purchase question's close cross to take presses", kPressStepMs);
        RunFor(kSettledMs, kPressStepMs);
        return standing;
    }
    size_t PagesAsked(const std::string& page) const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text() == "action|buy\nitem|" + page + "\n" ? 1 : 0;
        return count;
    }
};

TEST_F(StoreUnderAClosingQuestionTest, TheStandingQuestionHoldsThePressOnTheStoresCloseCross)
{
    ASSERT_TRUE(OpenStore());
    ASSERT_TRUE(AskTheQuestion());
    ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(StoreCloseCross()));
    RunFor(kSettledMs, kPressStepMs);
    EXPECT_NE(Shown("StoreMenu"), nullptr) << "the store closed under its question";
    EXPECT_NE(QuestionCloseCross(), nullptr) << "the question went";
}

TEST_F(StoreUnderAClosingQuestionTest, ThePressDuringTheClosingQuestionsFadeIsTheStores)
{
    struct Press {
        const char* what;
        Entity* (*part)();
        // What the press did, once the screens settled; `pagesBefore` the items pages asked before it.
        std::function<::testing::AssertionResult(size_t pagesBefore)> done;
    };
    const Press presses[] = {
        {"the item", [] { return Shown("demo_seed_pack"); },
         [](size_t) {
             return QuestionCloseCross() ? ::testing::AssertionSuccess()
                                         : ::testing::AssertionFailure() << "the item asked no question";
         }},
        {"the items tab", [] { return Shown("items_menu"); },
         [this](size_t pagesBefore) {
             return PagesAsked("items") > pagesBefore ? ::testing::AssertionSuccess()
                                                      : ::testing::AssertionFailure() << "no page asked of the server";
         }},
        {"the store's close cross", &StoreCloseCross,
         [](size_t) {
             return Shown("StoreMenu") == nullptr ? ::testing::AssertionSuccess()
                                                  : ::testing::AssertionFailure() << "the store still stands";
         }},
    };
    ASSERT_TRUE(OpenStore());
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        if (!Shown("StoreMenu")) {
            ASSERT_TRUE(OpenStore());
        }
        if (!QuestionCloseCross()) {
            ASSERT_TRUE(AskTheQuestion());
        }
        ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(QuestionCloseCross()));
        ASSERT_NE(Shown("PopUpMenu"), nullptr) << "the question was gone before its fade ended";
        const size_t pagesBefore = PagesAsked("items");
        ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(press.part()));
        RunFor(kSettledMs, kPressStepMs);
        EXPECT_TRUE(press.done(pagesBefore));
    }
}

}  // namespace
}  // namespace storeunderclosingquestion

// The advertising manager over the running application: the requests it posts for the platform,
// the platform's answers (ready, failed and retried once a second, no retry after 16 failures or a
// placement that exceeded its displays), a banner asked for before it was ready, the reply number and
// the signals, and the banner's area drawn centred at the bottom of the screen.
#include "engine/core/Message.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/util/ScreenUtils.h"
#include "source/store/AdManager.h"
#include "tests/source/store/StoreAppTest.h"
#include "tests/support/engine/RenderTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the advertising manager frame by frame and compares the messages it queues for the
// platform with exact lists. The first fixture runs the whole client; Posted flattens a queued
// message into five comparable fields, and Taken empties the queue, so an expectation covers what
// was posted since the last drain. Answer plays the platform's reply, which changes the readiness,
// failure count and signals the tests read. The second fixture draws the banner from a manager of
// its own and samples pixels.
struct Posted {
    int32_t type;
    std::string text;
    float x;
    float y;
    int32_t number;
    bool operator==(const Posted&) const = default;
};

class AdManagerTest : public StoreAppTest {
protected:
    // The frame after the start already queues the banner's placement, so tests that compare later
    // requests drain the queue first.
    AdManagerTest()
    {
        StartClient();
        Frame();
    }

    AdManager& Ads() { return *m_app->GetAdManager(); }

    std::vector<Posted> Taken()
    {
        std::vector<Posted> posted;
        for (const OSMessage& request : TakeRequests())
            posted.push_back({request.m_type, request.m_string, request.m_x, request.m_y, request.m_parm1});
        return posted;
    }
};

TEST_F(AdManagerTest, TheFirstFramePlacesTheBannerAndAFreshManagerAsksNothingMore)
{
    const std::vector<Posted> placed = {{22, "", 480.0f, 72.0f, 2}};
    EXPECT_EQ(Taken(), placed);
    RunFor(3000);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(AdManagerTest, FailedAnswersAreRetriedOnceASecondUntilSixteenFailures)
{
    TakeRequests();
    Answer(25, 0.5f, 0.0f, "");
    EXPECT_FALSE(Ads().IsBannerReady());
    RunFor(1100);
    EXPECT_EQ(Taken(), (std::vector<Posted>{{9, "", 0.0f, 0.0f, 0}}));
    RunFor(2000);
    EXPECT_TRUE(Taken().empty()) << "a request clears its retry";

    // A text about an exceeded display count still counts as a failure but books no retry, unlike
    // "no fill" after it; the count of 3 is the failed 25 plus both failed 26 answers.
    Answer(26, 0.0f, 0.0f, "the offer exceeded display count");
    RunFor(1100);
    EXPECT_TRUE(Taken().empty());
    Answer(26, 0.0f, 0.0f, "no fill");
    RunFor(1100);
    EXPECT_EQ(Taken(), (std::vector<Posted>{{8, "Sub_01", 0.0f, 0.0f, 0}}));
    EXPECT_EQ(Ads().GetFailureCount(), 3);

    for (int i = 0; i < 13; ++i)
        Answer(25, 0.0f, 0.0f, "");
    EXPECT_EQ(Ads().GetFailureCount(), 16);
    RunFor(3000);
    EXPECT_TRUE(Taken().empty()) << "no pass after sixteen failures";
}

TEST_F(AdManagerTest, ABannerAskedForEarlyShowsOnceItIsReady)
{
    TakeRequests();
    // The wish is remembered while no banner is ready: nothing is posted until answer 25 arrives
    // with 1.
    Ads().SetBannerVisible(true);
    EXPECT_TRUE(Taken().empty());
    Answer(25, 1.0f, 0.0f, "");
    EXPECT_EQ(Taken(), (std::vector<Posted>{{12, "", 1.0f, 0.0f, 0}}));
    Ads().SetBannerVisible(false);
    EXPECT_EQ(Taken(), (std::vector<Posted>{{12, "", 0.0f, 0.0f, 0}}));

    Ads().ShowFeaturedApp(true);
    EXPECT_TRUE(Taken().empty());
    Answer(26, 1.0f, 0.0f, "");
    EXPECT_EQ(Taken(), (std::vector<Posted>{{11, "", 1.0f, 0.0f, 0}}));
    EXPECT_TRUE(Logged("Showing featured app!"));

    Ads().RequestStorePlacement();
    Ads().PostMessage35("a", "b");
    Ads().PostMessage1011();
    const std::vector<Posted> more = {{19, "Bram_Store_Placement_01", 0.0f, 0.0f, 0},
                                      {35, "a", 0.0f, 0.0f, 0},
                                      {1011, "", 0.0f, 0.0f, 0}};
    EXPECT_EQ(Taken(), more);
}

TEST_F(AdManagerTest, RepliesSetTheReplyValueAndSignalsCarryTheirNumbers)
{
    std::vector<int32_t> values;
    Ads().m_replyValue.GetChangedSignal()->connect([&](Variant* value) { values.push_back(value->GetInt32()); });
    std::vector<int32_t> listed;
    Ads().m_listSignal.connect([&](VariantList* list) { listed.push_back(list->Get(0).GetInt32()); });
    int notices = 0;
    // A null list adds 1 and a real one 100, so a total of 1 proves a single call that carried no
    // list.
    Ads().m_noticeSignal.connect([&](VariantList* list) { notices += list == nullptr ? 1 : 100; });

    // The float is cut toward zero, not rounded: 7.9 becomes 7, and -2.5 below becomes -2 rather
    // than -3.
    Answer(30, 7.9f, 0.0f, "seven");
    EXPECT_EQ(Ads().GetReplyNumber(), 7);
    EXPECT_EQ(Ads().GetReplyText(), "seven");
    EXPECT_EQ(values, std::vector<int32_t>{7});
    Answer(36, -2.5f, 0.0f, "");
    EXPECT_EQ(listed, std::vector<int32_t>{-2});
    Answer(49, 0.0f, 0.0f, "");
    EXPECT_EQ(notices, 1);

    // Answer 33 is dropped until the text state is 1; taking it moves the state on to 2.
    Answer(33, 0.0f, 0.0f, "ignored");
    EXPECT_EQ(Ads().GetStateText(), "");
    Ads().SetTextState(1);
    Answer(33, 0.0f, 0.0f, "state");
    EXPECT_EQ(Ads().GetTextState(), 2);
    EXPECT_EQ(Ads().GetStateText(), "state");
}

class AdBannerDrawTest : public testsupport::RenderTest {
protected:
    AdBannerDrawTest() : RenderTest(1024, 768) {}
};

TEST_F(AdBannerDrawTest, TheBannerAreaIsCentredAtTheBottom)
{
    AdManager ads;
    ads.SetBannerPlacement({480.0f, 72.0f}, 2);
    ads.DrawBanner();
    EXPECT_TRUE(Draws().empty()) << "nothing while the banner is hidden";
    ads.SetBannerVisible(true);
    ads.DrawBanner();
    // The 480 by 72 area on 1024 by 768 starts at x (1024 - 480) / 2 = 272 and y 768 - 72 = 696
    // and ends at 751, 767. The three points expected to be kNothing lie one pixel outside its
    // left, right and top edges.
    const platform::render::Pixel green = At(272, 696);
    EXPECT_NE(green, kNothing);
    EXPECT_EQ(At(751, 767), green);
    EXPECT_EQ(At(271, 700), kNothing);
    EXPECT_EQ(At(752, 700), kNothing);
    EXPECT_EQ(At(500, 695), kNothing);
}

}  // namespace

// A platform that finishes late, ends each list twice, drops lists, or is restarted between a finish and
// the list after it, through the purchase screen and the platform's answers as the frame loop delivers
// them: a purchase being checked that only a list settles hears its outcome once, and truly, soon after
// the platform has finished what its lists named, and the history is not asked in a storm meanwhile.
#include "tests/source/store/PurchaseScreenTest.h"

#include "source/store/PurchaseFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kFirstBag = "hx_vitka_gem_bag|bag receipt 1";
constexpr const char* kSecondBag = "hx_vitka_gem_bag|bag receipt 2";
constexpr const char* kNotPaid = "The store says your purchase of hx_vitka_gem_bag was not paid";

struct LatePlatform {
    // A finish takes the payments of its product the lists have shown off them this long after it came.
    uint32_t finishesAfterMs = 0;
    // Every n-th history request is never answered (0: none is dropped).
    int dropsEvery = 0;
    bool endsTwice = false;
    // The game restarts once, as the first finish comes, before the lists asked with it are answered.
    bool restartsAtFinish = false;
};

struct LateCase {
    const char* what;
    // The second bag's purchase is checked after a restart (its payment taken by a guess), else it lapses.
    bool restarted;
    // The second bag was paid: the lists asked after its lapse (or after the restart) name its payment.
    bool secondPaid;
    LatePlatform platform;
};

class PurchaseFinishLateTest : public PurchaseScreenTest, public testing::WithParamInterface<LateCase> {
protected:
    PurchaseFinishLateTest() { StartStore(); }

    // Answers one list of m_listed, ended once or twice.
    void AnswerList(const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries) {
            Answer(45, 0.0f, 0.0f, entry);
            m_shown.insert(entry);
        }
        Answer(45, -1.0f, 0.0f, "");
        if (GetParam().platform.endsTwice)
            Answer(45, -1.0f, 0.0f, "");
    }

    // Frames of 16 ms for up to `ms`, until the bag's outcome is told; each history request the platform
    // does not drop answered at once, listing m_listed. The times the client asked the history.
    std::vector<uint32_t> Serve(uint32_t ms)
    {
        const LatePlatform& platform = GetParam().platform;
        std::vector<uint32_t> asked;
        for (uint32_t passed = 0; passed < ms && OutcomesTold() == 0; passed += 16) {
            Frame(16);
            const uint32_t now = GetTick(TIMER_SYSTEM);
            int lists = 0;
            bool restart = false;
            for (const OSMessage& request : TakeRequests()) {
                if (request.m_type == OS_MESSAGE_IAP_FINISH_ITEM) {
                    m_finishes.push_back({request.m_string, now + platform.finishesAfterMs});
                    restart = platform.restartsAtFinish && !std::exchange(m_restartedAtFinish, true);
                }
                if (request.m_type != OS_MESSAGE_IAP_HISTORY)
                    continue;
                asked.push_back(now);
                ++m_requests;
                lists += platform.dropsEvery == 0 || m_requests % platform.dropsEvery != 0 ? 1 : 0;
            }
            std::erase_if(m_finishes, [&](const Finish& finish) {
                if (finish.at > now)
                    return false;
                std::erase_if(m_listed, [&](const std::string& entry) {
                    return entry.starts_with(finish.product + "|") && m_shown.count(entry) != 0;
                });
                return true;
            });
            if (restart) {
                // The lists asked by the run that stops die with it.
                Restart();
                continue;
            }
            for (; lists > 0; --lists)
                AnswerList(m_listed);
        }
        return asked;
    }

    size_t OutcomesTold()
    {
        return ConsoleLinesWith("The store has settled your purchase of hx_vitka_gem_bag") +
               ConsoleLinesWith("The store confirmed your purchase of hx_vitka_gem_bag") + ConsoleLinesWith(kNotPaid);
    }

    struct Finish {
        std::string product;
        uint32_t at = 0;
    };
    std::vector<std::string> m_listed;
    std::set<std::string> m_shown;
    std::vector<Finish> m_finishes;
    int m_requests = 0;
    bool m_restartedAtFinish = false;
};

// The bag is bought and ordered, bought again, and an item state of the bag, either's word, has the second
// one checked. It lapses (the lists asked while it waited, answered after, name only the first bag), or the
// game restarts and the start's list pays it with a payment of the bag as a guess. The platform then
// answers as the case says.
TEST_P(PurchaseFinishLateTest, ACheckedPurchaseHearsItsOutcomeOnceAndTrulySoonAfterTheFinish)
{
    const LateCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuyTheBagAgainAndHaveItChecked());
    if (c.restarted) {
        RunFor(4000);
        Restart();
        m_listed = {kFirstBag, kSecondBag};
    } else {
        LetThePurchaseLapse();
        for (int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY) - 1; asked > 0; --asked)
            AnswerList({kFirstBag});
        m_listed = {kFirstBag};
        if (c.secondPaid)
            m_listed.push_back(kSecondBag);
    }
    const uint32_t start = GetTick(TIMER_SYSTEM);
    const std::vector<uint32_t> asked = Serve(400000);
    const uint32_t took = GetTick(TIMER_SYSTEM) - start;
    Frame();

    EXPECT_EQ(OutcomesTold(), 1u) << "told once";
    EXPECT_EQ(ConsoleLinesWith(kNotPaid), c.secondPaid ? 0u : 1u) << "told truly";
    EXPECT_LE(took, c.platform.finishesAfterMs + PurchaseFlow::kMaxHistoryWaitMs) << "told soon after the finish";
    for (const uint32_t at : asked) {
        EXPECT_LE(std::count_if(asked.begin(), asked.end(), [&](uint32_t t) { return t >= at && t - at < 60000; }),
                  8)
            << "asked in a storm";
    }
    EXPECT_EQ(Orders().size(), c.secondPaid ? 2u : 1u) << "each payment ordered once";
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, PurchaseFinishLateTest,
    testing::Values(LateCase{"lapsed, unpaid, finished 10 s late", false, false, {10000, 0, false, false}},
                    LateCase{"lapsed, unpaid, lists end twice", false, false, {0, 0, true, false}},
                    LateCase{"lapsed, unpaid, every second list dropped", false, false, {0, 2, false, false}},
                    LateCase{"lapsed, paid, finished 10 s late", false, true, {10000, 0, false, false}},
                    LateCase{"guessed, finished 10 s late", true, true, {10000, 0, false, false}},
                    LateCase{"guessed, lists end twice", true, true, {0, 0, true, false}},
                    LateCase{"guessed, finished 30 s late, every third dropped", true, true, {30000, 3, false, false}},
                    LateCase{"guessed, restarted at the finish", true, true, {0, 0, false, true}},
                    LateCase{"guessed, restarted at a late finish, lists end twice", true, true, {10000, 0, true, true}}),
    [](const testing::TestParamInfo<LateCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace

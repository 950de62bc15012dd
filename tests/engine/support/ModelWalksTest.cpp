// A walk test fails when the walks gave a kind of its list fewer times than its least, or gave one the
// list does not hold; a kind the walk's own weights give once in a thousand steps fails on every seed,
// and the same kind dealt by DealtInput comes its count on every seed, in every share of the sanitized
// build's; its report counts as walks only those its precondition let run, and a share runs its count of
// walks, each the whole run's walk at its place; a failed walk is shrunk for no longer than its limits
// allow, and says so where it stopped short.
#include "tests/support/ModelWalks.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Walks that give only the kinds `given`, each walk one step of each.
void WalkGiving(const std::vector<std::string>& listed, const std::vector<std::string>& given)
{
    testsupport::CheckWalks({.walks = 20, .maxSteps = 4, .kinds = listed}, [&given] {
        for (const std::string& kind : given)
            testsupport::NoteWalkStep(kind);
    });
}

TEST(ModelWalksTest, AKindOfTheListGivenTooFewTimesOrAStepOfAnUnlistedKindFailsTheTest)
{
    struct Case {
        std::vector<std::string> given;
        const char* failure;
    };
    const std::vector<std::string> listed{"buy", "cancel"};
    for (const Case& walks : std::vector<Case>{
             {{"buy"}, "fewer than 5 times in this run: \"cancel\" (0)"},
             {{}, "fewer than 5 times in this run: \"buy\" (0) \"cancel\" (0)"},
             {{"buy", "cancel", "refund"}, "does not hold: \"refund\" (20)"},
         }) {
        SCOPED_TRACE(walks.failure);
        EXPECT_NONFATAL_FAILURE(WalkGiving(listed, walks.given), walks.failure);
    }
}

TEST(ModelWalksTest, WalksThatGiveEveryListedKindPass) { WalkGiving({"buy", "cancel"}, {"cancel", "buy"}); }

// Walks drawn and set aside by the precondition before any step would halve the mean length of the
// walks that ran, and make a thin test look thinner still, or a thick one thin.
TEST(ModelWalksTest, WalksThePreconditionSetsAsideAreCountedApart)
{
    ::testing::internal::CaptureStdout();
    int drawn = 0;
    testsupport::CheckWalks({.walks = 20, .maxSteps = 4, .kinds = {"buy"}}, [&drawn] {
        RC_PRE(++drawn % 2 == 0);
        testsupport::NoteWalkStep("buy");
        testsupport::NoteWalkStep("buy");
    });
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("20 walks, 40 steps, mean length 2.0 (20 more drawn and set aside by the test's "
                          "precondition)"),
              std::string::npos)
        << report;
}

// A walk of steps that are "common" but for one in a thousand, "rare", drawn by the walk's own weights or
// dealt; each step's kind is kept in `given`.
struct NoModel {};
struct GivenKinds {
    std::vector<std::string> given;
};
const rc::Gen<std::string>& RareOnceInAThousand()
{
    static const rc::Gen<std::string> own = rc::gen::weightedElement<std::string>({{999, "common"}, {1, "rare"}});
    return own;
}
const std::vector<std::string> kCommonAndRare{"common", "rare"};

template <bool dealt>
struct RareStep : rc::state::Command<NoModel, GivenKinds> {
    std::string kind = dealt ? testsupport::DealtInput(RareOnceInAThousand(), kCommonAndRare,
                                                       [](const std::string& input) { return input; })
                             : *RareOnceInAThousand();
    void apply(NoModel&) const override {}
    void run(const NoModel&, GivenKinds& walk) const override
    {
        testsupport::NoteWalkStep(kind);
        walk.given.push_back(kind);
    }
    void show(std::ostream& os) const override { os << kind; }
};

// The store walk's limits: 64 walks of up to 14 steps, some 270 steps in all.
testsupport::WalkLimits StoreWalkLimits(uint64_t seedOffset, int sanitizedShare = 1)
{
    return {.walks = 64, .maxSteps = 14, .kinds = kCommonAndRare, .seedOffset = seedOffset,
            .sanitizedShare = sanitizedShare};
}

TEST(ModelWalksTest, AKindTheWalksOwnWeightsGiveOnceInAThousandStepsFailsOnEverySeed)
{
    for (uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE("seed offset " + std::to_string(seed));
        EXPECT_NONFATAL_FAILURE(testsupport::CheckWalks(StoreWalkLimits(seed),
                                                        [] {
                                                            GivenKinds walk;
                                                            rc::state::check(NoModel{}, walk,
                                                                             rc::state::gen::execOneOfWithArgs<
                                                                                 RareStep<false>>());
                                                        }),
                                "fewer than 5 times in this run: \"rare\"");
    }
}

TEST(ModelWalksTest, AKindDealtComesItsCountOnEverySeedAndInEveryShare)
{
    constexpr int kShare = 5;
    for (uint64_t seed = 0; seed < 10; ++seed) {
        for (uint64_t depth = 0; depth < kShare; ++depth) {
            SCOPED_TRACE("seed offset " + std::to_string(seed) + ", depth " + std::to_string(depth));
            std::vector<std::string> given;
            const testsupport::walkdetail::WalkRun run = testsupport::walkdetail::RunWalks(
                StoreWalkLimits(seed, kShare), kShare, depth, rc::detail::toProperty([&given] {
                    GivenKinds walk;
                    rc::state::check(NoModel{}, walk, rc::state::gen::execOneOfWithArgs<RareStep<true>>());
                    given.insert(given.end(), walk.given.begin(), walk.given.end());
                }));
            EXPECT_TRUE(run.result.is<rc::detail::SuccessResult>());
            EXPECT_GE(std::count(given.begin(), given.end(), "rare"), 5);
        }
    }
}

// A kind only a rare state allows ("end", while a "send" holds), where five kinds that come at every step
// end that state too ("break1" to "break4" and "look"): the walk's own draw gives "look" alone, so the one
// chance after the dealt "send" is all the run gives. Dealt at random among the short kinds, "end" lost
// that chance on about half the seeds; the short kind that came up least often goes first, so it comes on
// every seed.
const std::vector<std::string> kRareStateKinds{"send", "end", "break1", "break2", "break3", "break4", "look"};

TEST(ModelWalksTest, AKindOnlyARareStateAllowsIsDealtAtItsChanceBeforeKindsThatEndTheState)
{
    for (uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE("seed offset " + std::to_string(seed));
        std::vector<std::string> given;
        testsupport::walkdetail::RunWalks(
            {.walks = 5, .maxSteps = 12, .kinds = kRareStateKinds, .leastGiven = 1, .seedOffset = seed}, 1, 0,
            rc::detail::toProperty([&given] {
                bool sent = false;
                const auto allowed = [&sent](const std::string& kind) {
                    return (kind == "send" && sent) || (kind == "end" && !sent) ? std::string() : kind;
                };
                for (int step = 0; step < 12; ++step) {
                    const std::string kind =
                        testsupport::DealtInput(rc::gen::just(std::string("look")), kRareStateKinds, allowed);
                    testsupport::NoteWalkStep(kind);
                    given.push_back(kind);
                    sent = kind == "send";
                }
            }));
        EXPECT_EQ(std::count(given.begin(), given.end(), "send"), 1);
        EXPECT_GE(std::count(given.begin(), given.end(), "end"), 1);
    }
}

// Half the walks drawn are set aside before any step: each share still runs its fifth of the walks, and
// each of them is the whole run's walk at its place.
TEST(ModelWalksTest, AShareRunsItsCountOfWalksEachTheWholeRunsWalkAtItsPlace)
{
    constexpr int kShare = 5;
    const testsupport::WalkLimits limits{.walks = 100, .maxSteps = 4, .kinds = {"walk"}, .sanitizedShare = kShare};
    const auto walksOf = [&limits](int share, uint64_t depth) {
        std::vector<uint64_t> ran;
        testsupport::walkdetail::RunWalks(limits, share, depth, rc::detail::toProperty([&ran] {
                                              const uint64_t drawn = *testsupport::walkdetail::DrawNumber();
                                              RC_PRE(drawn % 2 == 0);
                                              ran.push_back(drawn);
                                          }));
        return ran;
    };
    const std::vector<uint64_t> whole = walksOf(1, 0);
    ASSERT_EQ(whole.size(), 100u);
    for (uint64_t depth = 0; depth < kShare; ++depth) {
        std::vector<uint64_t> atItsPlaces;
        for (size_t place = 0; place < whole.size(); ++place) {
            if ((place + depth) % kShare == 0)
                atItsPlaces.push_back(whole[place]);
        }
        EXPECT_EQ(walksOf(kShare, depth), atItsPlaces) << "depth " << depth;
    }
}

// A failure that leaves each step waiting out a deadline costs minutes a try: shrinking stops at its
// time, with the shortest failing walk found so far and a word that a shorter one may fail too.
TEST(ModelWalksTest, AFailedWalkIsShrunkNoLongerThanItsTime)
{
    const auto longestFailing = [](std::chrono::seconds shrinkingTime) {
        const std::optional<testsupport::FailedWalk> failed = testsupport::FindFailingWalk(
            {.walks = 20, .maxSteps = 40, .shrinkingTime = shrinkingTime}, [] {
                const auto steps =
                    *rc::gen::resize(100, rc::gen::container<std::vector<int>>(40, rc::gen::inRange(0, 1000)));
                RC_ASSERT(steps.empty());
            });
        EXPECT_TRUE(failed.has_value());
        return failed.value_or(testsupport::FailedWalk{});
    };
    const testsupport::FailedWalk cut = longestFailing(std::chrono::seconds{0});
    EXPECT_NE(cut.description.find("shrinking stopped after 0 s"), std::string::npos) << cut.description;
    const testsupport::FailedWalk whole = longestFailing(std::chrono::seconds{180});
    EXPECT_EQ(whole.description.find("shrinking stopped"), std::string::npos) << whole.description;
}

}  // namespace

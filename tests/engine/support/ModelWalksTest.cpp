// A walk test fails when the walks never gave a kind of its list, or gave one the list does not hold (a share of the
// walks under the sanitizers only the latter); its report counts as walks only those its precondition let run.
#include "tests/support/ModelWalks.h"

#include "tests/support/SanitizedTurn.h"

#include <rapidcheck.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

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

TEST(ModelWalksTest, AKindOfTheListNeverGivenOrAStepOfAnUnlistedKindFailsTheTest)
{
    struct Case {
        std::vector<std::string> given;
        const char* failure;
    };
    const std::vector<std::string> listed{"buy", "cancel"};
    for (const Case& walks : std::vector<Case>{
             {{"buy"}, "never given in this run: \"cancel\""},
             {{}, "never given in this run: \"buy\" \"cancel\""},
             {{"buy", "cancel", "refund"}, "does not hold: \"refund\" (20)"},
         }) {
        SCOPED_TRACE(walks.failure);
        EXPECT_NONFATAL_FAILURE(WalkGiving(listed, walks.given), walks.failure);
    }
}

// Under the sanitizers a share of the walks runs, a sample of the optimised run's, which checks the kinds they gave.
TEST(ModelWalksTest, AShareOfTheWalksUnderTheSanitizersLeavesTheKindsToTheOptimisedRun)
{
    const auto walkGiving = [](const char* kind) {
        testsupport::CheckWalks({.walks = 20, .maxSteps = 4, .kinds = {"buy", "cancel"}, .sanitizedShare = 2},
                                [kind] { testsupport::NoteWalkStep(kind); });
    };
    if (testsupport::SanitizedBuild())
        walkGiving("buy");
    else
        EXPECT_NONFATAL_FAILURE(walkGiving("buy"), "never given in this run: \"cancel\"");
    EXPECT_NONFATAL_FAILURE(walkGiving("refund"), "does not hold: \"refund\"");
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

}  // namespace

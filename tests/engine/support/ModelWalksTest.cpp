// A walk test fails when the walks never gave a kind of its list, or gave one the list does not hold.
#include "tests/support/ModelWalks.h"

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

TEST(ModelWalksTest, WalksThatGiveEveryListedKindPass) { WalkGiving({"buy", "cancel"}, {"cancel", "buy"}); }

}  // namespace

// Outside text as the leaderboard service's answers: the readers take a leaderboard or a prediction or refuse the
// text, never read outside it, and a record they take has the dates it needs and only standings with a valid
// profile and date.
#include "corservices/services/leaderboard/LeaderboardReaders.h"

#include <corservices/core/json/Json.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        const Json answer(text.c_str());
        LeaderboardInfo info;
        if (LeaderboardInfoPrivate_BF::extractData(answer, info)) {
            if (!info.lastModified.isValid())
                std::abort();
            for (const LeaderboardStanding& standing : info.standings) {
                if (!standing.profileId.isValid() || !standing.lastModified.isValid())
                    std::abort();
            }
        }
        LeaderboardPrediction prediction;
        if (LeaderboardPredictionPrivate_BF::extractData(answer, prediction) && !prediction.startDate.isValid())
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}

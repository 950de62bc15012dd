// Outside text as the stats service's answers: every reader takes the value or refuses it, never reads outside it,
// and what it takes holds only known stat card enumerations and, where a date is set, a valid one (a stat also
// refuses a date that is not one).
#include "corservices/services/stats/StatsReaders.h"

#include <corservices/core/json/Json.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corservices;

namespace {

void requireValidWhenSet(const Optional<DateTime>& date)
{
    if (date.isSpecified() && !date.value().isValid())
        std::abort();
}

template <class Card>
void requireKnownCard(const Card& card)
{
    if (card.format < StatFormatType::String || card.format > StatFormatType::LongTimespan ||
        card.semantic < StatSemanticType::Cumulative || card.semantic > StatSemanticType::Best ||
        card.sort < StatSortType::Ascending || card.sort > StatSortType::Descending)
        std::abort();
    requireValidWhenSet(card.startDate);
    requireValidWhenSet(card.endDate);
    requireValidWhenSet(card.lastModified);
}

template <class Stat>
void requireValidStat(const Stat& stat)
{
    requireValidWhenSet(stat.startDate);
    requireValidWhenSet(stat.endDate);
    requireValidWhenSet(stat.lastModified);
}

// Every reader over `value`; what a successful read holds is checked.
void readStatsValue(const Json& value)
{
    StatCardsCommunity spaceCards;
    if (StatCardsCommunityPrivate_BF::extractData(value, spaceCards)) {
        for (const StatCardCommunityFields& card : spaceCards)
            requireKnownCard(card);
    }
    StatCardsProfiles profileCards;
    if (StatCardsProfilesPrivate_BF::extractData(value, profileCards)) {
        for (const auto& [profile, cards] : profileCards) {
            for (const StatCardProfileFields& card : cards)
                requireKnownCard(card);
        }
    }
    StatsCommunity community;
    if (StatsCommunityExPrivate::extractData(value, community)) {
        for (const auto& [name, stat] : community)
            requireValidStat(stat);
    }
    StatsProfiles profiles;
    if (StatsProfilesPrivate_BF::extractData(value, profiles)) {
        for (const auto& [profile, stats] : profiles) {
            for (const auto& [name, stat] : stats)
                requireValidStat(stat);
        }
    }
}

}  // namespace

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
        readStatsValue(answer);
        // The requests hand the readers the answer's members.
        for (const Json& member : answer.getItems())
            readStatsValue(member);
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}

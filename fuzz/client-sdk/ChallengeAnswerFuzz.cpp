// Outside text as the club service's challenge reports, descriptions, pools, progression items, rewards and
// notification contents: every reader takes an element or refuses
// it, never reads outside it, and what it takes has valid ids, a known status, operation and progression type, and
// an activation date only when it is a valid one.
#include "corservices/services/club/ChallengeDetailsReaders.h"
#include "corservices/services/club/ChallengeInfoReaders.h"
#include "corservices/services/club/ChallengePoolReaders.h"
#include "corservices/services/club/ProgressionReaders.h"
#include "corservices/services/club/RewardInfoReader.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/club/ClubNotificationRecords.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corservices;

namespace {

// Aborts in every build, where an assert would vanish under NDEBUG; the fuzzer records the abort
// as a crash and keeps the input that caused it.
void requireChallenge(bool holds)
{
    if (!holds)
        std::abort();
}

// A template, so that the community and profile reports share these checks; a report type only
// needs members with these names.
template <class Report>
void requireValidReport(const Report& report)
{
    requireChallenge(report.m_profileId.isValid() && report.m_spaceId.isValid() && report.m_challengeId.isValid());
    // The date is optional: an absent one passes, and value() is reached only once isSpecified()
    // has said there is one.
    requireChallenge(!report.m_activationDate.isSpecified() || report.m_activationDate.value().isValid());
    requireChallenge(report.m_status == 0);
}

template <class Details>
void requireValidDetails(const Details& details)
{
    requireChallenge(details.m_challengeId.isValid());
    // The upper bound is strict because Invalid itself must be refused. The check leans on the
    // enumerators' order: an operation numbered after Invalid would abort here.
    requireChallenge(details.m_operationType >= ChallengeOperationType::GreaterThan &&
                     details.m_operationType < ChallengeOperationType::Invalid);
    requireChallenge(details.m_progressionType == ChallengeProgressionType::Absolute ||
                     details.m_progressionType == ChallengeProgressionType::Percentage);
}

// Called for the community and profile details only. Details without thresholds, or thresholds
// without rewards, pass, as the loops then check nothing.
template <class Details>
void requireKnownRewards(const Details& details)
{
    for (const auto& threshold : details.m_thresholds) {
        for (const auto& reward : threshold.m_rewards)
            requireChallenge(reward.m_type >= ChallengeRewardType::Other && reward.m_type <= ChallengeRewardType::Renown);
    }
}

// A pool read has valid ids, and every challenge in it the pool's space.
void readChallengePools(const Json& element)
{
    ChallengePool pool;
    // The pool is looked at only when the reader returns true; what a refusal leaves in it is not
    // judged. The bundle below follows the same rule.
    if (ChallengePoolPrivate::extractDataInternal(element, pool)) {
        requireChallenge(pool.m_spaceId.isValid() && pool.m_poolId.isValid());
        for (const ChallengeDetails& details : pool.m_challenges)
            requireChallenge(details.m_spaceId == pool.m_spaceId);
    }
    ChallengePoolsBundled bundle;
    if (ChallengePoolsBundledPrivate::extractDataInternal(element, bundle)) {
        requireChallenge(bundle.m_spaceId.isValid() && bundle.m_poolId.isValid() && bundle.m_expirationDate.isValid());
        // Both halves of the bundle are compared with the bundle's own space, so one challenge
        // from another space in either list aborts.
        for (const ChallengeDetailsProfile& details : bundle.getChallengePoolProfile().m_challenges)
            requireChallenge(details.m_spaceId == bundle.m_spaceId);
        for (const ChallengeDetailsCommunity& details : bundle.getChallengePoolCommunity().m_challenges)
            requireChallenge(details.m_spaceId == bundle.m_spaceId);
    }
}

// A unit action read has its units and XP, an XP action its XP.
void readProgressionItems(const Json& element)
{
    // A fixed base keeps a run dependent on the input alone, so a saved crash can be replayed.
    const String base("https://img/");
    ActionUnit unit;
    // Both numbers must have been replaced: a unit action taken with its units but with its XP
    // still at the unset mark aborts.
    if (ActionUnitPrivate::extractData(element, base, unit))
        requireChallenge(unit.m_value != kProgressionValueUnset && unit.m_xp != kProgressionValueUnset);
    ActionXp xp;
    if (ActionXpPrivate::extractData(element, base, xp))
        requireChallenge(xp.m_xp != kProgressionValueUnset);
    ConditionInfo condition;
    // The result is ignored here and for the badge: these two readers are run for crashes and
    // memory errors, with no rule set on what they take.
    ConditionInfoPrivate::extractData(element, base, condition);
    BadgeInfo badge;
    BadgeInfoPrivate::extractData(element, base, badge);
    // A reward read has its texts and value, and its two lists of required spaces agree.
    RewardInfo reward;
    if (RewardInfoPrivate::extractData(element, base, reward)) {
        requireChallenge(!reward.m_id.isEmpty() && reward.m_value != -1);
        // Only the lengths are compared: two ids in one list and one in the other abort, while
        // equal counts with different ids pass.
        requireChallenge(reward.m_requiredSpaces.m_ids.size() == reward.m_requiredSpaceIds.size());
    }
}

// Offers the same element to each reader in turn, whatever kind it seems to be. A refusal by one
// does not stop the next, so a single input can exercise them all.
void readChallengeElement(const Json& element)
{
    readChallengePools(element);
    readProgressionItems(element);
    ChallengeInfo info;
    if (ChallengeInfoPrivate::extractData(element, info)) {
        // Unlike the community and profile reports below, which must have status 0, this one may
        // have any status from Activated to Banked, both included.
        requireChallenge(info.m_status >= ChallengeStatus::Activated && info.m_status <= ChallengeStatus::Banked);
        requireChallenge(info.m_profileId.isValid() && info.m_spaceId.isValid() && info.m_challengeId.isValid());
    }
    ChallengeInfoCommunity community;
    if (ChallengeInfoCommunityPrivate::extractData(element, community))
        requireValidReport(community);
    ChallengeInfoProfile profile;
    if (ChallengeInfoProfilePrivate::extractData(element, profile))
        requireValidReport(profile);
    // Runs the detail readers under both settings of the flag. The objects are declared inside the
    // loop, so nothing read in the first pass can satisfy a check in the second.
    for (const bool spaceIdMandatory : {true, false}) {
        ChallengeDetails details;
        if (ChallengeDetailsPrivate::extractDataInternal(element, details, spaceIdMandatory))
            requireValidDetails(details);
        ChallengeDetailsCommunity communityDetails;
        if (ChallengeDetailsCommunityPrivate::extractDataInternal(element, communityDetails, spaceIdMandatory)) {
            requireValidDetails(communityDetails);
            requireKnownRewards(communityDetails);
        }
        ChallengeDetailsProfile profileDetails;
        if (ChallengeDetailsProfilePrivate::extractDataInternal(element, profileDetails, spaceIdMandatory)) {
            requireValidDetails(profileDetails);
            requireKnownRewards(profileDetails);
            // The type is checked for profile details alone; the range includes both ends and
            // depends on the enumerators' order.
            requireChallenge(profileDetails.m_type >= ChallengeType::Regular &&
                             profileDetails.m_type <= ChallengeType::Premium);
        }
    }
}

// A notification content read has a valid date, and a challenge one a valid challenge.
void readClubNotifications(const String& content)
{
    // Each notification type parses the same raw content into its own object, so text that is not
    // JSON reaches these parsers too.
    NotificationActionsXpReached xp;
    if (xp.parseContent(content))
        requireChallenge(xp.m_datePosted.isValid() && xp.m_progressionId.isValid());
    NotificationBadgeAcquired badge;
    if (badge.parseContent(content))
        requireChallenge(!badge.m_badgeId.isEmpty());
    NotificationChallengeBanked banked;
    if (banked.parseContent(content))
        requireChallenge(banked.m_challengeId.isValid() && banked.m_datePosted.isValid());
    NotificationChallengeThresholdReached threshold;
    if (threshold.parseContent(content))
        requireChallenge(threshold.m_challengeId.isValid());
    NotificationRewardPurchased reward;
    if (reward.parseContent(content))
        requireChallenge(!reward.m_rewardId.isEmpty());
}

}  // namespace

// The fuzzer calls this once before the first input, so the host is installed before any library
// text or JSON value is made.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The fuzzer's bytes have no terminating zero, so they are copied into a string that adds one.
    // Reading through c_str() stops at the first zero byte: of "[1]", a zero and "x", only "[1]"
    // is seen.
    const std::string text(reinterpret_cast<const char*>(data), size);
    readClubNotifications(String(text.c_str()));
    {
        // The inner block destroys this value, and the elements read from it, before the node
        // check below; a value still alive there would hold its nodes.
        const Json answer(text.c_str());
        // The requests read every element of an array answer.
        if (answer.isTypeArray()) {
            // Only the outer array is opened: for [[1],2] the readers get [1] and 2. An empty
            // array gives them nothing.
            for (const Json& element : answer.getItems())
                readChallengeElement(element);
        } else {
            // Anything but an array goes to the readers whole, including a bare number or whatever
            // value unparsable text yields.
            readChallengeElement(answer);
        }
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}

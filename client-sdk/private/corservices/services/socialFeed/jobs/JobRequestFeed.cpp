// The feed's steps.
#include "corservices/services/socialFeed/jobs/JobRequestFeed.h"

#include "corservices/services/friend/jobs/JobRequestFriends.h"
#include "corservices/services/socialFeed/SocialFeedErrorHandler.h"
#include "corservices/services/socialFeed/jobs/JobRequestWall.h"

#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/friend/FriendClient.h>

namespace corservices {

// Builds the player's feed in three chained steps: fetch the friends, request the walls of those
// friends and the player, report the posts. Each step launches a child job on the job's own
// manager and names the next step to wait for. The children write into m_friends and m_walls,
// which are members so that they outlast the step that launched them.
JobRequestFeed::JobRequestFeed(AsyncResultInternal<Vector<WallPost>>& result, const FacadeInterface& facade,
                               const SocialFeedClient::SearchFilter& filter, const ResultRange& range)
    : JobCorservicesCall<Vector<WallPost>>(
          result, facade, Job::Step(&JobRequestFeed::requestFriends, "JobRequestFeed::requestFriends"),
          kInitialWaitMilliseconds),
      m_range(range),
      m_filter(filter),
      m_jobManager(1, "JobRequestFeed"),
      m_friends("corservices::JobRequestFeed::JobRequestFeed"),
      m_walls("corservices::JobRequestFeed::JobRequestFeed")
{
}

bool JobRequestFeed::switchOnOrFail(FeatureSwitchId::Enum id)
{
    if (isSwitchEnabled(id))
        return true;
    const String message = FeatureSwitch::getSwitchOffErrorMessage(id);
    log(LogLevel::Warning, LogCategory::SocialFeed, message);
    // This already reports the job's error, so a caller that gets false must return without
    // reporting again.
    reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
    return false;
}

void JobRequestFeed::requestFriends()
{
    // The second switch is asked only when the first is on, so at most one error is reported even
    // with both off.
    if (!switchOnOrFail(FeatureSwitchId::Socialfeed) || !switchOnOrFail(FeatureSwitchId::FriendsRequest))
        return;
    // Offset 0 with the largest 32-bit unsigned number as limit, so the range does not cut the
    // friend list short.
    m_jobManager.launch(m_friends, SmartPtr<Job>(newObject<JobRequestFriends>(
                                       CORSERVICES_HERE, m_friends, static_cast<const FacadeInterface&>(*this),
                                       FriendClient::All, ResultRange(0, 4294967295u))));
    waitAsync(m_friends, &JobRequestFeed::requestFeed, "JobRequestFeed::requestFeed");
}

void JobRequestFeed::requestFeed()
{
    // Asked again because this step runs later than the first, once the friends result is in.
    if (!switchOnOrFail(FeatureSwitchId::Socialfeed))
        return;
    if (!m_friends.hasSucceeded()) {
        const String text = "Failed friend caching: " + m_friends.getError().m_message;
        log(LogLevel::Error, LogCategory::SocialFeed, text);
        // The friends job's own error code is replaced by 769; only its message survives, inside
        // the new text.
        reportError(ErrorDetails(SocialFeedErrorHandler::kFriendCachingFailed, text, CORSERVICES_HERE));
        return;
    }
    Vector<ProfileId> profiles = FriendClient::getFriendsProfileIds(m_friends.getResult());
    // The player is added after the friends, so the list has at least one entry even for a player
    // with no friends. JobRequestWall requires that of its list form.
    profiles.push_back(getSessionInfo().getProfileId());
    m_jobManager.launch(m_walls, SmartPtr<Job>(newObject<JobRequestWall>(
                                     CORSERVICES_HERE, m_walls, static_cast<const FacadeInterface&>(*this), profiles,
                                     m_filter.m_spaceIds, m_filter, m_range)));
    waitAsync(m_walls, &JobRequestFeed::reportOutcome, "JobRequestFeed::reportOutcome");
}

void JobRequestFeed::reportOutcome()
{
    if (m_walls.hasSucceeded()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_walls.getResult());
        return;
    }
    const String text = String("Failed to get user's feed. ") + m_walls.getDescription();
    log(LogLevel::Error, LogCategory::SocialFeed, text);
    // Unlike a friends failure, a wall failure keeps its code: a 770 from JobRequestWall reaches
    // the caller as 770, with a longer text.
    reportError(ErrorDetails(m_walls.getError().m_code, text, CORSERVICES_HERE));
}

}  // namespace corservices

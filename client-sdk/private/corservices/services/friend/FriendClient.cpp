// The friend client's operations.
#include <corservices/services/friend/FriendClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/ResourceCacheDuration.h"
#include "corservices/services/cacheManager/CacheUnit.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/friend/FirstPartyFriends.h"
#include "corservices/services/friend/FriendCache.h"
#include "corservices/services/friend/jobs/FriendRequestCodes.h"
#include "corservices/services/friend/jobs/JobAcceptInviteClub.h"
#include "corservices/services/friend/jobs/JobInviteFriendClub.h"
#include "corservices/services/friend/jobs/JobRemoveFriendClub.h"
#include "corservices/services/friend/jobs/JobRequestFriends.h"
#include "corservices/services/friend/jobs/JobRequestFriendsClub.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

#include <utility>

namespace corservices {

namespace {

// Guards each request, then hands the work to a job on the client's own job manager. A request
// first runs its checks on a result object, and the first check that fails sends that object
// straight back, so no job starts. The friend lists by mode go through m_cache, where a stored
// result can be returned without a new job, while the two club invitation lists get a new job on
// each call. Invite, accept and remove all end in startChange(), which gives the job the same
// cache so that a change can empty it.
constexpr std::uint16_t kParallelFriendJobs = 5;
constexpr std::size_t kMostFriendsForProfileIds = 90;

}  // namespace

// The job manager is a plain pointer owned by the client, and the cache is counted because change
// jobs hold it too. Both are made before the body runs, since registering needs the lists inside
// the cache.
FriendClient::FriendClient(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelFriendJobs, "FriendClient")),
      m_cache(newObject<FriendCache>(CORSERVICES_HERE))
{
    m_facade.registerCache(CacheUnit::Friends, m_cache->lists());
}

// Undoes the constructor. The job manager goes first, while the cache is still registered; the
// client's own hold on m_cache ends after this body, and a change job that still has a reference
// keeps the object alive.
FriendClient::~FriendClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
    m_facade.unregisterCache(CacheUnit::Friends);
}

// The result comes from the cache entry of the mode, so callers asking for the same mode can share
// one request.
AsyncResult<Vector<FriendInfo>> FriendClient::requestFriends(Mode mode)
{
    // The checks get a result of their own, so a refusal is never written into the cached entry
    // that other callers see.
    AsyncResultInternal<Vector<FriendInfo>> refused("FriendClient::requestFriends");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), refused, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), refused, FeatureSwitchId::FriendsRequest,
                               LogCategory::Friend))
        return refused;
    // Must come before getResult() below, which could otherwise hand out a console list that is
    // already stale.
    if (hasFirstPartyFriendsChanged(m_facade))
        m_cache->clearConsoleModes();
    AsyncResultInternal<Vector<FriendInfo>> shared =
        m_cache->lists().getResult(mode, getResourceCacheDuration(m_facade, "friends"), "FriendCache");
    // Only a result that reports itself available gets a job; in the other case the cache's result
    // is returned as it stands and nothing is sent.
    if (shared.isAvailable()) {
        const FacadeInterface view(m_facade);
        m_jobManager->launch(shared, SmartPtr<Job>(newObject<JobRequestFriends>(CORSERVICES_HERE, shared, view, mode,
                                                                                ResultRange(0, 0))));
    }
    return shared;
}

// J and R are named by the caller and the remaining arguments are deduced and forwarded to J's
// constructor after the result and the facade view. The lists fetched this way don't touch
// m_cache.
template <class J, class R, class... Arguments>
AsyncResult<R> FriendClient::startClubJob(const char* description, bool checkFriendsRequest, Arguments&&... arguments)
{
    AsyncResultInternal<R> result(description);
    ConfigurationClient& configuration = m_facade.getConfigurationClient();
    // The order decides which refusal the caller sees: the linked account first, then
    // FriendsRequest if asked for, then ClubFriends. Evaluation stops at the first failure.
    if (!validatePlayerAccountLinked(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        (checkFriendsRequest &&
         !validateFeatureSwitch(configuration, result, FeatureSwitchId::FriendsRequest, LogCategory::Friend)) ||
        !validateFeatureSwitch(configuration, result, FeatureSwitchId::ClubFriends, LogCategory::Friend))
        return result;
    const FacadeInterface view(m_facade);
    m_jobManager->launch(result, SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, view,
                                                            std::forward<Arguments>(arguments)...)));
    return result;
}

// Makes no checks itself, so each caller has to finish its own before coming here. J must offer
// setChangedCache(), as the jobs derived from JobFriendChange do.
template <class J, class... Arguments>
AsyncResult<void*> FriendClient::startChange(const char* description, Arguments&&... arguments)
{
    AsyncResultInternal<void*> result(description);
    J* job = newObject<J>(CORSERVICES_HERE, result, m_facade, std::forward<Arguments>(arguments)...);
    // Without a job nothing would ever complete the result, so it is completed here with an error.
    if (!job) {
        result.setToComplete(ErrorDetails(Errors::NOT_SET, "No memory for the friendship change", CORSERVICES_HERE));
        return result;
    }
    // Has to precede the launch: a job without the cache skips the clearing, and lists from before
    // the change would stay in use. The call also needs the concrete type J, which is lost once
    // the pointer is wrapped as a Job.
    job->setChangedCache(m_cache);
    m_jobManager->launch(result, SmartPtr<Job>(job));
    return result;
}

AsyncResult<Vector<FriendInfo>> FriendClient::requestFriendsClubInvites()
{
    return startClubJob<JobRequestFriendsClub, Vector<FriendInfo>>("requestClubFriendsInvites", true,
                                                                   FriendInfoClub::PendingReceivedInvite, false);
}

AsyncResult<Vector<FriendInfo>> FriendClient::requestFriendsClubPending()
{
    return startClubJob<JobRequestFriendsClub, Vector<FriendInfo>>("ClubClient::requestPending", true,
                                                                   FriendInfoClub::PendingSentInvite, false);
}

AsyncResult<void*> FriendClient::sendFriendsClubInvite(const Vector<ProfileId>& profileIds)
{
    // Serves only the refusals and the empty case; a launched job completes the separate result
    // that startChange() makes.
    AsyncResultInternal<void*> result("FriendClient::sendInvite(profiles)");
    if (!validatePlayerAccountLinked(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::ClubFriends,
                               LogCategory::Friend))
        return result;
    // Inviting nobody counts as success and costs no job. Whether each id is valid is left to
    // JobInviteFriendClub, which tests them before it sends.
    if (profileIds.empty()) {
        result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
        return result;
    }
    return startChange<JobInviteFriendClub>("FriendClient::sendInvite(profiles)", profileIds);
}

AsyncResult<void*> FriendClient::acceptFriendClubInvite(const ProfileId& profileId)
{
    AsyncResultInternal<void*> result("ClubClient::acceptInvite");
    // The switch and the profile id must both pass before startChange(), because the constructor
    // of JobAcceptInviteClub checks the same two conditions as requirements.
    if (!validatePlayerAccountLinked(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::ClubFriends,
                               LogCategory::Friend) ||
        !validateProfileId(result, profileId, LogCategory::Friend, FriendRequestCodes::kInvalidProfileId))
        return result;
    return startChange<JobAcceptInviteClub>("ClubClient::acceptInvite", profileId);
}

AsyncResult<void*> FriendClient::removeFriendClub(const ProfileId& profileId)
{
    AsyncResultInternal<void*> result("ClubClient::removeFriend");
    if (!validatePlayerAccountLinked(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::ClubFriends,
                               LogCategory::Friend))
        return result;
    // Tested by hand so that the error text can carry the id that was refused.
    if (!profileId.isValid()) {
        result.setToComplete(ErrorDetails(FriendRequestCodes::kInvalidProfileId,
                                          "Cannot remove friend with invalid profile Id: " +
                                              static_cast<const String&>(profileId),
                                          CORSERVICES_HERE));
        return result;
    }
    return startChange<JobRemoveFriendClub>("ClubClient::removeFriend", profileId);
}

// A received invitation is declined by the same call that ends a friendship, so the result and its
// errors carry the texts of the removal.
AsyncResult<void*> FriendClient::declineFriendClubInvite(const ProfileId& profileId)
{
    return removeFriendClub(profileId);
}

// Collects ids in the order of the friends, for each one the console id before the club id. Equal
// ids are not merged.
Vector<ProfileId> FriendClient::getFriendsProfileIds(const Vector<FriendInfo>& friends)
{
    Vector<ProfileId> ids;
    ids.reserve(friends.size());
    for (const FriendInfo& friendInfo : friends) {
        // Counts ids, not friends, and is tested before each friend. As one friend can add two
        // ids, a list at 89 may still grow to 91, while one at 90 stops.
        if (ids.size() >= kMostFriendsForProfileIds)
            break;
        const FriendInfoClub* club = friendInfo.getInfoClub();
        const FriendInfoConsole* console = friendInfo.getInfoConsole();
        // A club record counts if its profile id is valid, a console record if that player has
        // already played one of the games; a friend with neither adds nothing.
        const bool clubCounts = club && club->m_profileInfo.m_profileId.isValid();
        const bool consoleCounts = console && console->hasAlreadyPlayedCorvaneGame();
        if (consoleCounts)
            ids.push_back(console->m_profileInfo.m_profileId);
        if (clubCounts)
            ids.push_back(club->m_profileInfo.m_profileId);
    }
    return ids;
}

}  // namespace corservices

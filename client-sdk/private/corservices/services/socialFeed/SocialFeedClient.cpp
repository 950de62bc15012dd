// The social feed client's operations.
#include <corservices/services/socialFeed/SocialFeedClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/socialFeed/SocialFeedErrorHandler.h"
#include "corservices/services/socialFeed/jobs/JobDeletePost.h"
#include "corservices/services/socialFeed/jobs/JobRequestFeed.h"
#include "corservices/services/socialFeed/jobs/JobRequestWall.h"
#include "corservices/services/socialFeed/jobs/JobSendPost.h"
#include "corservices/services/socialFeed/jobs/JobSendPostComment.h"
#include "corservices/services/socialFeed/jobs/JobSendPostLike.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

#include <utility>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelSocialFeedJobs = 3;
constexpr std::uint32_t kMostPostsPerRequest = 200;

template <class Result>
bool validateSocialFeedRange(Result& result, const ResultRange& range)
{
    if (range.limit >= 1 && range.limit <= kMostPostsPerRequest)
        return true;
    result.setToComplete(ErrorDetails(SocialFeedErrorHandler::kInvalidRequest, "Invalid request range.", CORSERVICES_HERE));
    return false;
}

}  // namespace

SocialFeedClient::SocialFeedClient(FacadeInternal& facade)
    : m_facade(facade), m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelSocialFeedJobs, "SocialFeedClient"))
{
}

SocialFeedClient::~SocialFeedClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
}

namespace {

// The service requirements, then (unless the job checks it) the Socialfeed switch.
template <class Result>
bool validateSocialFeedCall(FacadeInternal& facade, Result& result, bool checkSwitch)
{
    return validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE) &&
           (!checkSwitch || validateFeatureSwitch(facade.getConfigurationClient(), result, FeatureSwitchId::Socialfeed,
                                                  LogCategory::SocialFeed));
}

template <class J, class R, class... Arguments>
void launchSocialFeedJob(JobManager& manager, AsyncResultInternal<R>& result, FacadeInternal& facade, Arguments&&... arguments)
{
    const FacadeInterface view(facade);
    manager.launch(result, SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, view, std::forward<Arguments>(arguments)...)));
}

}  // namespace

AsyncResult<Vector<WallPost>> SocialFeedClient::requestWalls(const SearchFilter& filter,
                                                             const Vector<ProfileId>& profileIds,
                                                             const ResultRange& range)
{
    AsyncResultInternal<Vector<WallPost>> result("corservices::SocialFeedClient::requestWalls");
    if (!validateSocialFeedCall(m_facade, result, true) || !validateSocialFeedRange(result, range))
        return result;
    Vector<ProfileId> profiles = profileIds;
    if (profiles.empty())
        profiles.push_back(m_facade.getAuthenticationClient().getSessionInfo().getProfileId());
    Vector<SpaceId> spaces = filter.m_spaceIds;
    if (spaces.empty())
        spaces.push_back(SpaceId(m_facade.getConfigurationClient().getPlatformConfig("spaceId")));
    launchSocialFeedJob<JobRequestWall>(*m_jobManager, result, m_facade, profiles, spaces, filter, range);
    return result;
}

AsyncResult<Vector<WallPost>> SocialFeedClient::requestWallForAllSpaces(const Vector<String>& subtypes,
                                                                        const ProfileId& profileId,
                                                                        const ResultRange& range)
{
    AsyncResultInternal<Vector<WallPost>> result("corservices::SocialFeedClient::requestWallForAllSpaces");
    if (!validateSocialFeedCall(m_facade, result, true) || !validateSocialFeedRange(result, range))
        return result;
    const ProfileId profile =
        profileId.isDefaultGuid() ? m_facade.getAuthenticationClient().getSessionInfo().getProfileId() : profileId;
    launchSocialFeedJob<JobRequestWall>(*m_jobManager, result, m_facade, profile, subtypes, range);
    return result;
}

AsyncResult<Vector<WallPost>> SocialFeedClient::requestFeed(const SearchFilter& filter, const ResultRange& range)
{
    AsyncResultInternal<Vector<WallPost>> result("corservices::SocialFeedClient::requestFeed");
    if (!validateSocialFeedCall(m_facade, result, false) || !validateSocialFeedRange(result, range))
        return result;
    SearchFilter withSpace = filter;
    if (withSpace.m_spaceIds.empty())
        withSpace.m_spaceIds.push_back(SpaceId(m_facade.getConfigurationClient().getPlatformConfig("spaceId")));
    launchSocialFeedJob<JobRequestFeed>(*m_jobManager, result, m_facade, withSpace, range);
    return result;
}

AsyncResult<WallPost> SocialFeedClient::sendPost(const WallPostCreation& post)
{
    AsyncResultInternal<WallPost> result("corservices::SocialFeedClient::sendPost");
    if (validateSocialFeedCall(m_facade, result, true))
        launchSocialFeedJob<JobSendPost>(*m_jobManager, result, m_facade, post);
    return result;
}

AsyncResult<WallPost> SocialFeedClient::sendPostComment(const String& postId, const String& message)
{
    AsyncResultInternal<WallPost> result("corservices::SocialFeedClient::sendPostComment");
    if (validateSocialFeedCall(m_facade, result, true))
        launchSocialFeedJob<JobSendPostComment>(*m_jobManager, result, m_facade, postId, message);
    return result;
}

AsyncResult<WallPost> SocialFeedClient::sendPostLike(const String& postId)
{
    AsyncResultInternal<WallPost> result("corservices::SocialFeedClient::sendPostLike");
    if (validateSocialFeedCall(m_facade, result, true))
        launchSocialFeedJob<JobSendPostLike>(*m_jobManager, result, m_facade, postId);
    return result;
}

AsyncResult<void*> SocialFeedClient::deletePost(const String& postId)
{
    AsyncResultInternal<void*> result("corservices::SocialFeedClient::deletePost");
    if (!validateSocialFeedCall(m_facade, result, true))
        return result;
    if (postId.isEmpty()) {
        result.setToComplete(
            ErrorDetails(SocialFeedErrorHandler::kInvalidRequest, "Empty post id not allowed.", CORSERVICES_HERE));
        return result;
    }
    launchSocialFeedJob<JobDeletePost>(*m_jobManager, result, m_facade, postId);
    return result;
}

}  // namespace corservices

// Wall posts: the walls of a list of profiles in some spaces ("all_walls"), or one profile's wall in all spaces
// ("wall"), kept to some subtypes, one range of posts.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/socialFeed/SocialFeedClient.h>
#include <corservices/services/socialFeed/WallPost.h>

namespace corservices {

class JobRequestWall : public JobCorservicesCall<Vector<WallPost>> {
public:
    // The walls of `profileIds` (at least one) in `spaceIds`.
    JobRequestWall(AsyncResultInternal<Vector<WallPost>>& result, const FacadeInterface& facade,
                   const Vector<ProfileId>& profileIds, const Vector<SpaceId>& spaceIds,
                   const SocialFeedClient::SearchFilter& filter, const ResultRange& range);
    // The wall of `profileId` in all spaces.
    JobRequestWall(AsyncResultInternal<Vector<WallPost>>& result, const FacadeInterface& facade,
                   const ProfileId& profileId, const Vector<String>& subtypes, const ResultRange& range);

private:
    void startRequest() override;
    void reportOutcome();
    // The query of the list form's ids; false, after the job failed, when none of one kind is valid.
    bool appendIds(String& url);
    void failWith(Errors::ErrorCode code, const String& text);

    ProfileId m_profileId;
    Vector<ProfileId> m_profiles;
    Vector<SpaceId> m_spaceIds;
    Vector<String> m_subtypes;
    ResultRange m_range;
};

}  // namespace corservices

// The player's challenges of a space, and the player's and the community's challenge infos: one GET with the
// space in the query; the player's challenges also with the status filter.
#pragma once

#include "corservices/services/club/jobs/JobClubListCall.h"

#include <corservices/services/club/ChallengeInfo.h>

namespace corservices {

class JobRequestChallenges : public JobClubListCall<ChallengeInfo> {
public:
    JobRequestChallenges(AsyncResultInternal<Vector<ChallengeInfo>>& result, const FacadeInterface& facade,
                         const SpaceId& spaceId, ChallengeStatus::Enum status);

private:
    void startRequest() override;

    ChallengeStatus::Enum m_status;
};

class JobRequestChallengesInfoProfile : public JobClubListCall<ChallengeInfoProfile> {
public:
    // The status keys the cache only: the service is not sent it.
    JobRequestChallengesInfoProfile(AsyncResultInternal<Vector<ChallengeInfoProfile>>& result,
                                    const FacadeInterface& facade, const SpaceId& spaceId,
                                    ChallengeStatusProfile::Enum status);

private:
    void startRequest() override;
};

class JobRequestChallengesInfoCommunity : public JobClubListCall<ChallengeInfoCommunity> {
public:
    // As for the profile infos, the status is not sent.
    JobRequestChallengesInfoCommunity(AsyncResultInternal<Vector<ChallengeInfoCommunity>>& result,
                                      const FacadeInterface& facade, const SpaceId& spaceId,
                                      ChallengeStatusCommunity::Enum status);

private:
    void startRequest() override;
};

}  // namespace corservices

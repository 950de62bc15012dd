// The descriptions of up to 50 challenges of a space, in their plain, community and profile forms: one GET with
// the ids in the query. A longer list is refused before anything is sent.
#pragma once

#include "corservices/services/club/jobs/JobClubListCall.h"

#include <corservices/services/club/ChallengeDetails.h>

namespace corservices {

template <class Details>
class JobRequestChallengeDetailsList : public JobClubListCall<Details> {
public:
    static constexpr std::size_t kMaxChallengeIds = 50;

    JobRequestChallengeDetailsList(AsyncResultInternal<Vector<Details>>& result, const FacadeInterface& facade,
                                   const ClubListForm<Details>& form, ResourceId::Enum resource,
                                   const SpaceId& spaceId, const Vector<ChallengeId>& challengeIds);

private:
    void startRequest() override;

    ResourceId::Enum m_resource;
    Vector<ChallengeId> m_challengeIds;
};

class JobRequestChallengesDetails : public JobRequestChallengeDetailsList<ChallengeDetails> {
public:
    JobRequestChallengesDetails(AsyncResultInternal<Vector<ChallengeDetails>>& result, const FacadeInterface& facade,
                                const SpaceId& spaceId, const Vector<ChallengeId>& challengeIds);
};

class JobRequestChallengesDetailsCommunity : public JobRequestChallengeDetailsList<ChallengeDetailsCommunity> {
public:
    JobRequestChallengesDetailsCommunity(AsyncResultInternal<Vector<ChallengeDetailsCommunity>>& result,
                                         const FacadeInterface& facade, const SpaceId& spaceId,
                                         const Vector<ChallengeId>& challengeIds);
};

// The profile form is served by the plain descriptions' resource.
class JobRequestChallengesDetailsProfile : public JobRequestChallengeDetailsList<ChallengeDetailsProfile> {
public:
    JobRequestChallengesDetailsProfile(AsyncResultInternal<Vector<ChallengeDetailsProfile>>& result,
                                       const FacadeInterface& facade, const SpaceId& spaceId,
                                       const Vector<ChallengeId>& challengeIds);
};

}  // namespace corservices

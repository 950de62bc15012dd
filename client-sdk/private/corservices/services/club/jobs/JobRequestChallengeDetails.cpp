// The requests of challenge descriptions by id.
#include "corservices/services/club/jobs/JobRequestChallengeDetails.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/club/ChallengeDetailsReaders.h"

namespace corservices {

namespace {

// Asks for challenge descriptions by id, with one template doing the work for three kinds of
// details. Each kind has a constant form holding its log names, item reader and error texts, and a
// small class that pairs that form with a resource. The template's startRequest checks the number
// of ids and builds the URL; the sending is left to the list-call base, which was given the form
// at construction.
const ClubListForm<ChallengeDetails> kChallengesDetailsForm = {
    "JobRequestChallengesDetails",
    "JobRequestChallengesDetails::reportOutcome",
    &ChallengeDetailsPrivate::extractData,
    "Request challenges failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengeDetails: ",
};

const ClubListForm<ChallengeDetailsCommunity> kChallengesDetailsCommunityForm = {
    "JobRequestChallengesDetailsCommunity",
    "JobRequestChallengesDetailsCommunity::reportOutcome",
    &ChallengeDetailsCommunityPrivate::extractData,
    "Request challenges detailed Community failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengeDetailsCommunity: ",
};

// Differs from the plain form in its reader and texts; the two kinds are requested from the same
// resource, so the reader must match the result type, not the URL.
const ClubListForm<ChallengeDetailsProfile> kChallengesDetailsProfileForm = {
    "JobRequestChallengesDetailsProfile",
    "JobRequestChallengesDetailsProfile::reportOutcome",
    &ChallengeDetailsProfilePrivate::extractData,
    "Request challenges detailed profile failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengeDetailsProfile: ",
};

}  // namespace

template <class Details>
JobRequestChallengeDetailsList<Details>::JobRequestChallengeDetailsList(
    AsyncResultInternal<Vector<Details>>& result, const FacadeInterface& facade, const ClubListForm<Details>& form,
    ResourceId::Enum resource, const SpaceId& spaceId, const Vector<ChallengeId>& challengeIds)
    : JobClubListCall<Details>(result, facade, form, spaceId), m_resource(resource), m_challengeIds(challengeIds)
{
    // An empty list is caught while the job is built, so startRequest can count on at least one id
    // and never ends the query at "challengeIds=". A list that is too long is reported through the
    // result instead.
    CORSERVICES_CHECK(!m_challengeIds.empty(), "Pre-requirement missing", "challenges.size() > 0");
}

template <class Details>
void JobRequestChallengeDetailsList<Details>::startRequest()
{
    // The limit itself is allowed: 50 ids are sent, 51 fail. The list is neither cut nor split
    // over several requests.
    if (m_challengeIds.size() > kMaxChallengeIds) {
        this->failClub(ClubErrorHandler::kClubInvalidParameter,
                       "Too many challenge ids to send. Maximum size allowed: " +
                           String::getText(static_cast<unsigned int>(kMaxChallengeIds)));
        return;
    }
    // An empty URL is passed on unchanged. With the query added, it would become
    // "?challengeIds=..." and no longer be recognisable as missing.
    const String url = this->getResourceUrl(m_resource, this->spaceId());
    this->sendClubGet(url.isEmpty() ? url
                                    : url + "?challengeIds=" + HttpHelper::buildCommaSeparatedList(m_challengeIds));
}

// The template's members are defined in this source file only, so other sources can link just the
// kinds instantiated here. A new kind needs its own line, placed after the member definitions
// above.
template class JobRequestChallengeDetailsList<ChallengeDetails>;
template class JobRequestChallengeDetailsList<ChallengeDetailsCommunity>;
template class JobRequestChallengeDetailsList<ChallengeDetailsProfile>;

JobRequestChallengesDetails::JobRequestChallengesDetails(AsyncResultInternal<Vector<ChallengeDetails>>& result,
                                                         const FacadeInterface& facade, const SpaceId& spaceId,
                                                         const Vector<ChallengeId>& challengeIds)
    : JobRequestChallengeDetailsList<ChallengeDetails>(result, facade, kChallengesDetailsForm,
                                                       ResourceId::SpacesChallenges, spaceId, challengeIds)
{
}

// The one kind of the three with a resource of its own.
JobRequestChallengesDetailsCommunity::JobRequestChallengesDetailsCommunity(
    AsyncResultInternal<Vector<ChallengeDetailsCommunity>>& result, const FacadeInterface& facade,
    const SpaceId& spaceId, const Vector<ChallengeId>& challengeIds)
    : JobRequestChallengeDetailsList<ChallengeDetailsCommunity>(result, facade, kChallengesDetailsCommunityForm,
                                                                ResourceId::SpacesCommunityChallenges, spaceId,
                                                                challengeIds)
{
}

JobRequestChallengesDetailsProfile::JobRequestChallengesDetailsProfile(
    AsyncResultInternal<Vector<ChallengeDetailsProfile>>& result, const FacadeInterface& facade,
    const SpaceId& spaceId, const Vector<ChallengeId>& challengeIds)
    : JobRequestChallengeDetailsList<ChallengeDetailsProfile>(result, facade, kChallengesDetailsProfileForm,
                                                              ResourceId::SpacesChallenges, spaceId, challengeIds)
{
}

}  // namespace corservices

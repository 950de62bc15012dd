// The requests of the challenge lists of the player in a space.
#include "corservices/services/club/jobs/JobRequestChallengeInfos.h"

#include "corservices/services/club/ChallengeInfoReaders.h"

namespace corservices {

namespace {

// Requests three kinds of challenge lists, each described by a constant form with its reader and
// texts. Every startRequest builds its URL through spaceQueryUrl and hands it to the list-call
// base, which got the form at construction. Only the player's challenges add a status filter to
// that URL. The forms leave the second name null, so a job has just its own name there.
const ClubListForm<ChallengeInfo> kChallengesForm = {
    "JobRequestChallenges",
    nullptr,
    &ChallengeInfoPrivate::extractData,
    "Request challenges failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengeInfo: ",
};

const ClubListForm<ChallengeInfoProfile> kChallengesInfoProfileForm = {
    "JobRequestChallengesInfoProfile",
    nullptr,
    &ChallengeInfoProfilePrivate::extractData,
    "Request Challenges Info Profile failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengeInfoProfile: ",
};

const ClubListForm<ChallengeInfoCommunity> kChallengesInfoCommunityForm = {
    "JobRequestChallengesInfoCommunity",
    nullptr,
    &ChallengeInfoCommunityPrivate::extractData,
    "Request Challenge Info Community failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengeInfoCommunity: ",
};

// The text begins with "&" because it is appended to a URL that already has its "?spaceId=" part;
// it can't open a query by itself.
const char* challengeStatusQuery(ChallengeStatus::Enum status)
{
    switch (status) {
    case ChallengeStatus::Activated:
        return "&status=activated";
    case ChallengeStatus::Completed:
        return "&status=completed";
    case ChallengeStatus::Banked:
        return "&status=banked";
    // Unspecified leaves the switch and yields an empty text, so the request goes out without a
    // status filter. A value outside the enum ends the same way.
    case ChallengeStatus::Unspecified:
        break;
    }
    return "";
}

// "<resource>?spaceId=<space>", or empty when the resource is not configured.
String spaceQueryUrl(const FacadeInterface& facade, ResourceId::Enum resource, const SpaceId& spaceId)
{
    const String url = facade.getResourceUrl(resource);
    // The space id is added as it stands, with no encoding at this point.
    return url.isEmpty() ? url : url + "?spaceId=" + static_cast<const String&>(spaceId);
}

}  // namespace

JobRequestChallenges::JobRequestChallenges(AsyncResultInternal<Vector<ChallengeInfo>>& result,
                                           const FacadeInterface& facade, const SpaceId& spaceId,
                                           ChallengeStatus::Enum status)
    : JobClubListCall<ChallengeInfo>(result, facade, kChallengesForm, spaceId), m_status(status)
{
}

void JobRequestChallenges::startRequest()
{
    const String url = spaceQueryUrl(*this, ResourceId::ProfilesChallenges, spaceId());
    // The empty URL has to be tested again: appending to it would give "&status=banked", which no
    // longer reads as missing. For space S and Completed the query is
    // "?spaceId=S&status=completed".
    sendClubGet(url.isEmpty() ? url : url + challengeStatusQuery(m_status));
}

// The status parameter has no name because the job doesn't use it: two jobs that differ only in
// status send the same request.
JobRequestChallengesInfoProfile::JobRequestChallengesInfoProfile(
    AsyncResultInternal<Vector<ChallengeInfoProfile>>& result, const FacadeInterface& facade, const SpaceId& spaceId,
    ChallengeStatusProfile::Enum)
    : JobClubListCall<ChallengeInfoProfile>(result, facade, kChallengesInfoProfileForm, spaceId)
{
}

void JobRequestChallengesInfoProfile::startRequest()
{
    // Nothing is appended here, so an empty URL reaches sendClubGet unchanged without a test of
    // its own.
    sendClubGet(spaceQueryUrl(*this, ResourceId::ProfilesProfileChallenges, spaceId()));
}

JobRequestChallengesInfoCommunity::JobRequestChallengesInfoCommunity(
    AsyncResultInternal<Vector<ChallengeInfoCommunity>>& result, const FacadeInterface& facade,
    const SpaceId& spaceId, ChallengeStatusCommunity::Enum)
    : JobClubListCall<ChallengeInfoCommunity>(result, facade, kChallengesInfoCommunityForm, spaceId)
{
}

// Uses the same query as the profile infos, on the community resource.
void JobRequestChallengesInfoCommunity::startRequest()
{
    sendClubGet(spaceQueryUrl(*this, ResourceId::ProfilesMeCommunityChallenges, spaceId()));
}

}  // namespace corservices

// The requests of a space's challenge pools.
#include "corservices/services/club/jobs/JobRequestChallengePools.h"

#include "corservices/services/club/ChallengePoolReaders.h"

namespace corservices {

namespace {

// Requests a space's challenge pools, either singly or as bundles. Each job gives its form, with
// the item reader and the error texts, to the list-call base at construction; its startRequest
// then only has to supply the URL.
const ClubListForm<ChallengePool> kPoolsForm = {
    "JobRequestPools",
    "JobRequestPools::reportOutcome",
    &ChallengePoolPrivate::extractDataInternal,
    "Request challenges failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring ChallengePool: ",
};

// The reader must produce the type the form is declared with, which is also the item type of the
// job's result.
const ClubListForm<ChallengePoolsBundled> kPoolsBundledForm = {
    "JobRequestPoolsBundled",
    "JobRequestPoolsBundled::reportOutcome",
    &ChallengePoolsBundledPrivate::extractDataInternal,
    "Request challenge pools failed. Invalid JSON in response's body: ",
    "Unexpected JSON format. Ignoring Challenge pools bundled: ",
};

}  // namespace

JobRequestPools::JobRequestPools(AsyncResultInternal<Vector<ChallengePool>>& result, const FacadeInterface& facade,
                                 const SpaceId& spaceId)
    : JobClubListCall<ChallengePool>(result, facade, kPoolsForm, spaceId)
{
}

void JobRequestPools::startRequest()
{
    // The space goes into the resource URL itself. As nothing is appended, an empty URL is passed
    // on as it is.
    sendClubGet(getResourceUrl(ResourceId::SpacesChallengePools, spaceId()));
}

JobRequestPoolsBundled::JobRequestPoolsBundled(AsyncResultInternal<Vector<ChallengePoolsBundled>>& result,
                                               const FacadeInterface& facade, const SpaceId& spaceId)
    : JobClubListCall<ChallengePoolsBundled>(result, facade, kPoolsBundledForm, spaceId)
{
}

void JobRequestPoolsBundled::startRequest()
{
    // Bundles have their own resource; the player's and the community's pools aren't asked for
    // separately.
    sendClubGet(getResourceUrl(ResourceId::SpacesChallengePoolsBundled, spaceId()));
}

}  // namespace corservices

// The club's views by kind.
#include "corservices/services/club/ClubChangedViews.h"

#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/SessionManagerClub.h"

namespace corservices {

namespace {

// Every status filter a list may be cached under.
void dropChallengeLists(ClubCacheSet& caches, const SpaceId& spaceId)
{
    // Entries are keyed by space and status together, so there is no single key that clears a
    // space: one clearEntry goes out per status. A status added to the enum needs a place here
    // too, or its list stays cached after a change. Unspecified is a key of its own, not a
    // wildcard for the others.
    for (ChallengeStatus::Enum status : {ChallengeStatus::Activated, ChallengeStatus::Banked,
                                         ChallengeStatus::Completed, ChallengeStatus::Unspecified})
        caches.challenges().clearEntry({spaceId, status});
    // The same challenges are cached a second time under the profile form's own enum and cache, so
    // clearing the first cache does not touch these entries.
    for (ChallengeStatusProfile::Enum status : {ChallengeStatusProfile::Activated, ChallengeStatusProfile::Banked,
                                                ChallengeStatusProfile::Completed, ChallengeStatusProfile::Unspecified})
        caches.challengeInfoProfile().clearEntry({spaceId, status});
    // The community enum also has Ended, which makes five keys here: with the four and four above,
    // one call clears up to 13 entries.
    for (ChallengeStatusCommunity::Enum status :
         {ChallengeStatusCommunity::Activated, ChallengeStatusCommunity::Ended, ChallengeStatusCommunity::Banked,
          ChallengeStatusCommunity::Completed, ChallengeStatusCommunity::Unspecified})
        caches.challengeInfoCommunity().clearEntry({spaceId, status});
}

}  // namespace

void dropClubView(ClubCacheSet& caches, SessionManagerClub& session, const SpaceId& spaceId, ChangedView::Enum view)
{
    // The switch has no default: a view without a case falls out of it and nothing is dropped.
    switch (view) {
    case ChangedView::Rewards:
        caches.rewards().clearEntry(spaceId);
        return;
    case ChangedView::Panel:
        caches.dynamicPanelUrl().clearEntry(spaceId);
        return;
    case ChangedView::Badges:
        caches.badges().clearEntry(spaceId);
        return;
    case ChangedView::ProgressionLists:
        caches.conditions().clearEntry(spaceId);
        caches.unitActions().clearEntry(spaceId);
        caches.xps().clearEntry(spaceId);
        return;
    case ChangedView::SessionProgressions:
        // These progressions sit in the session manager's cache, not in the client's cache set,
        // which is why both owners are passed in.
        session.getProgressionsCache().clearEntry(spaceId);
        return;
    case ChangedView::Challenges:
        dropChallengeLists(caches, spaceId);
        return;
    case ChangedView::Friends:
    case ChangedView::LegalOptIns:
    case ChangedView::Populations:
        return;
    }
}

}  // namespace corservices

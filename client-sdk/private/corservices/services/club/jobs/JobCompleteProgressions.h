// Tells the club service that the player completed progression items of a space (unit actions, XP actions or
// conditions alike) and returns the ids it reports completed. Its list of views: the space's condition, unit-action
// and XP lists, the session's progressions of the space they are cut from, the progression panel, the badges and
// the rewards (both require actions). When the cached lists held every completed item, they then show those items
// completed, through updated copies that replace them (a list a host already holds never changes under it), and
// so does the session's copy when it held them all; every other view on the list is dropped, and so is every view
// whenever the service took the completion or may have without the job reading its answer.
#pragma once

#include "corservices/services/SharedResultWatch.h"
#include "corservices/services/club/jobs/JobClubCall.h"

#include <corservices/core/containers/Set.h>

namespace corservices {

class ClubCacheSet;

class JobCompleteProgressions : public JobClubCall<Vector<String>> {
public:
    JobCompleteProgressions(AsyncResultInternal<Vector<String>>& result, const FacadeInterface& facade,
                            ClubCacheSet& caches, const Vector<String>& ids, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    void logIdsNotCompleted() const;
    void modifyCacheResult();
    ChangedViews getChangedViews() const override;
    void dropChangedView(ChangedView::Enum view) override;
    void failCompletion(const String& text);

    SpaceId m_spaceId;
    String m_body;
    Set<String> m_ids;
    ClubCacheSet& m_caches;
    SharedResultWatch m_watch;
};

}  // namespace corservices

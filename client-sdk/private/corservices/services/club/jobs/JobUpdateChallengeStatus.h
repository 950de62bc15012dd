// Activates, banks or deletes one of the player's challenges. The space's cached challenge lists and progression
// panel are dropped once the service took the change or may have.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/types/GuidBasedIds.h>

#include <cstdint>

namespace corservices {

class ClubCacheSet;

class JobUpdateChallengeStatus : public JobCorservicesCall<void*> {
public:
    enum Status : std::int32_t {
        StatusActivate = 0,
        StatusBank = 1,
        StatusDelete = 2,
        StatusEnd = 3,
    };

    JobUpdateChallengeStatus(AsyncResultInternal<void*>& result, const FacadeInterface& facade, ClubCacheSet& caches,
                             const ChallengeId& challengeId, const SpaceId& spaceId, Status status);

private:
    void startRequest() override;
    void reportOutcome();
    ChangedViews getChangedViews() const override;
    void dropChangedView(ChangedView::Enum view) override;
    void failStatusUpdate(Errors::ErrorCode code, const String& text);

    ChallengeId m_challengeId;
    SpaceId m_spaceId;
    Status m_status;
    ClubCacheSet& m_caches;
};

}  // namespace corservices

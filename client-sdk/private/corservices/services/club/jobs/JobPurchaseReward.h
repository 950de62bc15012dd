// Buys a quantity of one reward of a space; the result is the player's unit balance after the purchase. The
// space's cached rewards, progression panel and badges (a reward may be what a badge requires) are dropped once the
// service took it or may have.
#pragma once

#include "corservices/services/club/jobs/JobClubCall.h"

#include <cstdint>

namespace corservices {

class ClubCacheSet;

class JobPurchaseReward : public JobClubCall<std::uint32_t> {
public:
    JobPurchaseReward(AsyncResultInternal<std::uint32_t>& result, const FacadeInterface& facade, ClubCacheSet& caches,
                      const String& rewardId, std::uint32_t quantity, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    ChangedViews getChangedViews() const override;
    void dropChangedView(ChangedView::Enum view) override;

    ClubCacheSet& m_caches;
    String m_rewardId;
    std::uint32_t m_quantity;
    SpaceId m_spaceId;
};

}  // namespace corservices

// The one request that reads every progression item of a space (conditions, unit actions, XP actions) and sorts
// them into the three lists that the club's list requests share.
#pragma once

#include "corservices/services/club/jobs/JobClubCall.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

class JobRequestProgressionsHelper : public JobClubCall<ClubProgressions> {
public:
    JobRequestProgressionsHelper(AsyncResultInternal<ClubProgressions>& result, const FacadeInterface& facade,
                                 const SpaceId& spaceId);

private:
    void startRequest() override;
    void getItemsJson();
    void parseProgressions();

    SpaceId m_spaceId;
    String m_imageBaseUrl;
    Vector<Json> m_items;
};

}  // namespace corservices

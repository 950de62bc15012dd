// The news of a space, profile news or space news, for the player's market: the market given by the host, else
// the country of the player's account when the users service may be asked, else none.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/localization/CountryName.h>
#include <corservices/services/news/NewsInfo.h>
#include <corservices/services/user/UserLocalization.h>

#include <cstdint>

namespace corservices {

class JobRequestNews : public JobCorservicesCall<Vector<NewsInfo>> {
public:
    // `kind`: 0 profile news, 1 space news.
    JobRequestNews(AsyncResultInternal<Vector<NewsInfo>>& result, const FacadeInterface& facade, const SpaceId& spaceId,
                   std::int32_t kind, CountryName::Enum country);

private:
    void dectectMarket();
    void sendRequest();
    void reportOutcome();

    AsyncResultInternal<UserLocalization> m_localization;
    SpaceId m_spaceId;
    std::int32_t m_kind;
    CountryName::Enum m_country;
};

}  // namespace corservices

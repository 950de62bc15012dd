// One request of a profile lookup: at most 50 ids of one kind, a GET on the profiles resource, and the answer's
// profiles keyed as the kind says (profile id, id on the platform, user id or name on the platform).
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/profile/ProfilesRequestType.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/profile/PlatformType.h>
#include <corservices/services/profile/ProfileInfo.h>

namespace corservices {

class JobRequestProfilesBatch : public JobCorservicesCall<Map<String, ProfileInfo>> {
public:
    JobRequestProfilesBatch(AsyncResultInternal<Map<String, ProfileInfo>>& result, const FacadeInterface& facade,
                            ProfilesRequestType::Enum type, const Vector<String>& ids, PlatformType::Enum platform);

    // The resource URL followed by the kind's query; each id percent-encoded. Empty when `resourceUrl` is.
    static String buildUrl(const String& resourceUrl, ProfilesRequestType::Enum type, const Vector<String>& ids,
                           PlatformType::Enum platform);

private:
    void requestId();
    void reportOutcome();

    ProfilesRequestType::Enum m_type;
    Vector<String> m_ids;
    PlatformType::Enum m_platform;
};

}  // namespace corservices

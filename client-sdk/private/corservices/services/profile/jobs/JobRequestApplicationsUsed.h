// The applications given profiles have used (some applications, or all of them), answered from the client's cache
// when the same request was answered before; an answer is cached only when the cache was not emptied since the
// request went out.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/profile/ApplicationsUsedCache.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/application/ApplicationUsedInfo.h>

namespace corservices {

class JobRequestApplicationsUsed : public JobCorservicesCall<Vector<ApplicationUsedInfo>> {
public:
    JobRequestApplicationsUsed(AsyncResultInternal<Vector<ApplicationUsedInfo>>& result, const FacadeInterface& facade,
                               const SmartPtr<ApplicationsUsedCache>& cache, const Vector<ApplicationId>& applicationIds,
                               const Vector<ProfileId>& profileIds, bool searchAllApplications);

private:
    void startRequest() override;
    void reportOutcome();
    // The request's URL; empty, after an Error line, when a list holds no valid id.
    String buildUrl();

    SmartPtr<ApplicationsUsedCache> m_cache;
    Vector<ApplicationId> m_applicationIds;
    Vector<ProfileId> m_profileIds;
    bool m_searchAllApplications;
    String m_url;
    // The cache's generation when the request went out.
    ViewGeneration::Value m_sentUnder;
};

}  // namespace corservices

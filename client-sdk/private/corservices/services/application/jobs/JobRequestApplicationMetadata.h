// The information of one application, from the "applicationsMetadata" resource, for the user's country.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/application/ApplicationInfo.h>

namespace corservices {

class JobRequestApplicationMetadata : public JobCorservicesCall<ApplicationInfo> {
public:
    JobRequestApplicationMetadata(AsyncResultInternal<ApplicationInfo>& result, FacadeInternal& facade,
                                  const ApplicationId& applicationId);

private:
    void startRequest() override;
    void reportOutcome();
    void failWith(const String& text);

    ApplicationId m_appId;
};

}  // namespace corservices

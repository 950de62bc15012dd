// The deletion of a profile entity (a DELETE).
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

class JobDeleteProfileEntity : public JobCorservicesCall<void*> {
public:
    JobDeleteProfileEntity(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                           const EntityId& entityId);

private:
    void startRequest() override;
    void reportOutcome();

    String m_url;
};

}  // namespace corservices

// Extended storage taken from a profile entity: the entity updated without one (nothing is sent to the storage
// provider); the result is the entity as the service has it afterwards.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

class JobExtendedStorageDelete : public JobCorservicesCall<EntityProfile> {
public:
    JobExtendedStorageDelete(AsyncResultInternal<EntityProfile>& result, const FacadeInterface& facade,
                             const EntityProfile& entity);

private:
    void startRequest() override;
    void reportOutcome();

    EntityProfile m_entityProfile;
    AsyncResultInternal<EntityProfile> m_updateResult;
};

}  // namespace corservices

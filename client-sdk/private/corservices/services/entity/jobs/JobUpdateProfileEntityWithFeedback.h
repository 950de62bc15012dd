// The replacement of a whole profile entity (a PUT); the result is the entity as the service has it afterwards.
// Without extended storage asked for, the entity's extended storage is removed.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

class JobUpdateProfileEntityWithFeedback : public JobCorservicesCall<EntityProfile> {
public:
    JobUpdateProfileEntityWithFeedback(AsyncResultInternal<EntityProfile>& result, const FacadeInterface& facade,
                                       const EntityProfile& entity, ExtendedStorageProvider::Enum provider,
                                       const String& fileExtension);
    ~JobUpdateProfileEntityWithFeedback() override;

private:
    // Null when the entity cannot be sent: a blank type or data that is not a JSON object.
    HttpRequest* buildUpdateRequest(const EntityProfile& entity, ExtendedStorageProvider::Enum provider,
                                    const String& fileExtension) const;
    void startRequest() override;
    void reportOutcome();

    HttpRequest* m_request;
};

}  // namespace corservices

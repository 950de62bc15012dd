// Profile entities by id, in requests of at most 50 ids one after the other; the entities come in the order of
// the batches, those the service answers unreadably left out with a warning.
#pragma once

#include "corservices/services/entity/jobs/JobEntityRead.h"

#include <cstddef>

namespace corservices {

class JobRequestEntitiesProfile : public JobEntityRead<Vector<EntityProfile>> {
public:
    static constexpr std::size_t kIdsPerRequest = 50;

    JobRequestEntitiesProfile(AsyncResultInternal<Vector<EntityProfile>>& result, const FacadeInterface& facade,
                              const Vector<EntityId>& entityIds);

private:
    void startRequest() override;
    void reportOutcome();

    Vector<EntityId> m_entityIds;
    std::size_t m_cursor;
    Vector<EntityProfile> m_entities;
};

}  // namespace corservices

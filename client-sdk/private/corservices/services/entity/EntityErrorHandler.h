// The entity service's REST error handler: the service's answers that have codes of the entity range (1536 on).
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class EntityErrorHandler : public RestErrorHandler {
public:
    EntityErrorHandler();
    EntityErrorHandler(const EntityErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    // A mapped answer's message is "EntityErrorHandler received server error: " and the service's message (for
    // 413 the size limit's own text).
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices

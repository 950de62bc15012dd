// The handler used when the application resumes from a focus change. Its one step of its own is the empty one, so
// it empties the same caches as the default handler.
#pragma once

#include "corservices/services/cacheManager/CacheManager.h"

namespace corservices {

class CacheManagerOnFocus : public CacheManager {
public:
    void emptyInvalidate(FacadeInternal& facade) override;
};

}  // namespace corservices

// The profile client of a facade, as far as the session's work reaches it: the player's populations (the text
// every request carries) and the population requests of the dynamic updates. The population service is not part
// of this build: the client holds no populations and its population requests fail at once with the Population
// code 1792.
#pragma once

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/PopulationInfo.h>

#include <atomic>

namespace corservices {

class FacadeInternal;

class ProfileClient : public RootObject {
public:
    using Populations = Map<SpaceId, Vector<PopulationInfo>>;

    explicit ProfileClient(FacadeInternal& facade);

    // The player's populations by space, or none.
    const Populations* getPopulations() const { return nullptr; }
    // The populations cache is to be emptied by the next population request.
    void clearPopulationsCache() { m_clearPopulationsCache.store(true); }
    bool getClearPopulationsCacheFlag() const { return m_clearPopulationsCache.load(); }

    AsyncResult<Vector<PopulationInfo>> requestPopulations(const Vector<SpaceId>& spaceIds);
    AsyncResult<Vector<PopulationInfo>> updatePopulationData(const DynamicPopulationCustomParams& params);

private:
    static AsyncResult<Vector<PopulationInfo>> unavailable(const char* description);

    std::atomic<bool> m_clearPopulationsCache;
};

}  // namespace corservices

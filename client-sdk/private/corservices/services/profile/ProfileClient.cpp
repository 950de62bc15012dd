// The population requests of a facade, without a population service in this build.
#include "corservices/services/profile/ProfileClient.h"

#include "corservices/core/tasks/AsyncResultInternal.h"

namespace corservices {

namespace {

constexpr Errors::ErrorCode kPopulationError = 1792;

}  // namespace

ProfileClient::ProfileClient(FacadeInternal&) : m_clearPopulationsCache(false) {}

AsyncResult<Vector<PopulationInfo>> ProfileClient::requestPopulations(const Vector<SpaceId>&)
{
    m_clearPopulationsCache.store(false);
    return unavailable("ProfileClient::requestPopulations");
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::updatePopulationData(const DynamicPopulationCustomParams&)
{
    m_clearPopulationsCache.store(false);
    return unavailable("ProfileClient::updatePopulationData");
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::unavailable(const char* description)
{
    AsyncResultInternal<Vector<PopulationInfo>> result(description);
    result.setToComplete(
        ErrorDetails(kPopulationError, "The population service is not available in this build", CORSERVICES_HERE));
    return result;
}

}  // namespace corservices

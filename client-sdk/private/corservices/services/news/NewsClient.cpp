// The news client's requests.
#include <corservices/services/news/NewsClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/ResourceCacheDuration.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/news/NewsCaches.h"
#include "corservices/services/news/NewsProxy.h"
#include "corservices/services/news/jobs/JobRequestNews.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kNewsInvalidSpace = 3329;

}  // namespace

NewsClient::NewsClient(FacadeInternal& facade) : m_facade(facade), m_caches(newObject<NewsCaches>(CORSERVICES_HERE))
{
    NewsProxy::registerCaches(m_facade, *m_caches);
}

NewsClient::~NewsClient()
{
    NewsProxy::unregisterCaches(m_facade);
    deleteObject(m_caches, CORSERVICES_HERE);
}

AsyncResult<Vector<NewsInfo>> NewsClient::requestProfileNews(const SpaceId& spaceId, CountryName::Enum country)
{
    return requestNews(spaceId, true, country);
}

AsyncResult<Vector<NewsInfo>> NewsClient::requestSpaceNews(const SpaceId& spaceId, CountryName::Enum country)
{
    return requestNews(spaceId, false, country);
}

AsyncResult<Vector<NewsInfo>> NewsClient::requestNews(const SpaceId& spaceId, bool profileNews, CountryName::Enum country)
{
    AsyncResultInternal<Vector<NewsInfo>> refused("corservices::NewsClient::requestNews");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), refused, CORSERVICES_HERE))
        return refused;
    ConfigurationClient& configuration = m_facade.getConfigurationClient();
    const SpaceId finalSpace = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    if (!validateFeatureSwitch(configuration, refused, FeatureSwitchId::News, LogCategory::News) ||
        !validateSpaceId(refused, finalSpace, LogCategory::News, kNewsInvalidSpace))
        return refused;
    NewsCaches::Cache& cache = profileNews ? m_caches->profileNews() : m_caches->spaceNews();
    const char* cacheName = profileNews ? "NewsProfileCache" : "NewsSpaceCache";
    AsyncResultInternal<Vector<NewsInfo>> shared = cache.getResult(
        NewsCacheKey{finalSpace, country}, getResourceCacheDuration(m_facade, profileNews ? "news" : "spaces/news"),
        cacheName);
    if (!shared.isAvailable()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::News,
                        "corservices::NewsClient::requestNews Using " << cacheName << " cached data.");
        return shared;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::News,
                    "corservices::NewsClient::requestNews " << cacheName << " has no data.  Requesting "
                                                            << (profileNews ? "Profile" : "Space") << " News.");
    const FacadeInterface view(m_facade);
    shared.startTask(SmartPtr<Job>(
        newObject<JobRequestNews>(CORSERVICES_HERE, shared, view, finalSpace, profileNews ? 0 : 1, country)));
    return shared;
}

}  // namespace corservices

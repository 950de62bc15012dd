// The primary store client's calls: their checks on the caller's thread, then the product update job.
#include <corservices/services/primaryStore/PrimaryStoreClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/primaryStore/PrimaryStoreErrors.h"
#include "corservices/services/primaryStore/jobs/JobUpdatePrimaryStoreProducts.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/services/configuration/ConfigurationClient.h>

#include <limits>

namespace corservices {

namespace {

constexpr const char* kUpdateProductsDescription = "corservices::PrimaryStoreClient::updatePrimaryStoreProducts";
constexpr const char* kNoMemoryForProductUpdate = "No memory for the primary store update";

}  // namespace

PrimaryStoreClient::PrimaryStoreClient(FacadeInternal& facade)
    : m_facade(facade), m_inventoryJobs(newObject<JobManager>(CORSERVICES_HERE, 1, "JobManagerInventory"))
{
}

PrimaryStoreClient::~PrimaryStoreClient()
{
    deleteObject(m_inventoryJobs, CORSERVICES_HERE);
}

AsyncResult<void*> PrimaryStoreClient::initializePrimaryStoreProducts(const Vector<PrimaryStoreInventoryItem>& products)
{
    AsyncResultInternal<void*> result("corservices::PrimaryStoreClient::initializePrimaryStoreProducts");
    ConfigurationClient& configuration = m_facade.getConfigurationClient();
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(configuration, result, FeatureSwitchId::PrimaryStore, LogCategory::PrimaryStore))
        return result;
    const SpaceId space = ConfigurationHelper::getFinalSpaceId(configuration, SpaceId());
    m_inventoryJobs->launchNew<JobUpdatePrimaryStoreProducts>(result, kNoMemoryForProductUpdate, m_facade, products,
                                                              space);
    return result;
}

AsyncResult<void*> PrimaryStoreClient::updatePrimaryStoreProducts(const Vector<PrimaryStoreInventoryItem>& products,
                                                                  const SpaceId& spaceId)
{
    AsyncResultInternal<void*> result(kUpdateProductsDescription);
    ConfigurationClient& configuration = m_facade.getConfigurationClient();
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    const SpaceId space = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    if (!validateFeatureSwitch(configuration, result, FeatureSwitchId::PrimaryStore, LogCategory::PrimaryStore) ||
        !validateSpaceId(result, space, LogCategory::PrimaryStore, PrimaryStoreErrors::kPrimaryStore))
        return result;
    m_inventoryJobs->launchNew<JobUpdatePrimaryStoreProducts>(result, kNoMemoryForProductUpdate, m_facade, products,
                                                              space);
    return result;
}

AsyncResult<void*> PrimaryStoreClient::updatePrimaryStoreProducts(const Map<String, std::int64_t>& consumables,
                                                                  const Vector<String>& durables,
                                                                  const SpaceId& spaceId)
{
    Vector<PrimaryStoreInventoryItem> products;
    for (const auto& [productId, balance] : consumables) {
        // Balances are kept in 64 bits; one that the product's 32-bit balance cannot hold is refused, not cut.
        if (balance < std::numeric_limits<std::int32_t>::min() || balance > std::numeric_limits<std::int32_t>::max()) {
            AsyncResultInternal<void*> refused(kUpdateProductsDescription);
            const String text = String::formatText("The balance %lld of product '%s' does not fit 32 bits",
                                                   static_cast<long long>(balance), productId.getUtf8());
            CORSERVICES_LOG(LogLevel::Error, LogCategory::PrimaryStore, text);
            refused.setToComplete(ErrorDetails(PrimaryStoreErrors::kPrimaryStore, text, CORSERVICES_HERE));
            return refused;
        }
        products.push_back(PrimaryStoreInventoryItem(productId, PrimaryStoreInventoryItem::ReadyToUse,
                                                     static_cast<std::int32_t>(balance)));
    }
    for (const String& productId : durables)
        products.push_back(PrimaryStoreInventoryItem(productId, PrimaryStoreInventoryItem::ReadyToUse));
    return updatePrimaryStoreProducts(products, spaceId);
}

}  // namespace corservices

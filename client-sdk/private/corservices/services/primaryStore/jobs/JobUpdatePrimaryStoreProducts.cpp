// The host's product update.
#include "corservices/services/primaryStore/jobs/JobUpdatePrimaryStoreProducts.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/primaryStore/PrimaryStoreErrors.h"

namespace corservices {

namespace {

constexpr std::uint64_t kUpdateWaitMilliseconds = 10;

}  // namespace

JobUpdatePrimaryStoreProducts::JobUpdatePrimaryStoreProducts(AsyncResultInternal<void*>& result,
                                                             FacadeInternal& facade,
                                                             const Vector<PrimaryStoreInventoryItem>& products,
                                                             const SpaceId& spaceId)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobUpdatePrimaryStoreProducts::updateProducts,
                                          "JobUpdatePrimaryStoreProducts::updateProducts"),
                                kInitialWaitMilliseconds),
      m_products(products),
      m_spaceId(spaceId),
      m_syncResult("corservices::JobUpdatePrimaryStoreProducts::JobUpdatePrimaryStoreProducts")
{
}

void JobUpdatePrimaryStoreProducts::updateProducts()
{
    SessionManagerStore::ProductValues consumables;
    SessionManagerStore::ProductValues durables;
    for (const PrimaryStoreInventoryItem& product : m_products) {
        if (product.m_type != PrimaryStoreInventoryItem::Consumable) {
            durables[product.m_productId] = product.m_state == PrimaryStoreInventoryItem::LicenceRequired ? 0 : 1;
            continue;
        }
        if (product.m_balance.isSpecified()) {
            consumables[product.m_productId] = product.m_balance.value();
            continue;
        }
        CORSERVICES_LOG(LogLevel::Error, LogCategory::PrimaryStore,
                        "Consumable with id '" << product.m_productId << "' has no balance set.");
    }
    SessionManagerStore& store = getSessionManager().getStore();
    if (!store.hasProductChanges(consumables, durables, m_spaceId)) {
        reportError(ErrorDetails(PrimaryStoreErrors::kPrimaryStore, "Requested update with same products.",
                                 CORSERVICES_HERE));
        return;
    }
    store.setPrimaryStoreUpdateState(0);
    store.storePrimaryStoreProducts(m_products, m_spaceId);
    m_syncResult = store.primaryStoreSyncAndSendEvent(m_spaceId, m_products);
    setStep(&JobUpdatePrimaryStoreProducts::waitForResult, "JobUpdatePrimaryStoreProducts::waitForResult");
    setToWaiting(kUpdateWaitMilliseconds);
}

void JobUpdatePrimaryStoreProducts::waitForResult()
{
    if (m_syncResult.isProcessing()) {
        waitAsync(m_syncResult, &JobUpdatePrimaryStoreProducts::waitForResult,
                  "JobUpdatePrimaryStoreProducts::waitForResult");
        return;
    }
    if (m_syncResult.hasSucceeded()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    StringStream text;
    text << "JobUpdatePrimaryStoreProducts has failed" << m_syncResult.getError();
    log(LogLevel::Error, LogCategory::PrimaryStore, text.getContent());
    reportError(ErrorDetails(PrimaryStoreErrors::kPrimaryStore, text.getContent(), CORSERVICES_HERE));
}

}  // namespace corservices

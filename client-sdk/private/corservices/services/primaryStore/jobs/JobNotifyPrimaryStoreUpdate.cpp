// The consume request of a space's first-party purchases.
#include "corservices/services/primaryStore/jobs/JobNotifyPrimaryStoreUpdate.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/primaryStore/PrimaryStoreErrors.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

namespace corservices {

namespace {

constexpr std::uint64_t kNotifyWaitMilliseconds = 10;

}  // namespace

JobNotifyPrimaryStoreUpdate::JobNotifyPrimaryStoreUpdate(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                                         const SpaceId& spaceId)
    : JobCorservicesCall<void*>(
          result, facade,
          Job::Step(&JobNotifyPrimaryStoreUpdate::getMapping, "JobNotifyPrimaryStoreUpdate::getMapping"),
          kInitialWaitMilliseconds),
      m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
}

void JobNotifyPrimaryStoreUpdate::onError(const String&, const ErrorDetails&)
{
    getSessionManager().getStore().setPrimaryStoreUpdateDone();
}

void JobNotifyPrimaryStoreUpdate::onRestError(const String&, RestServerFault&)
{
    getSessionManager().getStore().setPrimaryStoreUpdateDone();
}

void JobNotifyPrimaryStoreUpdate::failWith(Errors::ErrorCode code, const String& text)
{
    getSessionManager().getStore().setPrimaryStoreUpdateDone();
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobNotifyPrimaryStoreUpdate::getMapping()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::SecondaryStore, "getMapping()");
    SessionManagerStore& store = getSessionManager().getStore();
    // Products whose event is still to be sent wait: the service would not know them yet.
    if (!store.hasProductsReadyToSync(m_spaceId)) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    m_mappingResult = store.requestPrimaryStoreMapping(m_spaceId);
    waitAsync(m_mappingResult, &JobNotifyPrimaryStoreUpdate::processMapping,
              "JobNotifyPrimaryStoreUpdate::processMapping");
}

void JobNotifyPrimaryStoreUpdate::processMapping()
{
    if (!m_mappingResult.hasSucceeded()) {
        failWith(PrimaryStoreErrors::kSecondaryStore, "Fail to get secondary-primary store mapping");
        return;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::SecondaryStore, "processMapping()");
    SessionManagerStore& store = getSessionManager().getStore();
    m_productsSeen = store.productsWritten();
    if (store.hasMappedProducts(m_mappingResult.getResult(), m_spaceId)) {
        setStep(&JobNotifyPrimaryStoreUpdate::sendRequest, "JobNotifyPrimaryStoreUpdate::sendRequest");
        setToWaiting(kNotifyWaitMilliseconds);
        return;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::SecondaryStore, "No match found in the PrimarySecondaryStore mapping.");
    store.acknowledgeProducts(m_spaceId, m_productsSeen);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobNotifyPrimaryStoreUpdate::sendRequest()
{
    const String url = getResourceUrl(ResourceId::ProfilesMeInventoryPrimaryStore);
    if (url.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                        "Couldn't retrieve ProfilePrimaryStoreConsume resource url.");
        failWith(PrimaryStoreErrors::kSecondaryStore, "Failed to build the URL for consuming primary store items");
        return;
    }
    JsonWriter body(JsonWriterType::Object);
    body["spaceId"] = static_cast<const String&>(m_spaceId);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::SecondaryStore, "Sending request to sync Primary and Secondary stores.");
    // Products reported from here on may reach the service after it consumed: they wait for the next round.
    m_productsSeen = getSessionManager().getStore().productsWritten();
    const HttpPost request(url, getRestHeaders(), body.renderContent(JsonWriter::Unformatted));
    getAsyncResultRest() = JobCorservicesCall::sendRequest(request, LogCategory::SecondaryStore,
                                                           "JobNotifyPrimaryStoreUpdate", 2);
    waitAsyncRest(&JobNotifyPrimaryStoreUpdate::parseResponse, "JobNotifyPrimaryStoreUpdate::parseResponse", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::SecondaryStore));
}

void JobNotifyPrimaryStoreUpdate::parseResponse()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json reply(body);
    if (!reply.isValid()) {
        failWith(LibraryErrors::kBadReply,
                 "Request JobNotifyPrimaryStoreUpdate failed. Unexpected or missing JSON in response's body: " +
                     quoteMasked(body));
        return;
    }
    for (const Json& member : reply.getItems()) {
        const String key = member.getKey();
        if ((key == "results" || key == "errors") && member.isTypeArray() && member.getItemsCount() > 0) {
            getFacade().getSecondaryStoreClient().getNotificationSource().pushNotification(
                SecondaryStoreNotification(SecondaryStoreNotificationType::PrimaryStoreUpdate, body));
            break;
        }
    }
    getSessionManager().getStore().acknowledgeProducts(m_spaceId, m_productsSeen);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices

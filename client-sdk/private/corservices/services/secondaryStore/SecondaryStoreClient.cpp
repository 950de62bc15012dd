// The secondary store client's calls: their checks on the caller's thread, then one job each on the manager of
// its kind.
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/jobs/JobApplyOffer.h"
#include "corservices/services/secondaryStore/jobs/JobDeleteExpiredDetails.h"
#include "corservices/services/secondaryStore/jobs/JobDeleteInventory.h"
#include "corservices/services/secondaryStore/jobs/JobGetItemsAll.h"
#include "corservices/services/secondaryStore/jobs/JobRequestInventory.h"
#include "corservices/services/secondaryStore/jobs/JobRequestItems.h"
#include "corservices/services/secondaryStore/jobs/JobRequestOffersSpace.h"
#include "corservices/services/secondaryStore/jobs/JobSearchItemsEx.h"
#include "corservices/services/secondaryStore/jobs/JobSearchOffersSpaceEx.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

// Runs the store calls of a game: the checks happen on the caller's thread, and what passes them
// becomes a job on one of two managers. Catalogue items and offers go to the space manager;
// inventory reads, applyOffer and the deletions go to the inventory manager. The templates below
// hold the shared path: build a result, resolve default ids, validate, launch the job, return the
// result. A failed check returns that result without launching anything. Three calls leave this
// path: decompressItems completes at once, requestPrimaryStoreMapping hands over to another
// client, and createNotificationListener only gives out a listener.
template class NotificationSource<SecondaryStoreNotification>;

namespace {

// Goes to the constructor of the manager that serves items, offers and their searches, which are
// all reads of a space.
constexpr std::uint16_t kParallelSpaceJobs = 2;
// Goes to the constructor of the manager that inventory reads share with applyOffer,
// deleteInventory and deleteExpiredDetails. Before raising it, consider that reads and changes of
// the same inventory would then be queued under a higher count.
constexpr std::uint16_t kParallelInventoryJobs = 1;
// The bound is inclusive: 50 ids pass and 51 fail. The error text is formatted from this constant,
// so the two can't drift apart.
constexpr std::uint64_t kLongestStoreIdList = 50;
constexpr const char* kNoMemoryForStoreJob = "No memory for the store request";
// The common code of an operation that this library does not build in.
constexpr Errors::ErrorCode kStoreDecompressionNotBuiltIn = 6;

// The session and the store's switch, then the space: the default one is the game's.
template <class Result>
bool validateStoreSpace(FacadeInternal& facade, Result& result, const SpaceId& spaceId, SpaceId& finalSpace)
{
    ConfigurationClient& configuration = facade.getConfigurationClient();
    // This comes first because the rest is pointless without a usable session. On false the
    // callers return `result` as it stands, so no job may be launched after it.
    if (!validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return false;
    // The default is filled in before validation, so an empty space id from the caller is judged
    // by the game's space that replaces it. Jobs must be given `finalSpace`, not `spaceId`.
    finalSpace = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    // The && stops at the first failing check, so a switched-off store is reported as such even
    // when the space id is bad too, and the result isn't given a second outcome.
    return validateFeatureSwitch(configuration, result, FeatureSwitchId::SecondaryStore, LogCategory::SecondaryStore) &&
           validateSpaceId(result, finalSpace, LogCategory::SecondaryStore, SecondaryStoreErrorHandler::kInvalidArgument);
}

// As above, with a profile: the default one is the session's player.
template <class Result>
bool validateStoreProfileAndSpace(FacadeInternal& facade, Result& result, const ProfileId& profileId,
                                  const SpaceId& spaceId, ProfileId& finalProfile, SpaceId& finalSpace)
{
    ConfigurationClient& configuration = facade.getConfigurationClient();
    // Must stay ahead of the profile lookup below, which reads the session info that this check
    // vouches for.
    if (!validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return false;
    // Only an empty profile id is replaced by the session's. One that has text but is malformed is
    // kept, so that validateProfileId can refuse it instead of the call silently acting on the
    // session's player.
    finalProfile = String(profileId).isEmpty() ? facade.getAuthenticationClient().getSessionInfo().getProfileId()
                                               : profileId;
    finalSpace = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    // Both final ids are checked here, the profile before the space, so when both are bad the
    // profile is the one reported.
    return validateFeatureSwitch(configuration, result, FeatureSwitchId::SecondaryStore, LogCategory::SecondaryStore) &&
           validateProfileId(result, finalProfile, LogCategory::SecondaryStore,
                             SecondaryStoreErrorHandler::kInvalidArgument) &&
           validateSpaceId(result, finalSpace, LogCategory::SecondaryStore, SecondaryStoreErrorHandler::kInvalidArgument);
}

// More than 50 ids fail; none completes the call at once with nothing (true: nothing more to do).
template <class Id, class Result>
bool isIdListHandled(Result& result, const Vector<Id>& ids)
{
    // The cast in the message makes the argument match %llu whatever type std::uint64_t is on the
    // platform. With the present limit the text ends in "Maximum at a time: 50".
    if (ids.size() > kLongestStoreIdList) {
        result.setToComplete(ErrorDetails(SecondaryStoreErrorHandler::kTooManyIds,
                                          String::formatText("Too many ids requested. Maximum at a time: %llu",
                                                             static_cast<unsigned long long>(kLongestStoreIdList)),
                                          CORSERVICES_HERE));
        return true;
    }
    // From 1 to 50 ids the result is left untouched and false tells the caller to go on and launch
    // its job, which will complete it.
    if (!ids.empty())
        return false;
    // An empty list counts as success, not as an error, but is logged because it often points to a
    // mistake in the calling game code. No request is sent for it.
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                    "Input list of item ids is empty (returning success)");
    result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
    return true;
}

// Items or offers of a space by their ids: the checks, then the job J on the space manager.
template <class J, class T, class Id>
AsyncResult<T> requestStoreRecordsByIds(FacadeInternal& facade, JobManager& jobs, const char* description,
                                        const Vector<Id>& ids, const SpaceId& spaceId)
{
    // The description names the public method, not this helper, so that results made here can be
    // told apart by the call they came from.
    AsyncResultInternal<T> result(description);
    SpaceId finalSpace;
    // The order matters: isIdListHandled may complete the result, so it runs only when
    // validateStoreSpace has passed. An empty list therefore still fails without a session or with
    // the store switched off, and succeeds only after those checks.
    if (!validateStoreSpace(facade, result, spaceId, finalSpace) || isIdListHandled(result, ids))
        return result;
    // What follows the message is passed on for the job J, so J has to accept the facade, the ids
    // and the space in this order.
    jobs.launchNew<J>(result, kNoMemoryForStoreJob, facade, ids, finalSpace);
    return result;
}

// Searches of a space: the checks, then the job J on the space manager.
template <class J, class T, class Filter>
AsyncResult<T> searchStoreRecords(FacadeInternal& facade, JobManager& jobs, const char* description,
                                  const Filter& filter, const ResultRange& range, const SpaceId& spaceId)
{
    AsyncResultInternal<T> result(description);
    SpaceId finalSpace;
    // There is no list to bound here, so the shared space checks are enough. The filter and the
    // range are passed to the job without being examined.
    if (!validateStoreSpace(facade, result, spaceId, finalSpace))
        return result;
    jobs.launchNew<J>(result, kNoMemoryForStoreJob, facade, filter, range, finalSpace);
    return result;
}

// Inventory reads: the checks, then a JobRequestInventory made from the final ids and `arguments` on the
// inventory manager.
template <class... Arguments>
AsyncResult<Vector<InventoryElement>> readInventory(FacadeInternal& facade, JobManager& jobs, const char* description,
                                                    const ProfileId& profileId, const SpaceId& spaceId,
                                                    const Arguments&... arguments)
{
    // Shared by four of the inventory reads. They differ only in the extra arguments, which choose
    // what is read.
    AsyncResultInternal<Vector<InventoryElement>> result(description);
    ProfileId finalProfile;
    SpaceId finalSpace;
    if (!validateStoreProfileAndSpace(facade, result, profileId, spaceId, finalProfile, finalSpace))
        return result;
    // The pack lands between the facade and the final ids. requestInventory gives (facade, range,
    // profile, space), searchInventory gives (facade, range, filter, profile, space), and
    // requestInventoryAll, with an empty pack, gives (facade, profile, space). A new kind of read
    // needs a JobRequestInventory that accepts its arguments in that position.
    jobs.launchNew<JobRequestInventory>(result, kNoMemoryForStoreJob, facade, arguments..., finalProfile, finalSpace);
    return result;
}

}  // namespace

// Keeps a reference to the facade, which therefore has to outlive the client. Both managers are
// created here and held as raw pointers that the client owns.
SecondaryStoreClient::SecondaryStoreClient(FacadeInternal& facade)
    : m_facade(facade),
      m_spaceJobs(newObject<JobManager>(CORSERVICES_HERE, kParallelSpaceJobs, "SecondaryStoreClient-Space")),
      m_inventoryJobs(newObject<JobManager>(CORSERVICES_HERE, kParallelInventoryJobs, "SecondaryStoreClient-Inventory"))
{
}

// The managers came from newObject, so they have to be released with deleteObject rather than a
// plain delete.
SecondaryStoreClient::~SecondaryStoreClient()
{
    deleteObject(m_spaceJobs, CORSERVICES_HERE);
    deleteObject(m_inventoryJobs, CORSERVICES_HERE);
}

AsyncResult<Vector<StoreItem>> SecondaryStoreClient::requestItems(const Vector<StoreItemId>& itemIds,
                                                                  const SpaceId& spaceId)
{
    return requestStoreRecordsByIds<JobRequestItems, Vector<StoreItem>>(
        m_facade, *m_spaceJobs, "corservices::SecondaryStoreClient::requestItems", itemIds, spaceId);
}

// Has its own body instead of using a template because the requested fields must be checked
// between the space checks and the launch.
AsyncResult<CompressedItemsAll> SecondaryStoreClient::requestItemsAll(FieldsRequested::Enum fields,
                                                                      const SpaceId& spaceId)
{
    AsyncResultInternal<CompressedItemsAll> result("corservices::SecondaryStoreClient::requestItemsAll");
    SpaceId finalSpace;
    if (!validateStoreSpace(m_facade, result, spaceId, finalSpace))
        return result;
    // An enum parameter can still carry a value outside its named ones through a cast, and this
    // call supports just these two. Anything else completes with kInvalidArgument before a job
    // exists.
    if (fields != FieldsRequested::All && fields != FieldsRequested::Metadata) {
        result.setToComplete(ErrorDetails(SecondaryStoreErrorHandler::kInvalidArgument,
                                          "Provided request type is invalid", CORSERVICES_HERE));
        return result;
    }
    // The space goes before the fields here, unlike in the calls above, where it comes last.
    m_spaceJobs->launchNew<JobGetItemsAll>(result, kNoMemoryForStoreJob, m_facade, finalSpace, fields);
    return result;
}

AsyncResult<Vector<StoreItem>> SecondaryStoreClient::searchItems(const SearchFilterItem& filter,
                                                                 const ResultRange& range, const SpaceId& spaceId)
{
    return searchStoreRecords<JobSearchItemsEx, Vector<StoreItem>>(
        m_facade, *m_spaceJobs, "corservices::SecondaryStoreClient::searchItems", filter, range, spaceId);
}

AsyncResult<Vector<OfferSpace>> SecondaryStoreClient::searchOffersSpace(const SearchFilterOfferSpace& filter,
                                                                        const ResultRange& range,
                                                                        const SpaceId& spaceId)
{
    return searchStoreRecords<JobSearchOffersSpaceEx, Vector<OfferSpace>>(
        m_facade, *m_spaceJobs, "corservices::SecondaryStoreClient::searchOffersSpace", filter, range, spaceId);
}

// The profile and the space are passed ahead of the range because readInventory takes its variable
// arguments at the end.
AsyncResult<Vector<InventoryElement>> SecondaryStoreClient::requestInventory(const ResultRange& range,
                                                                             const ProfileId& profileId,
                                                                             const SpaceId& spaceId)
{
    return readInventory(m_facade, *m_inventoryJobs, "corservices::SecondaryStoreClient::requestInventory", profileId,
                         spaceId, range);
}

// Passes no extra argument. The missing range is what sets this read apart from requestInventory.
AsyncResult<Vector<InventoryElement>> SecondaryStoreClient::requestInventoryAll(const ProfileId& profileId,
                                                                                const SpaceId& spaceId)
{
    return readInventory(m_facade, *m_inventoryJobs, "corservices::SecondaryStoreClient::requestInventoryAll",
                         profileId, spaceId);
}

// Written out instead of going through readInventory, because the id list has to be checked after
// the ids are resolved and before the launch. The limit of 50 ids and the success on an empty list
// are the same as for requestItems.
AsyncResult<Vector<InventoryElement>> SecondaryStoreClient::requestInventoryItems(const Vector<StoreItemId>& itemIds,
                                                                                  const ProfileId& profileId,
                                                                                  const SpaceId& spaceId)
{
    AsyncResultInternal<Vector<InventoryElement>> result("corservices::SecondaryStoreClient::requestInventoryItems");
    ProfileId finalProfile;
    SpaceId finalSpace;
    if (!validateStoreProfileAndSpace(m_facade, result, profileId, spaceId, finalProfile, finalSpace) ||
        isIdListHandled(result, itemIds))
        return result;
    m_inventoryJobs->launchNew<JobRequestInventory>(result, kNoMemoryForStoreJob, m_facade, itemIds, finalProfile,
                                                    finalSpace);
    return result;
}

// The range is handed on before the filter, the reverse of this method's own parameters; the job
// receives them in that order.
AsyncResult<Vector<InventoryElement>> SecondaryStoreClient::searchInventory(const SearchFilterItem& filter,
                                                                            const ResultRange& range,
                                                                            const ProfileId& profileId,
                                                                            const SpaceId& spaceId)
{
    return readInventory(m_facade, *m_inventoryJobs, "corservices::SecondaryStoreClient::searchInventory", profileId,
                         spaceId, range, filter);
}

// The filter alone, without a range, goes to the job, which distinguishes this from
// searchInventory.
AsyncResult<Vector<InventoryElement>> SecondaryStoreClient::searchInventoryAll(const SearchFilterItem& filter,
                                                                               const ProfileId& profileId,
                                                                               const SpaceId& spaceId)
{
    return readInventory(m_facade, *m_inventoryJobs, "corservices::SecondaryStoreClient::searchInventoryAll",
                         profileId, spaceId, filter);
}

AsyncResult<Vector<OfferSpace>> SecondaryStoreClient::requestOffersSpace(const Vector<StoreOfferId>& offerIds,
                                                                         const SpaceId& spaceId)
{
    return requestStoreRecordsByIds<JobRequestOffersSpace, Vector<OfferSpace>>(
        m_facade, *m_spaceJobs, "corservices::SecondaryStoreClient::requestOffersSpace", offerIds, spaceId);
}

// Runs on the inventory manager although it takes an offer, since it acts on a profile's inventory
// and not on the catalogue.
AsyncResult<TransactionInfo> SecondaryStoreClient::applyOffer(const OfferSpace& offer, const ProfileId& profileId,
                                                              const SpaceId& spaceId)
{
    AsyncResultInternal<TransactionInfo> result("corservices::SecondaryStoreClient::applyOffer");
    ProfileId finalProfile;
    SpaceId finalSpace;
    // Two checks are added to the shared ones. Transactions have a switch of their own, so offers
    // can be turned off while the store stays readable. Of the offer itself, only the id is
    // checked here; its other fields reach the job as the caller gave them.
    if (!validateStoreProfileAndSpace(m_facade, result, profileId, spaceId, finalProfile, finalSpace) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::SecondaryStoreTransactions,
                               LogCategory::SecondaryStore) ||
        !validateArgument(result, offer.m_offerId, "Cannot perform request with invalid offer Id",
                          LogCategory::SecondaryStore, SecondaryStoreErrorHandler::kInvalidArgument))
        return result;
    m_inventoryJobs->launchNew<JobApplyOffer>(result, kNoMemoryForStoreJob, m_facade, offer, finalProfile,
                                              finalSpace);
    return result;
}

// An empty profile id means the session's player here too, so a call with default arguments is
// aimed at the current player's whole inventory in the game's space.
AsyncResult<TransactionInfo> SecondaryStoreClient::deleteInventory(const ProfileId& profileId, const SpaceId& spaceId)
{
    AsyncResultInternal<TransactionInfo> result("corservices::SecondaryStoreClient::deleteInventory");
    ProfileId finalProfile;
    SpaceId finalSpace;
    if (!validateStoreProfileAndSpace(m_facade, result, profileId, spaceId, finalProfile, finalSpace))
        return result;
    m_inventoryJobs->launchNew<JobDeleteInventory>(result, kNoMemoryForStoreJob, m_facade, finalProfile, finalSpace);
    return result;
}

AsyncResult<void*> SecondaryStoreClient::deleteExpiredDetails(const DateTime& expiredBefore,
                                                              const ProfileId& profileId, const SpaceId& spaceId)
{
    AsyncResultInternal<void*> result("corservices::SecondaryStoreClient::deleteExpiredDetails");
    ProfileId finalProfile;
    SpaceId finalSpace;
    // The date is checked last, so a session, switch or id problem is reported ahead of a bad
    // date. An invalid date ends the call before any deletion is launched.
    if (!validateStoreProfileAndSpace(m_facade, result, profileId, spaceId, finalProfile, finalSpace) ||
        !validateDateTime(result, expiredBefore, LogCategory::SecondaryStore,
                          SecondaryStoreErrorHandler::kInvalidArgument))
        return result;
    m_inventoryJobs->launchNew<JobDeleteExpiredDetails>(result, kNoMemoryForStoreJob, m_facade, expiredBefore,
                                                        finalProfile, finalSpace);
    return result;
}

// The argument is unnamed because it isn't used. The result is already complete with an error when
// the caller gets it, whatever the session or the switches say.
AsyncResult<Vector<StoreItem>> SecondaryStoreClient::decompressItems(const CompressedItemsAll&)
{
    AsyncResultInternal<Vector<StoreItem>> result("corservices::SecondaryStoreClient::decompressItems");
    result.setToComplete(ErrorDetails(kStoreDecompressionNotBuiltIn,
                                      "You must activate CS_USE_SECONDARY_STORE_ITEM_DECOMPRESSION in the SDK "
                                      "configuration",
                                      nullptr, ErrorDetails::NO_LINE));
    return result;
}

// Splits the work: this client checks the session and its own store switch, then the store client
// reached through the manager does the request.
AsyncResult<Vector<StoreItemsMapping>> SecondaryStoreClient::requestPrimaryStoreMapping(const SpaceId& spaceId)
{
    AsyncResultInternal<Vector<StoreItemsMapping>> result(
        "corservices::SecondaryStoreClient::requestPrimaryStoreMapping");
    // `result` serves only this failure path. Past it, the caller receives the other client's
    // result instead, so nothing should be set on this one later.
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::SecondaryStore,
                               LogCategory::SecondaryStore))
        return result;
    // Resolved here so that the other client receives the game's space rather than an empty id
    // when the caller gave none.
    const SpaceId finalSpace = ConfigurationHelper::getFinalSpaceId(m_facade.getConfigurationClient(), spaceId);
    return m_facade.getManager().getStore().requestPrimaryStoreMapping(finalSpace);
}

// Checks neither the session nor the switch and launches no job: the listener comes straight from
// the client's notification source.
ListenerHandler<SecondaryStoreNotification> SecondaryStoreClient::createNotificationListener()
{
    return m_notifications.createListener();
}

}  // namespace corservices

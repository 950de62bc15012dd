// The completion: a PUT of the space and the ids, the answer's "actions" read as the completed ids, then the
// space's cached progression lists brought in line or dropped.
#include "corservices/services/club/jobs/JobCompleteProgressions.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/SessionManagerClub.h"

#include <corservices/core/http/HttpPut.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>

#include <algorithm>

namespace corservices {

namespace {

String buildCompleteProgressionsBody(const SpaceId& spaceId, const Set<String>& ids)
{
    JsonWriter body(JsonWriterType::Object);
    body["spaceId"] = static_cast<const String&>(spaceId);
    body["ids"] = Vector<String>(ids.begin(), ids.end());
    return body.renderContent(JsonWriter::Unformatted);
}

// The space's cached list of one kind, when the cache holds a valid one.
template <class Item>
struct CachedProgressionList {
    using Cache = CacheBase<SpaceId, Vector<Item>>;

    CachedProgressionList(Cache& cache, const SpaceId& spaceId) : m_found(cache.findResult(spaceId, m_result)) {}

    bool isPending() const { return m_found && !m_result.hasSucceeded() && !m_result.hasFailed(); }
    const AsyncResultBase& result() const { return m_result; }

    // How many items of the list have the id.
    std::size_t countMatches(const String& id) const
    {
        if (!m_found || !m_result.hasSucceeded())
            return 0;
        const Vector<Item>& items = m_result.getResult();
        return static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(), [&](const Item& item) { return item.m_id == id; }));
    }

    // An updated copy, with the completed items marked, in place of the cached list.
    void markCompleted(Cache& cache, const SpaceId& spaceId, const Vector<String>& completed, const char* cacheName)
    {
        if (!m_found || !m_result.hasSucceeded())
            return;
        Vector<Item> items = m_result.getResult();
        bool changed = false;
        for (Item& item : items) {
            if (std::find(completed.begin(), completed.end(), item.m_id) != completed.end()) {
                changed = changed || !item.m_isCompleted;
                item.m_isCompleted = true;
            }
        }
        if (!changed)
            return;
        AsyncResultInternal<Vector<Item>> updated(cacheName);
        updated.setResult(items);
        updated.setToComplete(m_result.getError());
        cache.replaceResult(spaceId, m_result, updated);
    }

    AsyncResultInternal<Vector<Item>> m_result;
    bool m_found;
};

}  // namespace

JobCompleteProgressions::JobCompleteProgressions(AsyncResultInternal<Vector<String>>& result,
                                                 const FacadeInterface& facade, ClubCacheSet& caches,
                                                 const Vector<String>& ids, const SpaceId& spaceId)
    : JobClubCall<Vector<String>>(result, facade),
      m_spaceId(spaceId),
      m_ids(ids.begin(), ids.end()),
      m_caches(caches)
{
    m_body = buildCompleteProgressionsBody(m_spaceId, m_ids);
}

void JobCompleteProgressions::failCompletion(const String& text)
{
    failClub(LibraryErrors::kBadReply, text);
}

void JobCompleteProgressions::startRequest()
{
    const String url = getResourceUrl(ResourceId::ProfilesActions, getSessionInfo().getUserId());
    if (!checkClubUrl(url, "JobCompleteAction"))
        return;
    const HttpPut request(url, getRestHeaders(), m_body);
    sendClub(request, "JobCompleteAction", &JobCompleteProgressions::reportOutcome,
             "JobCompleteProgressions::reportOutcome");
}

void JobCompleteProgressions::reportOutcome()
{
    const String body = responseBody();
    const Json answer(body);
    if (!answer.isValid() || !answer.isTypeObject()) {
        failCompletion("Request action failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    const Json actions = answer["actions"];
    if (!actions.isValid() || !actions.isTypeArray()) {
        failCompletion("Request action failed. The 'actions' field is not a valid JSON in response's body: " +
                       quoteMasked(body));
        return;
    }
    const Vector<Json> items = actions.getItems();
    Vector<String> completed;
    completed.reserve(items.size());
    for (const Json& item : items) {
        String id;
        const JsonFieldBinding config[] = {
            {&id, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
        };
        if (!item.isTypeObject() || !ExtractionHelper::ExtractContent(config, item.getItems(), nullptr)) {
            failCompletion("Request action failed. One of the 'actions' subItems is not a valid JSON in response's body: " +
                           quoteMasked(answer.renderContent(Json::Unformatted)));
            return;
        }
        completed.push_back(id);
    }
    setCallerResult(completed);
    logIdsNotCompleted();
    setToWaiting(kInitialWaitMilliseconds);
    setStep(Job::Step(&JobCompleteProgressions::modifyCacheResult, "JobCompleteProgressions::modifyCacheResult"));
}

void JobCompleteProgressions::logIdsNotCompleted() const
{
    const Vector<String>& completed = const_cast<JobCompleteProgressions*>(this)->getCallerResult();
    if (completed.size() >= m_ids.size())
        return;
    StringStream missing;
    const char* separator = "";
    for (const String& id : m_ids) {
        if (std::find(completed.begin(), completed.end(), id) != completed.end())
            continue;
        missing << separator << id;
        separator = ", ";
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club,
                    "Some of the ids were not able to be completed, because they do not exist, are not configured "
                    "or are already completed: {"
                        << missing.getContent() << "}");
}

void JobCompleteProgressions::modifyCacheResult()
{
    if (!m_caches.conditions().hasEntry(m_spaceId) && !m_caches.unitActions().hasEntry(m_spaceId) &&
        !m_caches.xps().hasEntry(m_spaceId)) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    CachedProgressionList<ConditionInfo> conditions(m_caches.conditions(), m_spaceId);
    CachedProgressionList<ActionUnit> units(m_caches.unitActions(), m_spaceId);
    CachedProgressionList<ActionXp> xps(m_caches.xps(), m_spaceId);
    // The lists are read and replaced only once no job fills them any more.
    const AsyncResultBase* pending = conditions.isPending() ? &conditions.result()
                                     : units.isPending()    ? &units.result()
                                     : xps.isPending()      ? &xps.result()
                                                            : nullptr;
    if (pending) {
        if (m_watch.poll(*pending) == SharedResultWatch::TimedOut) {
            failClub(ClubErrorHandler::kClubErrorBase,
                     SharedResultWatch::timedOut("JobCompleteProgressions", *pending).m_message);
            return;
        }
        setToWaiting(SharedResultWatch::kPollMilliseconds);
        return;
    }
    const Vector<String>& completed = getCallerResult();
    std::size_t count = 0;
    for (const String& id : completed)
        count += conditions.countMatches(id) + units.countMatches(id) + xps.countMatches(id);
    if (count == completed.size()) {
        conditions.markCompleted(m_caches.conditions(), m_spaceId, completed, "ConditionCache");
        units.markCompleted(m_caches.unitActions(), m_spaceId, completed, "UnitActionCache");
        xps.markCompleted(m_caches.xps(), m_spaceId, completed, "XPCache");
        markViewsReconciled();
        log(LogLevel::Debug, LogCategory::Club,
            "Condition, Unit and Xp caches were updated accordingly with completed progressions.");
    } else {
        log(LogLevel::Debug, LogCategory::Club,
            "Condition, Unit and Xp caches are not synced with the services. Clearing them.");
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobCompleteProgressions::dropChangedViews()
{
    // The lists are cut from the session's progressions of the space: kept, they would fill the lists again.
    getSessionManager().getSessionManagerClub().getProgressionsCache().clearEntry(m_spaceId);
    m_caches.conditions().clearEntry(m_spaceId);
    m_caches.unitActions().clearEntry(m_spaceId);
    m_caches.xps().clearEntry(m_spaceId);
    m_caches.dynamicPanelUrl().clearEntry(m_spaceId);
}

}  // namespace corservices

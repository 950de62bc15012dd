// The completion: a PUT of the space and the ids, the answer's "actions" read as the completed ids, then the
// space's cached progression lists and the session's copy brought in line or dropped, and its other views dropped.
#include "corservices/services/club/jobs/JobCompleteProgressions.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/ClubChangedViews.h"
#include "corservices/services/club/SessionManagerClub.h"

#include <corservices/core/http/HttpPut.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>

#include <algorithm>
#include <type_traits>

namespace corservices {

namespace {

// The ids come from a set, so an id the caller passed twice is sent once.
String buildCompleteProgressionsBody(const SpaceId& spaceId, const Set<String>& ids)
{
    JsonWriter body(JsonWriterType::Object);
    body["spaceId"] = static_cast<const String&>(spaceId);
    body["ids"] = Vector<String>(ids.begin(), ids.end());
    return body.renderContent(JsonWriter::Unformatted);
}

// Whether `item` is one of `completed`, and marks it completed; true when that changed it.
template <class Item>
bool markItem(Item& item, const Vector<String>& completed)
{
    // An item already completed counts as unchanged, so a list with nothing new to mark is not
    // replaced in its cache.
    if (std::find(completed.begin(), completed.end(), item.m_id) == completed.end() || item.m_isCompleted)
        return false;
    item.m_isCompleted = true;
    return true;
}

// Counts matches instead of stopping at the first one, because modifyCacheResult compares the
// total with the number of completed ids.
template <class Item>
std::size_t countItems(const Vector<Item>& items, const String& id)
{
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [&](const Item& item) { return item.m_id == id; }));
}

// The space's cached value in one cache, when the cache holds a valid one: one progression list, or the session's
// three lists together.
template <class Value>
struct CachedProgressions {
    using Cache = CacheBase<SpaceId, Value>;

    CachedProgressions(Cache& cache, const SpaceId& spaceId) : m_found(cache.findResult(spaceId, m_result)) {}

    // A cached result is in one of three states here: succeeded (found), still running (pending)
    // or failed. A failed one is neither found nor pending, so it is treated like a view that is
    // not held and is not waited for.
    bool isFound() const { return m_found && m_result.hasSucceeded(); }
    bool isPending() const { return m_found && !m_result.hasSucceeded() && !m_result.hasFailed(); }
    const AsyncResultBase& result() const { return m_result; }

    // How many items of the value have the id.
    std::size_t countMatches(const String& id) const
    {
        if (!isFound())
            return 0;
        const Value& value = m_result.getResult();
        // The choice has to be made at compile time: a plain list has no m_conditions, so the
        // first branch would not compile for it.
        if constexpr (std::is_same_v<Value, ClubProgressions>)
            return countItems(value.m_conditions, id) + countItems(value.m_actionsUnit, id) +
                   countItems(value.m_actionsXp, id);
        else
            return countItems(value, id);
    }

    // An updated copy, with the completed items marked, in place of the cached value.
    void markCompleted(Cache& cache, const SpaceId& spaceId, const Vector<String>& completed, const char* cacheName)
    {
        if (!isFound())
            return;
        // The marking works on a copy, which goes into the cache as a new result at the end.
        Value value = m_result.getResult();
        bool changed = false;
        const auto mark = [&](auto& items) {
            for (auto& item : items)
                changed = markItem(item, completed) || changed;
        };
        if constexpr (std::is_same_v<Value, ClubProgressions>) {
            mark(value.m_conditions);
            mark(value.m_actionsUnit);
            mark(value.m_actionsXp);
        } else {
            mark(value);
        }
        if (!changed)
            return;
        AsyncResultInternal<Value> updated(cacheName);
        updated.setResult(value);
        // The new result takes over the details the old one finished with, so its message is not
        // lost by the replacement.
        updated.setToComplete(m_result.getError());
        cache.replaceResult(spaceId, m_result, updated);
    }

    // Must stay declared before m_found: members are initialised in declaration order, and the
    // initialiser of m_found has findResult fill m_result.
    AsyncResultInternal<Value> m_result;
    bool m_found;
};

}  // namespace

// Copying the ids into m_ids drops duplicates, and the body is built from that set, so the ids
// sent and the ids checked later by logIdsNotCompleted are the same.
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

// Every unreadable answer ends with this one code and only the text tells them apart. A missing
// URL and a timed-out wait use kClubErrorBase instead.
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

// Reads the whole answer before storing anything, so a bad element leaves no partial result. It
// does not report success itself; modifyCacheResult does that once the caches are settled.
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
    // An empty array is accepted: the call goes on with no completed ids, and every id sent is
    // then logged as not completed.
    const Vector<Json> items = actions.getItems();
    Vector<String> completed;
    completed.reserve(items.size());
    for (const Json& item : items) {
        String id;
        const JsonFieldBinding config[] = {
            {&id, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
        };
        // One unreadable element fails the whole call, unlike the list requests, which leave such
        // an element out. The type is tested first, so the fields are read only from an object.
        if (!item.isTypeObject() || !ExtractionHelper::ExtractContent(config, item.getItems(), nullptr)) {
            failCompletion("Request action failed. One of the 'actions' subItems is not a valid JSON in response's body: " +
                           quoteMasked(answer.renderContent(Json::Unformatted)));
            return;
        }
        completed.push_back(id);
    }
    // Stored before the next call, since logIdsNotCompleted and modifyCacheResult both read the
    // completed ids back from the caller's result.
    setCallerResult(completed);
    logIdsNotCompleted();
    setToWaiting(kInitialWaitMilliseconds);
    // The cache work is a step of its own because it may have to run several times while it waits
    // for other jobs.
    setStep(Job::Step(&JobCompleteProgressions::modifyCacheResult, "JobCompleteProgressions::modifyCacheResult"));
}

void JobCompleteProgressions::logIdsNotCompleted() const
{
    // The cast is there only to reach getCallerResult from a const method; the result is read and
    // not changed.
    const Vector<String>& completed = const_cast<JobCompleteProgressions*>(this)->getCallerResult();
    // Compares counts first, so the usual full answer costs no search. With a, b and c sent and a
    // and c answered, 2 is less than 3 and the line names {b}.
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

// Runs again from the top after each wait, so the four lookups are made afresh and see what the
// other jobs have stored since.
void JobCompleteProgressions::modifyCacheResult()
{
    SessionManagerClub::ProgressionsCache& sessionCache =
        getSessionManager().getSessionManagerClub().getProgressionsCache();
    CachedProgressions<Vector<ConditionInfo>> conditions(m_caches.conditions(), m_spaceId);
    CachedProgressions<Vector<ActionUnit>> units(m_caches.unitActions(), m_spaceId);
    CachedProgressions<Vector<ActionXp>> xps(m_caches.xps(), m_spaceId);
    CachedProgressions<ClubProgressions> session(sessionCache, m_spaceId);
    // The views are read and replaced only once no job fills them any more.
    const AsyncResultBase* pending = conditions.isPending() ? &conditions.result()
                                     : units.isPending()    ? &units.result()
                                     : xps.isPending()      ? &xps.result()
                                     : session.isPending()  ? &session.result()
                                                            : nullptr;
    // Only the first pending view is watched in a run. Once it is done, the next run finds the
    // next pending one, if there is one.
    if (pending) {
        if (m_watch.poll(*pending) == SharedResultWatch::TimedOut) {
            failClub(ClubErrorHandler::kClubErrorBase,
                     SharedResultWatch::timedOut("JobCompleteProgressions", *pending, ClubErrorHandler::kClubErrorBase)
                         .m_message);
            return;
        }
        // No new step is set, so this same method runs again after the wait.
        setToWaiting(SharedResultWatch::kPollMilliseconds);
        return;
    }
    const Vector<String>& completed = getCallerResult();
    std::size_t inLists = 0;
    std::size_t inSession = 0;
    for (const String& id : completed) {
        // Each completed id is expected once across the three lists together. With a in the
        // conditions and b in the unit actions, the sum is 2 for 2 ids and the lists match. If b
        // is in none of them, or its list is not held, the sum is 1 and they do not.
        inLists += conditions.countMatches(id) + units.countMatches(id) + xps.countMatches(id);
        inSession += session.countMatches(id);
    }
    // A view not held is in line: the lists are cut anew from the session's progressions, which answer for
    // themselves, and those are asked for anew.
    ChangedViews inLine = 0;
    if (!conditions.isFound() && !units.isFound() && !xps.isFound()) {
        inLine |= ChangedView::ProgressionLists;
    } else if (inLists == completed.size()) {
        // With no completed ids both sides are 0, so this branch is taken and markCompleted
        // changes nothing. A list not held is skipped there too.
        conditions.markCompleted(m_caches.conditions(), m_spaceId, completed, "ConditionCache");
        units.markCompleted(m_caches.unitActions(), m_spaceId, completed, "UnitActionCache");
        xps.markCompleted(m_caches.xps(), m_spaceId, completed, "XPCache");
        inLine |= ChangedView::ProgressionLists;
        log(LogLevel::Debug, LogCategory::Club,
            "Condition, Unit and Xp caches were updated accordingly with completed progressions.");
    } else {
        // Nothing is cleared at this point. Leaving ProgressionLists out of inLine is what marks
        // the lists as not reconciled.
        log(LogLevel::Debug, LogCategory::Club,
            "Condition, Unit and Xp caches are not synced with the services. Clearing them.");
    }
    if (!session.isFound()) {
        inLine |= ChangedView::SessionProgressions;
    } else if (inSession == completed.size()) {
        // The session's copy is judged apart from the lists, so one may be kept while the other is
        // not. On a mismatch its flag stays unset.
        session.markCompleted(sessionCache, m_spaceId, completed, "ClubProgressionsCache");
        inLine |= ChangedView::SessionProgressions;
    }
    // Panel, Badges and Rewards are never in this set, as no updated copy of them is made here.
    markViewsReconciled(inLine);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

// Names every view a completion can make stale, including the two that modifyCacheResult may bring
// in line itself.
ChangedViews JobCompleteProgressions::getChangedViews() const
{
    return ChangedView::ProgressionLists | ChangedView::SessionProgressions | ChangedView::Panel | ChangedView::Badges |
           ChangedView::Rewards;
}

void JobCompleteProgressions::dropChangedView(ChangedView::Enum view)
{
    dropClubView(m_caches, getSessionManager().getSessionManagerClub(), m_spaceId, view);
}

}  // namespace corservices

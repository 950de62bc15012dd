// The stand-in service of a change and its looks, and the check of what the host is shown.
#include "tests/support/client-sdk/LookAfterChange.h"

#include "corservices/core/http/HttpErrors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>

namespace cstest {

namespace {

// Plays a service that takes one change and serves the GETs that show its effect, then checks what
// a host reads around that change. `ChangeService` routes every path to one shared state, whose
// `made` flag picks the answer of each look. The first send of the change gets the reply of its
// ending, later ones the reply to a repeat. `checkLooksAfterChange` reads the looks, sends the
// change, moves the clock past each try's timeout where the ending asks for it, and compares
// results, error codes and GET counts.
ScriptedResponse endingReply(ChangeEnding ending, const std::string& answer)
{
    switch (ending) {
    case ChangeEnding::Answered:
    case ChangeEnding::TimedOut:
        return ScriptedResponse::withBody(200, answer);
    case ChangeEnding::Dropped: {
        ScriptedResponse dropped;
        dropped.dropWithoutReply = true;
        return dropped;
    }
    case ChangeEnding::ServerError:
        return ScriptedResponse::withBody(500, serviceErrorJson(500, 1, "made, then failed"));
    case ChangeEnding::Refused:
        break;
    }
    return ScriptedResponse::withBody(400, serviceErrorJson(400, 2, "refused"));
}

// Status 0 stands for a service that treats a repeat like the first send, so the ending's reply is
// given again. A 2xx status brings the change's normal answer, and other statuses bring an error
// body.
ScriptedResponse repeatReply(const ServiceChangeCase& change, ChangeEnding ending)
{
    const int status = repeatStatusOf(change);
    if (status == 0)
        return endingReply(ending, change.answer);
    if (status >= 200 && status <= 299)
        return ScriptedResponse::withBody(status, change.answer);
    return ScriptedResponse::withBody(
        status, serviceErrorJson(status, status == 404 ? 3 : 4, status == 404 ? "no such resource" : "state reached"));
}

// The look a GET is for: one whose text its target holds, else the first of its path without a text.
const ServiceLook* lookOf(const ServiceChangeCase& change, const ReceivedRequest& request)
{
    // The plain look is only remembered, not returned, so a later look whose query text matches
    // still wins whatever the order of the list. The result points into the `change` passed in,
    // and callers compare it by address.
    const ServiceLook* plain = nullptr;
    for (const ServiceLook& look : change.looks) {
        if (request.method != "GET" || request.path() != look.path)
            continue;
        if (!look.query.empty() && request.target.find(look.query) != std::string::npos)
            return &look;
        if (look.query.empty() && !plain)
            plain = &look;
    }
    return plain;
}

}  // namespace

// The route handlers share ownership of this state, so it lives as long as they do. The mutex
// guards the two holds and `heldLook`; the atomics are used without it.
struct ChangeService::State {
    ServiceChangeCase change;
    std::atomic<ChangeEnding> ending;
    std::atomic<bool> made{false};
    std::atomic<std::size_t> repeats{0};
    std::atomic<bool> looksFail{false};
    std::mutex mutex;
    std::shared_ptr<ReplyHold> changeHold;
    // The hold of the next GET of the look of that index.
    std::shared_ptr<ReplyHold> nextLookHold;
    std::size_t heldLook = 0;

    explicit State(const ServiceChangeCase& served, ChangeEnding first) : change(served), ending(first) {}

    ScriptedResponse answer(const ReceivedRequest& request)
    {
        if (request.method == change.method && request.path() == change.path) {
            const ChangeEnding now = ending.load();
            // The exchange marks the change made and tells whether it already was in one step, so
            // of two sends arriving together just one counts as the first. A refusal only reads
            // the flag, as it must leave the change unmade.
            const bool madeBefore = now == ChangeEnding::Refused ? made.load() : made.exchange(true);
            if (madeBefore) {
                ++repeats;
                return repeatReply(change, now);
            }
            ScriptedResponse reply = endingReply(now, change.answer);
            std::lock_guard lock(mutex);
            // Only a first send takes this hold. Repeats have returned above and are answered at
            // once.
            reply.hold = changeHold;
            return reply;
        }
        const ServiceLook* look = lookOf(change, request);
        if (!look)
            return ScriptedResponse::withBody(404, serviceErrorJson(404, 3, "no such resource"));
        if (looksFail.load())
            return ScriptedResponse::withBody(500, serviceErrorJson(500, 5, "failed on its own"));
        // The answer is chosen before any hold, so a held look still shows the state at its
        // arrival, even when the change is made meanwhile.
        ScriptedResponse reply = ScriptedResponse::withBody(200, made.load() ? look->answerAfter : look->answerBefore);
        std::lock_guard lock(mutex);
        if (nextLookHold && look == &change.looks[heldLook]) {
            reply.hold = nextLookHold;
            // Dropping the hold here makes it serve one GET; the next one for the same look goes
            // through.
            nextLookHold.reset();
        }
        return reply;
    }
};

ChangeService::ChangeService(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending)
    : m_server(server), m_change(change), m_state(std::make_shared<State>(change, ending))
{
    // A set, because several looks may share a path with each other or with the change; one
    // handler per path tells them apart by method and target.
    std::set<std::string> paths = {change.path};
    for (const ServiceLook& look : change.looks)
        paths.insert(look.path);
    for (const std::string& path : paths)
        server.http().route(path, [state = m_state](const ReceivedRequest& request) { return state->answer(request); });
}

void ChangeService::setEnding(ChangeEnding ending)
{
    m_state->ending.store(ending);
}

bool ChangeService::isMade() const
{
    return m_state->made.load();
}

std::size_t ChangeService::repeatsAnswered() const
{
    return m_state->repeats.load();
}

bool ChangeService::makeElsewhere()
{
    // True when this call made the change, false when it had been made before.
    return !m_state->made.exchange(true);
}

std::shared_ptr<ReplyHold> ChangeService::holdChange()
{
    std::lock_guard lock(m_state->mutex);
    m_state->changeHold = std::make_shared<ReplyHold>();
    return m_state->changeHold;
}

std::shared_ptr<ReplyHold> ChangeService::holdNextLook(const ServiceLook& look)
{
    std::lock_guard lock(m_state->mutex);
    m_state->nextLookHold = std::make_shared<ReplyHold>();
    // The state keeps its own copy of the case, so the look is passed on as an index. `look` must
    // therefore be an element of this case's own list, not a copy of it.
    m_state->heldLook = static_cast<std::size_t>(&look - m_change.looks.data());
    return m_state->nextLookHold;
}

void ChangeService::stopHoldingLooks()
{
    std::lock_guard lock(m_state->mutex);
    // Affects only a hold not yet taken; a GET already held keeps its own pointer to it.
    m_state->nextLookHold.reset();
}

void ChangeService::failLooks(bool failing)
{
    m_state->looksFail.store(failing);
}

std::size_t ChangeService::getsOf(const ServiceLook& look) const
{
    std::size_t gets = 0;
    // The match is by address, so an equal copy of a look would count no GETs.
    for (const ReceivedRequest& request : m_server.requestsOf("GET", look.path))
        gets += lookOf(m_change, request) == &look ? 1 : 0;
    return gets;
}

int repeatStatusOf(const ServiceChangeCase& change)
{
    // A status set by the case wins. Otherwise a repeated DELETE finds nothing (404), a repeated
    // PUT conflicts (409), and other methods give 0.
    if (change.repeatStatus != 0)
        return change.repeatStatus;
    if (change.method == "DELETE")
        return 404;
    return change.method == "PUT" ? 409 : 0;
}

const char* changeEndingName(ChangeEnding ending)
{
    switch (ending) {
    case ChangeEnding::Answered:
        return "made and answered";
    case ChangeEnding::Dropped:
        return "made, then the connection dropped";
    case ChangeEnding::ServerError:
        return "made, then a server error";
    case ChangeEnding::TimedOut:
        return "made, then no reply in time";
    case ChangeEnding::Refused:
        return "refused";
    }
    return "";
}

// The step is one second longer than a try's timeout, in nanoseconds: 500 ms gives 1500000000. The
// cast comes first so that the product is worked out in 64 bits.
ChangeTimeOutClock::ChangeTimeOutClock(int tryTimeoutMs)
    : m_clock(corservices::ClockSteady::getTimeNano()),
      m_pastTimeoutNanoseconds((static_cast<std::uint64_t>(tryTimeoutMs) + 1000) * 1000 * 1000)
{
    m_clock.follow();
}

::testing::AssertionResult ChangeTimeOutClock::outlastEveryTry(const corservices::AsyncResultBase& call,
                                                               const ReplyHold& hold)
{
    // The call ended, or `tries` of its tries wait at the service.
    const auto endedOrHeld = [&](std::size_t tries) {
        // With no waiting time of its own, the check for held tries cannot delay noticing that the
        // call has ended.
        return eventually(
            [&] { return !call.isProcessing() || hold.waitForHeld(tries, std::chrono::milliseconds(0)); });
    };
    // Each turn sees try n held, moves the clock, then expects either the end of the call or try n
    // + 1. A call with a single try thus takes one turn.
    for (std::size_t tries = 1; call.isProcessing(); ++tries) {
        if (!endedOrHeld(tries))
            return ::testing::AssertionFailure() << "try " << tries << " never reached the service";
        // Past the deadline of every request that is out: each started by now.
        m_clock.advance(m_pastTimeoutNanoseconds);
        if (!endedOrHeld(tries + 1))
            return ::testing::AssertionFailure() << "try " << tries << " did not time out";
    }
    return ::testing::AssertionSuccess();
}

void ChangeTimeOutClock::advance(std::chrono::milliseconds time)
{
    // `time` must not be negative, as the clock takes an unsigned count: 5 ms is passed as
    // 5000000.
    m_clock.advance(static_cast<std::uint64_t>(std::chrono::nanoseconds(time).count()));
}

void checkLooksAfterChange(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending,
                           const std::function<void()>& forgetCaches, ChangeTimeOutClock& clock)
{
    SCOPED_TRACE(change.name + ", " + changeEndingName(ending));
    // Views cached by an earlier case would otherwise answer the first reads in place of this
    // service.
    forgetCaches();
    ChangeService service(server, change, ending);
    std::vector<std::size_t> gets;
    for (const ServiceLook& look : change.looks) {
        // This read also gives the library the chance to cache the old view, which the reads after
        // the change must not show.
        ASSERT_EQ(look.read(), look.shownBefore) << look.path;
        gets.push_back(service.getsOf(look));
    }
    // The server's record may hold earlier sends, so arrivals are counted as a difference: 3
    // before and 5 after make 2.
    const std::size_t sent = server.requestsOf(change.method, change.path).size();
    // The hold is in place before the change is sent, so that the first try cannot slip past it.
    const std::shared_ptr<ReplyHold> held = ending == ChangeEnding::TimedOut ? service.holdChange() : nullptr;
    const corservices::AsyncResultBase changed = change.change();
    if (held) {
        EXPECT_TRUE(clock.outlastEveryTry(changed, *held));
        held->release();
    }
    ASSERT_TRUE(completes(changed));
    // libcurl sends a request safe to repeat again on a fresh connection when the one it reused dies, and the
    // library's retries send it again after a server error or a try broken off; a request unsafe to repeat goes once.
    const std::size_t arrived = server.requestsOf(change.method, change.path).size() - sent;
    if (change.repeatSafe) {
        EXPECT_GE(arrived, 1u);
    } else {
        EXPECT_EQ(arrived, 1u);
    }
    // The last answer the change got: its ending's, or, once the service answered a repeat, the repeat's.
    const int repeatStatus = service.repeatsAnswered() > 0 ? repeatStatusOf(change) : 0;
    // For example, a dropped PUT that is sent again and gets 409 fails, while the same PUT with a
    // repeat status of 200 succeeds.
    const bool succeeds = ending == ChangeEnding::Answered || (repeatStatus >= 200 && repeatStatus <= 299);
    ASSERT_EQ(changed.hasFailed(), !succeeds) << changed.getError().m_message.getUtf8();
    const corservices::Errors::ErrorCode code = changed.getError().m_code;
    if (!succeeds && repeatStatus >= 400) {
        // The repeat's refusal says nothing of the first send, which made the change.
        EXPECT_EQ(code, corservices::Errors::REQUEST_OUTCOME_UNKNOWN) << changed.getError().m_message.getUtf8();
    } else if (!succeeds && (ending == ChangeEnding::Dropped || ending == ChangeEnding::TimedOut)) {
        // Broken off once sent, a request unsafe to repeat may have been carried out, and says so.
        const corservices::Errors::ErrorCode repeatSafeCode = ending == ChangeEnding::Dropped
                                                                 ? corservices::HttpErrors::TRANSFER_FAILED
                                                                 : corservices::HttpErrors::TIMED_OUT;
        EXPECT_EQ(code, change.repeatSafe ? repeatSafeCode : corservices::Errors::REQUEST_OUTCOME_UNKNOWN)
            << changed.getError().m_message.getUtf8();
    }
    for (std::size_t n = 0; n < change.looks.size(); ++n) {
        const ServiceLook& look = change.looks[n];
        if (ending == ChangeEnding::Refused) {
            EXPECT_EQ(look.read(), look.shownBefore) << look.path;
            // An uncached look may well ask the service again, so the count is compared for cached
            // ones only.
            if (look.cached) {
                EXPECT_EQ(service.getsOf(look), gets[n]) << look.path << ": a refusal changed nothing";
            }
            continue;
        }
        EXPECT_EQ(look.read(), look.shownAfter) << look.path;
        // An answered change may have brought the view in line itself.
        if (!succeeds) {
            // After a failure the caller cannot know whether the change was made, so the new view
            // has to come from at least one fresh GET.
            EXPECT_GT(service.getsOf(look), gets[n]) << look.path << ": the look did not reach the service";
        }
    }
}

}  // namespace cstest

// A host's change of what a service holds, followed by the host's own look at what the change touched, against a
// stand-in service at the services test server. The service makes the change and answers it, or ends the request
// badly (it drops the connection, answers with a server error, or holds its answer past the library's time-out),
// or refuses it without making it; the change's request sent again once the change is made (libcurl's own send on
// a fresh connection, the library's retry) is answered as a real service answers it: 404 for a DELETE of what is
// gone, 409 for a PUT of a state reached. After a change the service made and ended badly, every look must reach
// the service and show the change, and a call whose repeat was refused ends with REQUEST_OUTCOME_UNKNOWN; after an
// answered one, every look shows the change (from a view the change brought in line, or from the service); after
// a refusal, a look the library caches is answered from its cache and still shows the state before.
#pragma once

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/tasks/AsyncResultBase.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cstest {

// What a look shows once its call ended: `shown` of its value once it succeeded, else "failed <code>".
template <class Result, class Show>
std::string shownBy(const Result& result, Show shown)
{
    if (!result.wait(kCallDeadlineMs))
        return "still running";
    if (!result.hasSucceeded())
        return "failed " + std::to_string(result.getError().m_code);
    return shown(result.getResult());
}

// A look the host started: its call, and what it shows once the call ended (waiting for that).
struct StartedLook {
    corservices::AsyncResultBase call;
    std::function<std::string()> shown;
};

// The start of a look: `request` makes the host's call, `show` tells what its value shows.
template <class Request, class Show>
std::function<StartedLook()> looking(Request request, Show show)
{
    return [request, show] {
        const auto result = request();
        return StartedLook{result, [result, show] { return shownBy(result, show); }};
    };
}

// One thing the host looks at: the service's answers to its GET before and after the change, and the host's call
// that reads it, giving what the host is shown (a text of the row's choosing).
struct ServiceLook {
    std::string path;
    std::string answerBefore;
    std::string answerAfter;
    std::function<StartedLook()> begin;
    std::string shownBefore;
    std::string shownAfter;
    // The library answers this look from a cache of its own within the cache's lifetime.
    bool cached = false;
    // A text the look's GET holds in its target, where looks share a path; empty: a GET of the path that holds
    // no other look's text.
    std::string query = "";
    // The change brings this view in line from its answer, and waits to do so until a read of it ends.
    bool waitedForByTheChange = false;

    // What a look now shows, once its call ended.
    std::string read() const { return begin().shown(); }
};

struct ServiceChangeCase {
    std::string name;
    // The change's request at the server.
    std::string method;
    std::string path;
    std::function<corservices::AsyncResultBase()> change;
    std::vector<ServiceLook> looks;
    // A PUT or DELETE without a condition, which the library would send again: cut off, it ends as a failed
    // transfer rather than with a result of unknown outcome.
    bool repeatSafe = false;
    // The service's answer to the change it made, for the ending Answered.
    std::string answer = "{}";
    // What the notification service tells the session when another client makes the change; empty: it tells
    // nothing.
    std::string notification = "";
    // The service's status for the change's request once the change is made (a repeat, or the change asked after
    // another client made it); 0: by its method, 404 for a DELETE, 409 for a PUT, and for a POST as its ending
    // says. A success status comes with `answer`.
    int repeatStatus = 0;
};

// The status a repeat of `change` gets; 0 for a POST without one of its own.
int repeatStatusOf(const ServiceChangeCase& change);

// TimedOut: the service made the change and holds its answer until the library's time-out ended the request.
enum class ChangeEnding { Answered, Dropped, ServerError, TimedOut, Refused };
// The endings of a change whose answer the tests do not write.
inline constexpr ChangeEnding kChangeEndings[] = {ChangeEnding::Dropped, ChangeEnding::ServerError,
                                                  ChangeEnding::TimedOut, ChangeEnding::Refused};
inline constexpr ChangeEnding kChangeEndingsWithAnswer[] = {ChangeEnding::Answered, ChangeEnding::Dropped,
                                                            ChangeEnding::ServerError, ChangeEnding::TimedOut,
                                                            ChangeEnding::Refused};
const char* changeEndingName(ChangeEnding ending);

// The library's steady clock in the tests of a change's endings. It follows the system's clock, so the library
// runs as usual, and it is moved past the library's time-out of a try to end the requests the service holds: every
// request out when it moves times out, a held read as well as the change. The library must end before it goes
// (the system's clock then stands behind the library's).
class ChangeTimeOutClock {
public:
    // `tryTimeoutMs`: the configured time-out of one try of a REST call.
    explicit ChangeTimeOutClock(int tryTimeoutMs);

    // Moves the clock past the time-out of each try of `call` that waits at `hold`, until the call ended: a
    // request safe to repeat may be tried again as configured, and its next try waits there too.
    ::testing::AssertionResult outlastEveryTry(const corservices::AsyncResultBase& call, const ReplyHold& hold);
    // Moves the clock on by `time`, such as a wait of the library's that a test passes at once.
    void advance(std::chrono::milliseconds time);

private:
    ManualSteadySource m_clock;
    std::uint64_t m_pastTimeoutNanoseconds;
};

// The stand-in service of one change and its looks at `server`: the change is made as it arrives (unless refused)
// and answered as the ending says, and once made answered as a repeat (repeatStatusOf); a look is answered as the
// service stands when its GET arrives. A test may hold the reply of the change's arrival that makes it, and the
// next GET of a look, until it lets them go. The routes stay after the object goes.
class ChangeService {
public:
    ChangeService(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending);

    // The ending of the change still to come.
    void setEnding(ChangeEnding ending);
    bool isMade() const;
    // The change's requests that arrived once it was made: repeats (or a change asked after another client made
    // it).
    std::size_t repeatsAnswered() const;
    // Another client makes the change, out of the library's sight; false when it was made already.
    bool makeElsewhere();
    // From now on the reply to the change's arrival that makes it waits for the hold given back.
    std::shared_ptr<ReplyHold> holdChange();
    // The next GET of `look` (one of the change's looks) waits for the hold given back.
    std::shared_ptr<ReplyHold> holdNextLook(const ServiceLook& look);
    // No GET waits from now on but those already waiting.
    void stopHoldingLooks();
    // While `failing`, every GET of a look is answered with a server error, as a service that fails on its own.
    void failLooks(bool failing);
    // The GETs the service got for `look` (one of the change's looks).
    std::size_t getsOf(const ServiceLook& look) const;

private:
    struct State;

    ServicesTestServer& m_server;
    const ServiceChangeCase& m_change;
    std::shared_ptr<State> m_state;
};

// Serves the case's paths at `server`, reads each look, makes the change end as `ending` and reads each look again.
// `forgetCaches` runs first, so that no view a case before left cached answers this case's first looks; `clock`,
// under which the library runs, ends a change that times out.
void checkLooksAfterChange(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending,
                           const std::function<void()>& forgetCaches, ChangeTimeOutClock& clock);

}  // namespace cstest

// A host's change of what a service holds, followed by the host's own look at what the change touched, against a
// stand-in service at the services test server. The service makes the change and answers it, or ends the request
// badly (it drops the connection, or answers with a server error), or refuses it without making it. After a change
// the service made and ended badly, every look must reach the service and show the change; after an answered one,
// every look shows the change (from a view the change brought in line, or from the service); after a refusal, a
// look the library caches is answered from its cache and still shows the state before.
#pragma once

#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include <corservices/core/tasks/AsyncResultBase.h>

#include <functional>
#include <string>
#include <vector>

namespace cstest {

// One thing the host looks at: the service's answers to its GET before and after the change, and the host's call
// that reads it, giving what the host is shown (a text of the row's choosing).
struct ServiceLook {
    std::string path;
    std::string answerBefore;
    std::string answerAfter;
    std::function<std::string()> read;
    std::string shownBefore;
    std::string shownAfter;
    // The library answers this look from a cache of its own within the cache's lifetime.
    bool cached = false;
    // A text the look's GET holds in its target, where looks share a path; empty: a GET of the path that holds
    // no other look's text.
    std::string query = "";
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
};

enum class ChangeEnding { Answered, Dropped, ServerError, Refused };
// The endings of a change whose answer the tests do not write.
inline constexpr ChangeEnding kChangeEndings[] = {ChangeEnding::Dropped, ChangeEnding::ServerError,
                                                  ChangeEnding::Refused};
inline constexpr ChangeEnding kChangeEndingsWithAnswer[] = {ChangeEnding::Answered, ChangeEnding::Dropped,
                                                            ChangeEnding::ServerError, ChangeEnding::Refused};
const char* changeEndingName(ChangeEnding ending);

// Serves the case's paths at `server`, reads each look, makes the change end as `ending` and reads each look again.
// `forgetCaches` runs first, so that no view a case before left cached answers this case's first looks.
void checkLooksAfterChange(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending,
                           const std::function<void()>& forgetCaches);

// What a look at `result` shows: `shown` of its value once it succeeded, else "failed <code>".
template <class Result, class Show>
std::string shownBy(const Result& result, Show shown)
{
    if (!result.wait(kCallDeadlineMs))
        return "still running";
    if (!result.hasSucceeded())
        return "failed " + std::to_string(result.getError().m_code);
    return shown(result.getResult());
}

}  // namespace cstest

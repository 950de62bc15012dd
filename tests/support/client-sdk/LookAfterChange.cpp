// The stand-in service of a change and its looks, and the check of what the host is shown.
#include "tests/support/client-sdk/LookAfterChange.h"

#include "corservices/core/http/HttpErrors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>

namespace cstest {

namespace {

ScriptedResponse endingReply(ChangeEnding ending, const std::string& answer)
{
    switch (ending) {
    case ChangeEnding::Answered:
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

// The look a GET is for: one whose text its target holds, else one of its path without a text.
const ServiceLook* lookOf(const ServiceChangeCase& change, const ReceivedRequest& request)
{
    const ServiceLook* found = nullptr;
    for (const ServiceLook& look : change.looks) {
        if (request.method != "GET" || request.path() != look.path)
            continue;
        if (!look.query.empty() && request.target.find(look.query) != std::string::npos)
            return &look;
        if (look.query.empty() && !found)
            found = &look;
    }
    if (found) {
        for (const ServiceLook& look : change.looks) {
            if (!look.query.empty() && look.path == found->path && request.target.find(look.query) != std::string::npos)
                return nullptr;
        }
    }
    return found;
}

// One route per path: the change at its method and path, and the looks' answers, which turn to their state after
// the change once the service made it.
void serveChange(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending)
{
    const auto made = std::make_shared<std::atomic<bool>>(false);
    std::set<std::string> paths = {change.path};
    for (const ServiceLook& look : change.looks)
        paths.insert(look.path);
    for (const std::string& path : paths) {
        server.http().route(path, [made, change, ending](const ReceivedRequest& request) {
            if (request.method == change.method && request.path() == change.path) {
                if (ending != ChangeEnding::Refused)
                    made->store(true);
                return endingReply(ending, change.answer);
            }
            if (const ServiceLook* look = lookOf(change, request))
                return ScriptedResponse::withBody(200, made->load() ? look->answerAfter : look->answerBefore);
            return ScriptedResponse::withBody(404, serviceErrorJson(404, 3, "no such resource"));
        });
    }
}

std::size_t getsOf(const ServicesTestServer& server, const ServiceChangeCase& change, const ServiceLook& look)
{
    std::size_t gets = 0;
    for (const ReceivedRequest& request : server.requestsOf("GET", look.path))
        gets += lookOf(change, request) == &look ? 1 : 0;
    return gets;
}

}  // namespace

const char* changeEndingName(ChangeEnding ending)
{
    switch (ending) {
    case ChangeEnding::Answered:
        return "made and answered";
    case ChangeEnding::Dropped:
        return "made, then the connection dropped";
    case ChangeEnding::ServerError:
        return "made, then a server error";
    case ChangeEnding::Refused:
        return "refused";
    }
    return "";
}

void checkLooksAfterChange(ServicesTestServer& server, const ServiceChangeCase& change, ChangeEnding ending,
                           const std::function<void()>& forgetCaches)
{
    SCOPED_TRACE(change.name + ", " + changeEndingName(ending));
    forgetCaches();
    serveChange(server, change, ending);
    std::vector<std::size_t> gets;
    for (const ServiceLook& look : change.looks) {
        ASSERT_EQ(look.read(), look.shownBefore) << look.path;
        gets.push_back(getsOf(server, change, look));
    }
    const std::size_t sent = server.requestsOf(change.method, change.path).size();
    const corservices::AsyncResultBase changed = change.change();
    ASSERT_TRUE(completes(changed));
    ASSERT_EQ(changed.hasFailed(), ending != ChangeEnding::Answered) << changed.getError().m_message.getUtf8();
    if (ending == ChangeEnding::Dropped) {
        EXPECT_EQ(changed.getError().m_code, change.repeatSafe ? corservices::HttpErrors::TRANSFER_FAILED
                                                               : corservices::Errors::REQUEST_OUTCOME_UNKNOWN)
            << changed.getError().m_message.getUtf8();
    }
    // libcurl sends a request safe to repeat again on a fresh connection when the one it reused dies.
    const std::size_t arrived = server.requestsOf(change.method, change.path).size() - sent;
    if (change.repeatSafe) {
        EXPECT_GE(arrived, 1u);
    } else {
        EXPECT_EQ(arrived, 1u);
    }
    for (std::size_t n = 0; n < change.looks.size(); ++n) {
        const ServiceLook& look = change.looks[n];
        if (ending == ChangeEnding::Refused) {
            EXPECT_EQ(look.read(), look.shownBefore) << look.path;
            if (look.cached) {
                EXPECT_EQ(getsOf(server, change, look), gets[n]) << look.path << ": a refusal changed nothing";
            }
            continue;
        }
        EXPECT_EQ(look.read(), look.shownAfter) << look.path;
        // An answered change may have brought the view in line itself.
        if (ending != ChangeEnding::Answered) {
            EXPECT_GT(getsOf(server, change, look), gets[n]) << look.path << ": the look did not reach the service";
        }
    }
}

}  // namespace cstest

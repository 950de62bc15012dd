// An example host of the services library, the road of a game from its start to its end: hands the library its
// log and memory tables, points it at a services address, creates a session with an account of the platform
// (handing back the telemetry events the last run kept), makes one call of each client the library offers, then
// ends as a game must: the events not sent yet come back from the library and are kept in a file for the next
// start, the session is deleted and the library shut down.
//
//   session_host <services host[:port]> <CA file, or "" for the system's> <application id> <e-mail> <password>
//                <file of the kept events>
//
// Exit status: 0 when every call succeeded, 1 when one failed (the library's error code and message are printed),
// 2 for arguments it refuses (what is wrong is printed, with the usage).
#include "CallOutcome.h"
#include "ClientCalls.h"
#include "HostTables.h"
#include "KeptEvents.h"

#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/types/Guid.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventTypeInfo.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: session_host <services host[:port]> <CA file, or \"\" for the system's> <application id> <e-mail> "
    "<password> <file of the kept events>\n";

// What is wrong with "host[:port]", or "" when nothing is.
std::string checkServicesAddress(std::string_view address)
{
    if (address.empty())
        return "the services address is empty";
    if (address.find("://") != std::string_view::npos || address.find('/') != std::string_view::npos)
        return "the services address \"" + std::string(address) + "\" must be host[:port], without a scheme or path";
    const std::size_t colon = address.rfind(':');
    if (colon == 0)
        return "the services address \"" + std::string(address) + "\" has no host";
    if (colon == std::string_view::npos)
        return "";
    const std::string_view port = address.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
        return "the services port \"" + std::string(port) + "\" is not a number from 1 to 65535";
    return "";
}

// What is wrong with the arguments (without the program's name), or "" when nothing is.
std::string checkArguments(char** arguments)
{
    if (std::string error = checkServicesAddress(arguments[0]); !error.empty())
        return error;
    const std::string caFile = arguments[1];
    if (!caFile.empty()) {
        std::FILE* file = std::fopen(caFile.c_str(), "rb");
        if (!file)
            return "the CA file \"" + caFile + "\" cannot be read";
        std::fclose(file);
    }
    if (!corservices::Guid::isValid(corservices::String(arguments[2]), false))
        return "the application id \"" + std::string(arguments[2]) +
               "\" is not a valid GUID (hexadecimal digits in groups of 8-4-4-4-12 joined by hyphens, not all zero)";
    if (arguments[3][0] == '\0')
        return "the e-mail is empty";
    if (arguments[4][0] == '\0')
        return "the password is empty";
    if (arguments[5][0] == '\0')
        return "the file of the kept events is empty";
    return "";
}

const char* configureRefusal(corservices::ConfigureResult::Enum result)
{
    switch (result) {
    case corservices::ConfigureResult::InvalidApplicationId: return "the application id is not valid";
    case corservices::ConfigureResult::InvalidApplicationBuildId: return "the application build id is not valid";
    case corservices::ConfigureResult::InvalidEnvironment: return "the environment is not valid";
    case corservices::ConfigureResult::Success: break;
    }
    return "the library is configured already";
}

// The game's configuration is a local of its own: it holds a JSON value of the library, and the library shuts
// down only once the host holds none. It names the game's own events that are kept when they cannot be sent.
corservices::ConfigureResult::Enum configure(const char* servicesHost, const char* caFile, const char* applicationId)
{
    const corservices::Vector<corservices::EventTypeInfo> keptEvents(
        1, corservices::EventTypeInfo(corservices::EventType::Custom, "example"));
    // The game-start event's data: what the game tells of itself at each start.
    const corservices::Json gameStart("{\"host\":\"session_host\"}");
    const corservices::GameConfig game(corservices::ApplicationId(corservices::String(applicationId)), "", "1.0",
                                       gameStart, corservices::Environment::Prod,
                                       corservices::GameConfigConsole(), "", keptEvents);
    const corservices::SystemConfig system(corservices::ThreadingConfig(), corservices::HttpConfig(),
                                           corservices::ServicesConfig(servicesHost, caFile));
    return corservices::configureSdk(game, system);
}

// The end a game must make before it quits: every event the library has not sent yet (it tries once more) comes
// back as text, which the host keeps for its next start; then the session goes. The kept file is left as it was
// when the events could not be had.
int endSession(corservices::Facade& facade, const std::string& keptEventsFile)
{
    int status = 0;
    corservices::AsyncResult<corservices::String> unsent = facade.getEventClient().popUnsentEvents(corservices::String());
    if (example::succeeded(unsent, "unsent events")) {
        const std::string text = unsent.getResult().getUtf8();
        if (!example::keepEvents(keptEventsFile, text)) {
            std::fprintf(stderr, "session_host: the kept events could not be written to %s\n", keptEventsFile.c_str());
            status = 1;
        } else if (text.empty()) {
            std::printf("unsent events: none\n");
        } else {
            std::printf("unsent events kept: %zu bytes\n", text.size());
        }
    } else {
        status = 1;
    }
    corservices::AsyncResult<void*> deleted = facade.deleteSession();
    if (!example::succeeded(deleted, "deleting the session"))
        return 1;
    std::printf("session deleted\n");
    return status;
}

// One session: created with the events the last run kept, every client called once, then ended.
int runSession(const char* servicesAddress, const char* email, const char* password, const std::string& keptEventsFile)
{
    const std::string kept = example::readKeptEvents(keptEventsFile);
    if (!kept.empty())
        std::printf("kept events handed back: %zu bytes\n", kept.size());
    corservices::Facade facade;
    const corservices::PlayerCredentials credentials(email, password, corservices::RememberMe::Disabled);
    // The player-start event's data, and the events the last run kept.
    const corservices::SessionConfig config(corservices::SessionConfig::EventsParms(
        corservices::Json("{\"mode\":\"example\"}"), corservices::String(kept.c_str())));
    corservices::AsyncResult<void*> created = facade.createSession(credentials, config);
    if (!example::succeeded(created, "creating the session"))
        return 1;
    std::printf("session created\n");
    const int failures = example::callEachClient(facade, servicesAddress);
    const int ended = endSession(facade, keptEventsFile);
    return failures == 0 ? ended : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "session_host: %d arguments given, 6 needed\n%s", argc - 1, kUsage);
        return 2;
    }
    example::installHostTables();
    corservices::setupCJSON();
    // After the tables: the library's texts take their memory from them.
    if (const std::string error = checkArguments(argv + 1); !error.empty()) {
        std::fprintf(stderr, "session_host: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    if (const corservices::ConfigureResult::Enum result = configure(argv[1], argv[2], argv[3]);
        result != corservices::ConfigureResult::Success) {
        std::fprintf(stderr, "session_host: the library refused the game configuration: %s\n",
                     configureRefusal(result));
        return 1;
    }
    const int status = runSession(argv[1], argv[4], argv[5], argv[6]);
    // The library answers "not yet" while its last jobs end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (corservices::uninitializeSdk() != corservices::UninitializeResult::Success) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "session_host: the library did not shut down\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("shut down\n");
    return status;
}

// An example host of the services library: hands the library its log and memory tables, points it at a services
// address, creates a session with an account of the platform, prints the feature switches the session's
// configuration set, lists the player's friends and the news published for the player, pushes a telemetry event
// (sent when the session ends), reads an item of the game's store, deletes the session and shuts the library down.
//
//   session_host <services host[:port]> <CA file, or "" for the system's> <application id> <e-mail> <password>
//
// Exit status: 0 when every call succeeded, 1 when one failed (the library's error code and message are printed),
// 2 for arguments it refuses (what is wrong is printed, with the usage).
#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/types/Guid.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventInfoCustom.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/news/NewsClient.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

void logInit(std::uint32_t) {}
void memInit(std::uint32_t) {}

// The library's log lines go to the standard error.
void logWrite(std::uint32_t, std::uint32_t, const char* text, const char*, std::uint32_t)
{
    std::fprintf(stderr, "%s\n", text);
}

void* memAlloc(std::uint32_t size, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, const char*, const char*,
               std::uint32_t, std::uint64_t)
{
    return std::malloc(size == 0 ? 1 : size);
}

void memFree(void* block, std::uint32_t, const char*, std::uint32_t)
{
    std::free(block);
}

int fail(const char* what, const corservices::ErrorDetails& error)
{
    std::fprintf(stderr, "session_host: %s (code %u): %s\n", what, error.m_code, error.m_message.getUtf8());
    return 1;
}

constexpr const char* kUsage =
    "usage: session_host <services host[:port]> <CA file, or \"\" for the system's> <application id> <e-mail> "
    "<password>\n";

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

// How long a call of the library may take here. The library bounds each call itself (its retries of an unreachable
// address take about 45 seconds); this only keeps the example from hanging.
constexpr std::uint64_t kCallWaitMs = 120000;

// Waits for `call` to complete; one still running after kCallWaitMs is cancelled, so that its details are the
// library's outcome rather than those of a call not complete yet.
void waitForOutcome(corservices::AsyncResultBase& call, const char* what)
{
    if (call.wait(kCallWaitMs))
        return;
    std::fprintf(stderr, "session_host: %s took more than %llu seconds: cancelled\n", what,
                 static_cast<unsigned long long>(kCallWaitMs / 1000));
    call.cancel();
}

// Prints the player's friends (their names on the maker's platform) and the titles of the news published for the
// player in the game's space.
int printFriendsAndNews(corservices::Facade& facade)
{
    corservices::AsyncResult<corservices::Vector<corservices::FriendInfo>> friends =
        facade.getFriendClient().requestFriends(corservices::FriendClient::All);
    waitForOutcome(friends, "listing the friends");
    if (!friends.hasSucceeded())
        return fail("the friends were not listed", friends.getError());
    std::printf("%zu friends\n", friends.getResult().size());
    for (const corservices::FriendInfo& friendInfo : friends.getResult()) {
        if (friendInfo.m_infoClub.isValid())
            std::printf("friend: %s\n", friendInfo.m_infoClub->m_profileInfo.m_nameOnPlatform.getUtf8());
    }
    corservices::AsyncResult<corservices::Vector<corservices::NewsInfo>> news =
        facade.getNewsClient().requestProfileNews(corservices::SpaceId(), corservices::CountryName::NotSpecified);
    waitForOutcome(news, "listing the news");
    if (!news.hasSucceeded())
        return fail("the news were not listed", news.getError());
    std::printf("%zu news\n", news.getResult().size());
    for (const corservices::NewsInfo& item : news.getResult())
        std::printf("news: %s\n", item.m_title.getUtf8());
    return 0;
}

// The store item a demo game sells in its space.
constexpr const char* kDemoStoreItem = "5701a3c2-0000-4000-8000-000000000001";

// Pushes the game's own event (the library sends it on its period, or when the session ends) and prints the demo
// item of the game's store.
int pushEventAndReadStore(corservices::Facade& facade)
{
    const corservices::PushEventResult::Enum pushed = facade.getEventClient().pushEvent(
        corservices::EventInfoCustom("example", corservices::Json("{\"step\":\"signed in\"}")));
    std::printf("event pushed: %d\n", static_cast<int>(pushed));
    const corservices::Vector<corservices::StoreItemId> items(
        1, corservices::StoreItemId(corservices::String(kDemoStoreItem)));
    corservices::AsyncResult<corservices::Vector<corservices::StoreItem>> read =
        facade.getSecondaryStoreClient().requestItems(items, corservices::SpaceId());
    waitForOutcome(read, "reading the store");
    if (!read.hasSucceeded())
        return fail("the store was not read", read.getError());
    std::printf("%zu store items\n", read.getResult().size());
    for (const corservices::StoreItem& item : read.getResult())
        std::printf("store item: %s\n", item.m_nameId.getUtf8());
    return 0;
}

// Prints every feature switch of the session's configuration, the friends and the news, pushes an event and reads
// the store, then deletes the session.
int printSwitchesAndDeleteSession(corservices::Facade& facade)
{
    std::printf("session created\n");
    const corservices::FeatureSwitch& switches = facade.getConfigurationClient().getFeatureSwitch();
    for (int id = 0; id <= corservices::FeatureSwitchId::WebSocketClient; ++id) {
        const auto switchId = static_cast<corservices::FeatureSwitchId::Enum>(id);
        std::printf("%s: %s\n", corservices::FeatureSwitchId::getString(switchId), switches.isEnabled(switchId) ? "on" : "off");
    }
    int listed = printFriendsAndNews(facade);
    if (listed == 0)
        listed = pushEventAndReadStore(facade);
    corservices::AsyncResult<void*> deleted = facade.deleteSession();
    waitForOutcome(deleted, "deleting the session");
    if (!deleted.hasSucceeded())
        return fail("the session was not deleted", deleted.getError());
    std::printf("session deleted\n");
    return listed;
}

// The game's configuration is a local of its own: it holds a JSON value of the library, and the library shuts
// down only once the host holds none.
corservices::ConfigureResult::Enum configure(const char* servicesHost, const char* caFile, const char* applicationId)
{
    const corservices::GameConfig game(corservices::ApplicationId(corservices::String(applicationId)), "", "1.0",
                                       corservices::Json(), corservices::Environment::Prod,
                                       corservices::GameConfigConsole(), "", {});
    const corservices::SystemConfig system(corservices::ThreadingConfig(), corservices::HttpConfig(),
                                           corservices::ServicesConfig(servicesHost, caFile));
    return corservices::configureSdk(game, system);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "session_host: %d arguments given, 5 needed\n%s", argc - 1, kUsage);
        return 2;
    }
    qel_log_dll_interface log{};
    log.pQelLogLibInit = &logInit;
    log.pQelLogOutput = &logWrite;
    qel_mem_dll_interface mem{};
    mem.pQelMemLibInit = &memInit;
    mem.pQelMemAlloc = &memAlloc;
    mem.pQelMemFree = &memFree;
    corservices::initializeQel(&log, &mem);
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
    int status = 0;
    {
        corservices::Facade facade;
        const corservices::PlayerCredentials credentials(argv[4], argv[5], corservices::RememberMe::Disabled);
        corservices::AsyncResult<void*> created = facade.createSession(credentials, corservices::SessionConfig());
        waitForOutcome(created, "creating the session");
        status = created.hasSucceeded() ? printSwitchesAndDeleteSession(facade)
                                        : fail("the session was not created", created.getError());
    }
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

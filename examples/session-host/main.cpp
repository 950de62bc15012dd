// An example host of the services library: hands the library its log and memory tables, points it at a services
// address, creates a session with an account of the platform, prints the feature switches the session's
// configuration set, deletes the session and shuts the library down.
//
//   session_host <services host[:port]> <CA file, or "" for the system's> <application id> <e-mail> <password>
#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/json/JsonNodesPoolManager.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/services/configuration/FeatureSwitch.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Prints every feature switch of the session's configuration, then deletes the session.
int printSwitchesAndDeleteSession(corservices::Facade& facade)
{
    std::printf("session created\n");
    const corservices::FeatureSwitch& switches = facade.getConfigurationClient().getFeatureSwitch();
    for (int id = 0; id <= corservices::FeatureSwitchId::WebSocketClient; ++id) {
        const auto switchId = static_cast<corservices::FeatureSwitchId::Enum>(id);
        std::printf("%s: %s\n", corservices::FeatureSwitchId::getString(switchId), switches.isEnabled(switchId) ? "on" : "off");
    }
    corservices::AsyncResult<void*> deleted = facade.deleteSession();
    deleted.wait(30000);
    if (!deleted.hasSucceeded())
        return fail("the session was not deleted", deleted.getError());
    std::printf("session deleted\n");
    return 0;
}

// The game's configuration is a local of its own: it holds a JSON value of the library, and the library shuts
// down only once the host holds none.
bool configure(const char* servicesHost, const char* caFile, const char* applicationId)
{
    const corservices::GameConfig game(corservices::ApplicationId(corservices::String(applicationId)), "", "1.0",
                                       corservices::Json(), corservices::Environment::Prod,
                                       corservices::GameConfigConsole(), "", {});
    const corservices::SystemConfig system(corservices::ThreadingConfig(), corservices::HttpConfig(),
                                           corservices::ServicesConfig(servicesHost, caFile));
    return corservices::configureSdk(game, system) == corservices::ConfigureResult::Success;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <services host[:port]> <CA file or \"\"> <application id> <e-mail> <password>\n",
                     argv[0]);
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

    if (!configure(argv[1], argv[2], argv[3])) {
        std::fprintf(stderr, "session_host: the game configuration was refused\n");
        return 1;
    }
    int status = 0;
    {
        corservices::Facade facade;
        const corservices::PlayerCredentials credentials(argv[4], argv[5], corservices::RememberMe::Disabled);
        corservices::AsyncResult<void*> created = facade.createSession(credentials, corservices::SessionConfig());
        created.wait(30000);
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

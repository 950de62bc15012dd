// Creating and releasing the instances manager around a test.
#include "tests/support/client-sdk/LibraryInstance.h"

#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/OutputFormat.h"
#include "corservices/core/tasks/Scheduler.h"

#include <corservices/core/configs/SystemConfig.h>
#include <corservices/core/helpers/InstancesManager.h>

#include <algorithm>
#include <cstdint>
#include <thread>

namespace cstest {

namespace {

constexpr std::uint64_t kReleasePassMilliseconds = 10;

}  // namespace

corservices::GameConfig testGameConfig()
{
    // No game-start data: an invalid view is made without the JSON node pools, which many tests never set up.
    const corservices::Json noStartData(static_cast<const char*>(nullptr));
    return corservices::GameConfig(corservices::ApplicationId(corservices::String(kTestApplicationId)), "", "1.0",
                                   noStartData, corservices::Environment::Prod,
                                   corservices::GameConfigConsole(), "", {});
}

LibraryInstance::LibraryInstance(SchedulerThread schedulerThread)
{
    corservices::InstancesManager::createInstance(testGameConfig(), corservices::SystemConfig());
    if (schedulerThread == SchedulerThread::Idle)
        corservices::InstancesManager::getInstanceNoCheck()->getScheduler().setWorkerThreadIdle();
    // The version line and whatever the instance's threads wrote while starting belong to no test.
    TestHost::instance().takeLogLines();
}

LibraryInstance::~LibraryInstance()
{
    // As a host's uninitialize: the last release cancels every job and answers "pending" until they have ended,
    // which an idle scheduler's jobs do only in a dispatch pass.
    while (corservices::InstancesManager::releaseInstance() == corservices::UninitializeResult::PendingJobs) {
        corservices::InstancesManager::getInstanceNoCheck()->getScheduler().singleThreadDispatch(kReleasePassMilliseconds);
        std::this_thread::yield();
    }
}

corservices::EventLog& LibraryInstance::eventLog()
{
    return corservices::InstancesManager::getInstanceNoCheck()->getEventLog();
}

void LibraryInstance::showPlainLines()
{
    eventLog().getOutputFormat().setShowTag(corservices::OutputFormat::TimeOfDay, false);
}

std::vector<std::string> takeLogTexts()
{
    std::vector<std::string> texts;
    for (const HostLogLine& line : TestHost::instance().takeLogLines())
        texts.push_back(line.text);
    return texts;
}

std::size_t countContaining(const std::vector<std::string>& texts, const std::string& part)
{
    const auto holds = [&](const std::string& text) { return text.find(part) != std::string::npos; };
    return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), holds));
}

bool anyContains(const std::vector<std::string>& texts, const std::string& part)
{
    return countContaining(texts, part) != 0;
}

}  // namespace cstest

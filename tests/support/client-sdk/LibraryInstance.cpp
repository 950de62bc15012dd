// Creating and releasing the instances manager around a test.
#include "tests/support/client-sdk/LibraryInstance.h"

#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/OutputFormat.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace cstest {

corservices::GameConfig testGameConfig()
{
    return corservices::GameConfig(corservices::ApplicationId(corservices::String(kTestApplicationId)), "", "1.0",
                                   corservices::Json(), corservices::Environment::Prod,
                                   corservices::GameConfigConsole(), "", {});
}

LibraryInstance::LibraryInstance(const corservices::SystemConfig& systemConfig)
{
    corservices::InstancesManager::createInstance(testGameConfig(), systemConfig);
}

LibraryInstance::~LibraryInstance()
{
    corservices::InstancesManager::releaseInstance();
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

}  // namespace cstest

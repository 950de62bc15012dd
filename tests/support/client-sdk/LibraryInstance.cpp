// Creating and releasing the instances manager around a test.
#include "tests/support/client-sdk/LibraryInstance.h"

#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/instances/InstancesManager.h"
#include "corservices/core/log/OutputFormat.h"

namespace cstest {

LibraryInstance::LibraryInstance()
{
    corservices::InstancesManager::createInstance();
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

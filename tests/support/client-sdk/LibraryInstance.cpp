// Creating and releasing the instances manager around a test.
#include "tests/support/client-sdk/LibraryInstance.h"

#include "corservices/core/instances/InstancesManager.h"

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

}  // namespace cstest

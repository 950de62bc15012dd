// The single instances manager.
#include "corservices/core/instances/InstancesManager.h"

namespace corservices {

InstancesManager* InstancesManager::s_instance = nullptr;

InstancesManager* InstancesManager::getInstanceNoCheck()
{
    return s_instance;
}

}  // namespace corservices

// The log gate and hand-over through the instance's event log.
#include "corservices/core/log/InstancesHelper.h"

#include "corservices/core/instances/InstancesManager.h"

namespace corservices::InstancesHelper {

bool isLogEnabled(LogLevel::Enum level, LogCategory::Enum category)
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance && instance->getEventLog().isLogEnabled(level, category);
}

void outputLog(LogLevel::Enum level, LogCategory::Enum category, const String& text, const char* file,
               std::uint32_t line)
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (instance)
        instance->getEventLog().outputLog(level, category, text, file, line);
}

}  // namespace corservices::InstancesHelper

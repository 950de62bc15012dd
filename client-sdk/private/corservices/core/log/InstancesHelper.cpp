// The log gate and hand-over through the instance's event log, and the hand-over of remote logs to a facade.
#include "corservices/core/log/InstancesHelper.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/Json.h>

namespace corservices::InstancesHelper {

// Connects free logging functions to the current library instance, and remote logs to the logger
// of a given facade. Local logging does nothing while there is no instance: the gate answers false
// and the output drops the line. The instance is looked up anew on each call, so no pointer to it
// is kept here.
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

void sendRemoteLog(FacadeInternal& facade, LogLevel::Enum level, LogCategory::Enum category, const String& text,
                   const Json& fields)
{
    // Takes the logger from the facade, not the instance, and does not consult the event log's
    // threshold or categories here.
    RemoteLoggerSdk& logger = facade.getRemoteLoggerInstance();
    const RemoteLogLevel::Enum remoteLevel = RemoteLoggerHelper::getRemoteLoggerLevel(level);
    // With no fields to send, the overload without a fields argument is used.
    if (fields.getItemsCount() == 0)
        logger.sendRemoteLog(remoteLevel, category, text);
    else
        logger.sendRemoteLog(remoteLevel, category, fields, text);
}

ApplicationId getApplicationId()
{
    const InstancesManager* instance = InstancesManager::getInstance();
    // Without an instance the caller gets a default-constructed id, not an error.
    return instance ? instance->getApplicationId() : ApplicationId();
}

}  // namespace corservices::InstancesHelper

// The locale code kept by the library's instance, read and set for callers that hold no instance pointer.
#include "corservices/core/localization/LocalizationHelper.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

String LocalizationHelper::getLocaleCode()
{
    const InstancesManager* instance = InstancesManager::getInstance();
    return instance ? instance->getLocaleCode() : String();
}

void LocalizationHelper::setLocaleCode(const String& code)
{
    if (InstancesManager* instance = InstancesManager::getInstance())
        instance->setLocaleCode(code);
}

}  // namespace corservices

// The game's population data.
#include <corservices/services/profile/DynamicPopulationCustomParams.h>

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

void DynamicPopulationCustomParams::addCustomDataSingleValue(const String& key, const String& value)
{
    if (!key.isEmpty())
        m_customDataSingleValues.emplace_back(key, value);
}

void DynamicPopulationCustomParams::addCustomDataRange(const String& key, int value)
{
    if (!key.isEmpty())
        m_customDataRanges.emplace_back(key, value);
}

void DynamicPopulationCustomParams::addCustomDataMultiValues(const String& key, const Vector<String>& values)
{
    if (!key.isEmpty())
        m_customDataMultiValues.emplace_back(key, values);
}

bool DynamicPopulationCustomParams::hasCustomParams() const
{
    return !m_customDataRanges.empty() || !m_customDataSingleValues.empty() || !m_customDataMultiValues.empty();
}

void DynamicPopulationCustomParams::addPlatformDefaults(const SpaceId& spaceId)
{
    const InstancesManager* instance = InstancesManager::getInstance();
    addCustomDataSingleValue("CS_SDK_APPLICATION_BUILD_ID", instance ? instance->getApplicationBuildId() : String());
    if (!m_spaceId.isValid())
        m_spaceId = spaceId;
}

}  // namespace corservices

// The game's population data.
#include <corservices/services/profile/DynamicPopulationCustomParams.h>

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/JsonWriter.h>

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

Json DynamicPopulationCustomParams::getJson() const
{
    JsonWriter data(JsonWriterType::Object);
    for (const DynamicPopulationCustomDataRange& range : m_customDataRanges)
        data[range.m_key] = range.m_value;
    for (const DynamicPopulationCustomDataSingleValue& single : m_customDataSingleValues)
        data[single.m_key] = single.m_value;
    for (const DynamicPopulationCustomDataMultiValues& multi : m_customDataMultiValues)
        data[multi.m_key] = multi.m_values;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Population,
                    "corservices::DynamicPopulationCustomParams::getJson " << data.renderContent(JsonWriter::Unformatted));
    return data.getJson();
}

void DynamicPopulationCustomParams::addPlatformDefaults(const SpaceId& spaceId)
{
    const InstancesManager* instance = InstancesManager::getInstance();
    addCustomDataSingleValue("CS_SDK_APPLICATION_BUILD_ID", instance ? instance->getApplicationBuildId() : String());
    if (!m_spaceId.isValid())
        m_spaceId = spaceId;
}

}  // namespace corservices

// What the game tells the services about the player for the player's populations of a space: numbers, texts and
// lists of texts under keys of the game's choosing. An empty key is ignored; keys are not checked for duplicates.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/profile/DynamicPopulationCustomDataMultiValues.h>
#include <corservices/services/profile/DynamicPopulationCustomDataRange.h>
#include <corservices/services/profile/DynamicPopulationCustomDataSingleValue.h>

namespace corservices {

class CORSERVICES_API DynamicPopulationCustomParams {
public:
    explicit DynamicPopulationCustomParams(const SpaceId& spaceId = SpaceId()) : m_spaceId(spaceId) {}

    void addCustomDataSingleValue(const String& key, const String& value);
    void addCustomDataRange(const String& key, int value);
    void addCustomDataMultiValues(const String& key, const Vector<String>& values);
    bool hasCustomParams() const;
    // The custom data as one JSON object: the ranges (numbers), then the single values (texts), then the multi
    // values (arrays of texts), each in the order added; "{}" without custom data.
    Json getJson() const;

    const SpaceId& getSpaceId() const { return m_spaceId; }
    void setSpaceId(const SpaceId& spaceId) { m_spaceId = spaceId; }
    const Vector<DynamicPopulationCustomDataSingleValue>& getSingleValues() const { return m_customDataSingleValues; }
    const Vector<DynamicPopulationCustomDataMultiValues>& getMultiValues() const { return m_customDataMultiValues; }

    // The library's own: the application build id as "CS_SDK_APPLICATION_BUILD_ID", and `spaceId` when the
    // params name no valid space.
    CORSERVICES_INTERNAL void addPlatformDefaults(const SpaceId& spaceId);

private:
    SpaceId m_spaceId;
    Vector<DynamicPopulationCustomDataRange> m_customDataRanges;
    Vector<DynamicPopulationCustomDataSingleValue> m_customDataSingleValues;
    Vector<DynamicPopulationCustomDataMultiValues> m_customDataMultiValues;
};

}  // namespace corservices

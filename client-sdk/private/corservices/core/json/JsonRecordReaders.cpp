// The parts of the shared record readers that do not depend on the owner's record type.
#include "corservices/core/json/JsonRecordReaders.h"

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/types/Guid.h>

namespace corservices {

bool parseStringList(const Json& array, Vector<String>& target)
{
    const Vector<Json> elements = array.getValueArray();
    Vector<String> texts;
    texts.reserve(elements.size());
    for (const Json& element : elements) {
        if (element.isTypeString())
            texts.push_back(element.getValueString());
    }
    target = texts;
    return true;
}

namespace JsonRecordReaders_BF {

bool readRetryDelays(const Json& object, std::int32_t (&delays)[4])
{
    const JsonFieldBinding fields[] = {
        {&delays[0], "initialDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&delays[1], "incrementFactorMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&delays[2], "randomDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&delays[3], "connectionLostDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(fields, object.getItems(), nullptr))
        return false;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (delays[i] < 0) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "Negative delay refused for: " << fields[i].key);
            return false;
        }
    }
    return true;
}

bool readRequiredSpace(const Json& object, String& id, String& spaceId)
{
    const JsonFieldBinding fields[] = {
        {&id, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(fields, object.getItems(), nullptr) && Guid::isValid(spaceId, false);
}

}  // namespace JsonRecordReaders_BF

}  // namespace corservices

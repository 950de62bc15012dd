// Reading update errors.
#include "corservices/services/primaryStore/PrimaryStoreUpdateErrorPrivate.h"

#include "corservices/core/json/ExtractionHelper.h"

namespace corservices {

// Reads one JSON error element through a table that binds each key to the address of a member of
// the caller's object, so the extraction helper writes the texts straight into it.
bool PrimaryStoreUpdateErrorPrivate::extractData(const Json& json, PrimaryStoreUpdateError& error)
{
    const JsonFieldBinding fields[] = {
        {&error.m_errorMessage, "errorMessage", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&error.m_primaryStoreItemId, "primaryStoreItemId", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(fields, json.getItems(), &error);
}

}  // namespace corservices

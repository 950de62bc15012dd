// Reading the populations of an answer.
#include "corservices/services/profile/PopulationsAnswer.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

bool PopulationsAnswer::readPopulation(const Json& element, PopulationInfo& population)
{
    const Json name = element["name"];
    const Json object = element["obj"];
    const Json subject = element["subject"];
    const Json spaceId = element["spaceId"];
    const Json assignmentTime = element["assignmentTime"];
    if (!element.isTypeObject() || !name.isTypeString() || !object.isValid() || !subject.isTypeString() ||
        !spaceId.isTypeString())
        return false;
    const bool timeGiven = assignmentTime.isValid() && !assignmentTime.isTypeNull();
    if (timeGiven && !assignmentTime.isTypeString())
        return false;
    population.m_name = name.getValueString();
    population.m_object = object.cloneInstance();
    population.m_subject = subject.getValueString();
    population.m_spaceId = SpaceId(spaceId.getValueString());
    if (timeGiven)
        population.m_assignmentTime = DateTimeHelper::parseDateISO8601(assignmentTime.getValueString());
    return !population.m_name.isEmpty() && !population.m_subject.isEmpty() &&
           (!timeGiven || population.m_assignmentTime.isValid());
}

bool PopulationsAnswer::readAnswer(const String& body, Vector<PopulationInfo>& populations, String& error)
{
    const Json json(body);
    if (!json.isTypeObject()) {
        error = "Request populations mapping failed. Invalid JSON in response's body: " + quoteMasked(body);
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Population, error);
        return false;
    }
    if (json.getItemsCount() == 0)
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Population, "Population configuration is missing? " << quoteMasked(body));
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Population, quoteMasked(json.renderContent(Json::Unformatted)));
    for (const Json& element : json["populations"].getValueArray()) {
        PopulationInfo population;
        if (!readPopulation(element, population)) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Population,
                            "Unexpected JSON format. Ignoring mapping: " << quoteMasked(element.renderContent(Json::Unformatted)));
            continue;
        }
        populations.push_back(population);
    }
    return true;
}

}  // namespace corservices

// Reading the complaints of a validation answer.
#include "corservices/services/user/ValidationReports.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

void ValidationReports::read(const Json& answer, Vector<UserInfoError>& errors)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::User,
                    "ValidationJson: " << endl << quoteMasked(answer.renderContent(Json::Unformatted)));
    for (const Json& member : answer.getItems()) {
        if (!member.isTypeArray() || member.getKey() != "validationReports")
            continue;
        for (const Json& element : member.getItems()) {
            UserInfoError error;
            error.parseJson(element);
            CORSERVICES_LOG(LogLevel::Error, LogCategory::User, "An error occured. " << error);
            errors.push_back(error);
        }
    }
}

}  // namespace corservices

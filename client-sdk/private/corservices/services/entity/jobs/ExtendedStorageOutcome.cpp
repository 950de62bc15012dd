// Reading how an extended storage transfer ended.
#include "corservices/services/entity/jobs/ExtendedStorageOutcome.h"

#include "corservices/core/tasks/Job.h"
#include "corservices/services/entity/EntityErrors.h"

namespace corservices {

bool ExtendedStorageOutcome::readTransferOutcome(Job& job, const AsyncResult<HttpResponse>& rest,
                                                 const char* stepName, const char* transferFailureText,
                                                 ErrorDetails& failure)
{
    if (rest.hasFailed()) {
        job.log(LogLevel::Error, LogCategory::Entity, String(transferFailureText) + " " + rest.getError().m_message);
        failure = ErrorDetails(rest.getError().m_code, transferFailureText, CORSERVICES_HERE);
        return false;
    }
    const HttpResponse& response = rest.getResult();
    if (response.isSuccessStatusCode()) {
        job.log(LogLevel::Debug, LogCategory::Entity, String(stepName) + " ExtendedStorage successfully streamed.");
        return true;
    }
    const String text =
        response.getStatusCode() == 404
            ? String("The extended storage doesn't seem to exists.")
            : "The extended storage request failed. Received HTTP status code: " +
                  String::getText(static_cast<unsigned int>(response.getStatusCode()));
    job.log(LogLevel::Error, LogCategory::Entity, text);
    failure = ErrorDetails(response.getStatusCode() == 404 ? EntityErrors::kExtendedStorageUploadFailed
                                                           : EntityErrors::kEntityFailure,
                           text, CORSERVICES_HERE);
    return false;
}

}  // namespace corservices

// How an extended storage transfer ended: a success status, a missing storage (404), another status, or a
// failed transfer, each failure logged through the job's log.
#pragma once

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/tasks/AsyncResult.h>

namespace corservices {

class Job;

namespace ExtendedStorageOutcome {
// True for a success status (logged at Debug with `stepName`); otherwise false with `failure` set.
bool readTransferOutcome(Job& job, const AsyncResult<HttpResponse>& rest, const char* stepName,
                         const char* transferFailureText, ErrorDetails& failure);
}  // namespace ExtendedStorageOutcome

}  // namespace corservices

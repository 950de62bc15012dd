// The failure of a watch that timed out.
#include "corservices/services/SharedResultWatch.h"

#include <corservices/core/types/String.h>

namespace corservices {

ErrorDetails SharedResultWatch::timedOut(const char* jobName, const AsyncResultBase& watched, Errors::ErrorCode code)
{
    const char* description = watched.getDescription();
    return ErrorDetails(code,
                        String(jobName) + ": " + (description ? description : "the shared request") +
                            " did not end within two minutes",
                        CORSERVICES_HERE);
}

}  // namespace corservices

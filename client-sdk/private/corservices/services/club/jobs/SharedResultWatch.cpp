// The failure of a club watch that timed out.
#include "corservices/services/club/jobs/SharedResultWatch.h"

#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/core/types/String.h>

namespace corservices {

ErrorDetails SharedResultWatch::timedOut(const char* jobName, const AsyncResultBase& watched)
{
    const char* description = watched.getDescription();
    return ErrorDetails(ClubErrorHandler::kClubErrorBase,
                        String(jobName) + ": " + (description ? description : "the shared request") +
                            " did not end within two minutes",
                        CORSERVICES_HERE);
}

}  // namespace corservices

// What the club friendship changes (invite, accept, remove) share: the switch-off and session checks, the log of a
// service error with the change's own prefix, the ending of the change on its answer, and the friend lists
// dropped once the service made the change or may have.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/friend/FriendCache.h"
#include "corservices/services/friend/jobs/FriendRequestCodes.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

class JobFriendChange : public JobCorservicesCall<void*> {
public:
    // A friend list cached before the change would not show it: the cache the change makes stale.
    void setChangedCache(const SmartPtr<FriendCache>& cache) { m_changedCache = cache; }

protected:
    // `errorPrefix` and `failureText` are borrowed: static texts.
    JobFriendChange(AsyncResultInternal<void*>& result, FacadeInternal& facade, const char* errorPrefix,
                    const char* failureText)
        : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
          m_errorPrefix(errorPrefix),
          m_failureText(failureText)
    {
    }

    // Fails with code 258 and `text` without a session; true while it is valid.
    bool hasSessionOrFail(const char* text)
    {
        if (hasValidSession())
            return true;
        log(LogLevel::Error, LogCategory::Friend, text);
        reportError(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
        return false;
    }
    // Ends the change: a status other than `requiredStatus` (0: any success status) is the change's failure.
    void reportChange(std::uint32_t requiredStatus)
    {
        const HttpResponse& response = getAsyncResultRest().getResult();
        if (requiredStatus != 0 && response.getStatusCode() != requiredStatus) {
            reportError(ErrorDetails(FriendRequestCodes::kChangeFailed, m_failureText, CORSERVICES_HERE));
            return;
        }
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
    }

private:
    ChangedViews getChangedViews() const override { return ChangedView::Friends; }
    void dropChangedView(ChangedView::Enum) override
    {
        if (m_changedCache.isValid())
            m_changedCache->clear();
    }

    void onRestError(const String& stepName, RestServerFault& fault) override
    {
        StringStream text;
        text << m_errorPrefix << stepName << "', " << hex << fault;
        log(LogLevel::Error, LogCategory::Friend, text.getContent());
    }

    const char* m_errorPrefix;
    const char* m_failureText;
    SmartPtr<FriendCache> m_changedCache;
};

}  // namespace corservices

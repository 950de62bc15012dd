// The batches of a user-information lookup.
#include "corservices/services/profile/jobs/JobRequestUserInfo.h"
#include "corservices/services/profile/jobs/UserRequestCodes.h"

#include "corservices/services/profile/jobs/JobRequestUsersBatch.h"

namespace corservices {

JobRequestUserInfo::JobRequestUserInfo(AsyncResultInternal<Map<UserId, UserInfo>>& result,
                                       const FacadeInterface& facade, const Vector<UserId>& userIds)
    : JobCorservicesCall<Map<UserId, UserInfo>>(
          result, facade, Job::Step(&JobRequestUserInfo::requestBatch, "JobRequestUserInfo::startRequest"),
          kInitialWaitMilliseconds),
      m_userIds(userIds),
      m_cursor(0),
      m_batchResult("JobRequestUserInfo"),
      m_batchSucceeded(false),
      m_jobManager(1, "JobRequestUserInfo")
{
}

void JobRequestUserInfo::requestBatch()
{
    if (m_userIds.empty()) {
        reportError(ErrorDetails(UserRequestCodes::kInvalidParameter, "Invalid parameter: empty list", CORSERVICES_HERE));
        return;
    }
    if (m_batchResult.hasSucceeded()) {
        m_batchSucceeded = true;
        for (const auto& [userId, user] : m_batchResult.getResult())
            m_users[userId] = user;
    } else if (m_batchResult.hasFailed()) {
        const ErrorDetails& error = m_batchResult.getError();
        const String message = "RequestUserInfoFromUserIds failed for the following reason: " + error.m_message;
        log(LogLevel::Error, LogCategory::User, message);
        reportError(ErrorDetails(error.m_code, message, CORSERVICES_HERE));
        return;
    }
    if (m_cursor >= m_userIds.size()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_users);
        return;
    }
    Vector<UserId> batch;
    for (; m_cursor < m_userIds.size() && batch.size() < kIdsPerRequest; ++m_cursor) {
        const UserId& userId = m_userIds[m_cursor];
        if (!userId.isValid()) {
            log(LogLevel::Warning, LogCategory::User,
                "No UserInfo is retrieved from invalid UserId: " + static_cast<const String&>(userId));
            continue;
        }
        batch.push_back(userId);
    }
    if (batch.empty()) {
        if (!m_batchSucceeded) {
            const char* text = "Invalid parameter: only invalid UserId";
            log(LogLevel::Error, LogCategory::User, text);
            reportError(ErrorDetails(UserRequestCodes::kInvalidParameter, text, CORSERVICES_HERE));
            return;
        }
        log(LogLevel::Debug, LogCategory::User, "No valid id for the current batch. No request sent for this batch");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_users);
        return;
    }
    m_batchResult = AsyncResultInternal<Map<UserId, UserInfo>>("ConsoleClient::requestUserInfo");
    m_jobManager.launch(m_batchResult,
                        SmartPtr<Job>(newObject<JobRequestUsersBatch>(
                            CORSERVICES_HERE, m_batchResult, static_cast<const FacadeInterface&>(*this), batch)));
    waitAsync(m_batchResult, &JobRequestUserInfo::requestBatch, "JobRequestUserInfo::startRequest");
}

}  // namespace corservices

// The batches of a profile lookup.
#include "corservices/services/profile/jobs/JobRequestProfiles.h"

#include "corservices/services/profile/jobs/JobRequestProfilesBatch.h"

#include <corservices/core/types/Guid.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kProfileLookupInvalidParameter = 1794;

bool needsGuid(ProfilesRequestType::Enum type)
{
    return type == ProfilesRequestType::ProfileId || type == ProfilesRequestType::UserId;
}

}  // namespace

JobRequestProfiles::JobRequestProfiles(AsyncResultInternal<Map<String, ProfileInfo>>& result,
                                       const FacadeInterface& facade, ProfilesRequestType::Enum type,
                                       PlatformType::Enum platform, const Vector<String>& ids)
    : JobCorservicesCall<Map<String, ProfileInfo>>(
          result, facade, Job::Step(&JobRequestProfiles::requestId, "JobRequestProfiles::requestId"),
          kInitialWaitMilliseconds),
      m_type(type),
      m_ids(ids),
      m_cursor(0),
      m_batchResult("JobRequestProfiles::m_batchResult"),
      m_batchSucceeded(false),
      m_jobManager(1, "JobRequestProfiles"),
      m_platform(platform)
{
}

void JobRequestProfiles::failWith(Errors::ErrorCode code, const String& message)
{
    log(LogLevel::Error, LogCategory::Profile, message);
    reportError(ErrorDetails(code, message, CORSERVICES_HERE));
}

Vector<String> JobRequestProfiles::takeBatch()
{
    const char* kind = ProfilesRequestType::getString(m_type);
    Vector<String> batch;
    for (; m_cursor < m_ids.size() && batch.size() < kIdsPerRequest; ++m_cursor) {
        const String& id = m_ids[m_cursor];
        if (needsGuid(m_type) && !Guid::isValid(id, false)) {
            log(LogLevel::Warning, LogCategory::Profile,
                String(kind) + " '" + id + "' is not a valid GUID. No profile is retrieved for this " + kind);
            continue;
        }
        batch.push_back(id);
    }
    return batch;
}

void JobRequestProfiles::requestId()
{
    if (m_ids.empty()) {
        reportError(ErrorDetails(kProfileLookupInvalidParameter, "Invalid parameter: empty list", CORSERVICES_HERE));
        return;
    }
    if (m_batchResult.hasSucceeded()) {
        m_batchSucceeded = true;
        for (const auto& [key, profile] : m_batchResult.getResult())
            m_profiles[key] = profile;
    } else if (m_batchResult.hasFailed()) {
        const ErrorDetails& error = m_batchResult.getError();
        failWith(error.m_code, String("Request profile from ") + ProfilesRequestType::getString(m_type) +
                                   " failed for the following reason: '" + error.m_message + "'");
        return;
    }
    if (m_cursor < m_ids.size()) {
        const Vector<String> batch = takeBatch();
        if (batch.empty() && !m_batchSucceeded) {
            failWith(kProfileLookupInvalidParameter,
                     String("Invalid parameter: only invalid ") + ProfilesRequestType::getString(m_type));
            return;
        }
        if (!batch.empty()) {
            m_batchResult = AsyncResultInternal<Map<String, ProfileInfo>>("ConsoleClient::requestProfileId");
            m_jobManager.launch(m_batchResult,
                                SmartPtr<Job>(newObject<JobRequestProfilesBatch>(
                                    CORSERVICES_HERE, m_batchResult, static_cast<const FacadeInterface&>(*this),
                                    m_type, batch, m_platform)));
            waitAsync(m_batchResult, &JobRequestProfiles::requestId, "JobRequestProfiles::requestId");
            return;
        }
        log(LogLevel::Debug, LogCategory::Profile, "No valid id for the current batch. No request sent for this batch");
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_profiles);
}

}  // namespace corservices

// A batch of a profile lookup: its URL, its request and the reading of its answer.
#include "corservices/services/profile/jobs/JobRequestProfilesBatch.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/services/profile/ProfilesLookupHelper.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kProfileLookupNoUrl = 1792;
constexpr Errors::ErrorCode kProfileLookupServiceError = 1793;

// The ids joined by ",", each escaped so that no id can end the list or the query.
String joinEscapedIds(const Vector<String>& ids)
{
    String joined;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (index != 0)
            joined += ",";
        joined += URLInfo::escapeEncoding(ids[index]);
    }
    return joined;
}

// The key of a profile in the batch's map; false when the profile has no key of that kind.
bool profileKeyOf(const ProfileInfo& profile, ProfilesRequestType::Enum type, String& key)
{
    switch (type) {
    case ProfilesRequestType::ProfileId:
        key = static_cast<const String&>(profile.m_profileId);
        return true;
    case ProfilesRequestType::PlatformId:
        key = profile.m_idOnPlatform;
        return true;
    case ProfilesRequestType::UserId:
        if (!profile.m_userId.isSpecified())
            return false;
        key = static_cast<const String&>(profile.m_userId.value());
        return true;
    case ProfilesRequestType::Username:
        key = profile.m_nameOnPlatform;
        return true;
    }
    return false;
}

}  // namespace

JobRequestProfilesBatch::JobRequestProfilesBatch(AsyncResultInternal<Map<String, ProfileInfo>>& result,
                                                 const FacadeInterface& facade, ProfilesRequestType::Enum type,
                                                 const Vector<String>& ids, PlatformType::Enum platform)
    : JobCorservicesCall<Map<String, ProfileInfo>>(
          result, facade, Job::Step(&JobRequestProfilesBatch::requestId, "JobRequestProfilesBatch::requestId"),
          kInitialWaitMilliseconds),
      m_type(type),
      m_ids(ids),
      m_platform(platform)
{
}

String JobRequestProfilesBatch::buildUrl(const String& resourceUrl, ProfilesRequestType::Enum type,
                                         const Vector<String>& ids, PlatformType::Enum platform)
{
    if (resourceUrl.isEmpty())
        return resourceUrl;
    const String list = joinEscapedIds(ids);
    const String vantapass(PlatformType::getName(PlatformType::Vantapass));
    switch (type) {
    case ProfilesRequestType::ProfileId:
        return resourceUrl + "?profileId=" + list;
    case ProfilesRequestType::PlatformId:
        return resourceUrl + "?idOnPlatform=" + list + "&platformType=" +
               URLInfo::escapeEncoding(String(PlatformType::getName(platform)));
    case ProfilesRequestType::UserId:
        return resourceUrl + "?idOnPlatform=" + list + "&platformType=" + vantapass;
    case ProfilesRequestType::Username:
        return resourceUrl + "?platformType=" + vantapass + "&nameOnPlatform=" + list;
    }
    return String();
}

void JobRequestProfilesBatch::requestId()
{
    if (!isSwitchEnabled(FeatureSwitchId::Profiles)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Profiles);
        log(LogLevel::Warning, LogCategory::Profile, message);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return;
    }
    const String url = buildUrl(getResourceUrl(ResourceId::Profiles), m_type, m_ids, m_platform);
    if (url.isEmpty()) {
        const char* text = "Couldn't get url to query profiles";
        log(LogLevel::Error, LogCategory::Profile, text);
        reportError(ErrorDetails(kProfileLookupNoUrl, text, CORSERVICES_HERE));
        return;
    }
    const HttpGet request(url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::Profile, "JobRequestProfilesBatch", 2);
    waitAsyncRest(&JobRequestProfilesBatch::reportOutcome, "JobRequestProfilesBatch::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, kProfileLookupServiceError, LogLevel::Warning,
                                                   LogCategory::Profile));
}

void JobRequestProfilesBatch::reportOutcome()
{
    Vector<Map<String, String>> profiles;
    StringStream message;
    if (!ProfilesLookupHelper::readProfiles(getAsyncResultRest().getResult().getBodyAsString(), profiles, message)) {
        log(LogLevel::Info, LogCategory::Profile, "Invalid JSON. Exiting.");
        reportError(ErrorDetails(LibraryErrors::kBadReply, message.getContent(), CORSERVICES_HERE));
        return;
    }
    if (profiles.empty())
        log(LogLevel::Info, LogCategory::Profile, "Empty JSON");
    Map<String, ProfileInfo> found;
    for (const Map<String, String>& texts : profiles) {
        const ProfileInfo profile = ProfilesLookupHelper::makeProfile(texts);
        String key;
        if (!profileKeyOf(profile, m_type, key)) {
            log(LogLevel::Error, LogCategory::Profile, "UserId should not be NULL when looking for profile by userId");
            continue;
        }
        found[key] = profile;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), found);
}

}  // namespace corservices

// The panel template ("DynamicPanelUrl", else "VantapassDynamicPanelUrl") with every "{spaceId}", "{profileId}",
// "{env}" and "{culture}" replaced by its value, percent-encoded; the answer's "url" must be a non-empty text.
#include "corservices/services/club/jobs/JobRequestDynamicPanelUrl.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/localization/LocalizationHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/json/Json.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

namespace corservices {

// Obtains the address of the player's progression panel for a space. startRequest fills a
// configured template from the session, the space and the locale and sends a GET; reportOutcome
// then takes the address from the answer. The checks here run while the job is built, whereas a
// missing player or template is reported through the result before anything is sent.
JobRequestDynamicPanelUrl::JobRequestDynamicPanelUrl(AsyncResultInternal<String>& result,
                                                     const FacadeInterface& facade, const SpaceId& spaceId)
    : JobClubCall<String>(result, facade), m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::ClubDynamicPanel), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubDynamicPanel)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
}

void JobRequestDynamicPanelUrl::startRequest()
{
    // One copy serves the whole step, so the user id checked here is the one put into the URL,
    // together with the same session's environment.
    const SessionInfo session = getSessionInfo();
    if (!session.getUserId().isValid()) {
        failClub(ClubErrorHandler::kClubNoLinkedAccount, "Player must be linked to use the DynamicPanel");
        return;
    }
    String url = getClubServicesUrl("DynamicPanelUrl");
    // The second name is looked up only when the first gives nothing; the request fails when both
    // are empty.
    if (url.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Club,
                        "'DynamicPanelUrl' url couldn't be found. Trying with 'VantapassDynamicPanelUrl'.");
        url = getClubServicesUrl("VantapassDynamicPanelUrl");
    }
    if (url.isEmpty()) {
        failClub(ClubErrorHandler::kClubInvalidParameter, "Couldn't build url to retrieve the progressions panel");
        return;
    }
    // Each value is encoded before it is inserted, so a "/" in an id becomes "%2F" and can't split
    // the path. A placeholder the template lacks changes nothing.
    url = url.replaceAll("{spaceId}", URLInfo::encodePathSegment(static_cast<const String&>(m_spaceId)))
              .replaceAll("{profileId}", URLInfo::encodePathSegment(static_cast<const String&>(session.getUserId())))
              .replaceAll("{env}", URLInfo::encodePathSegment(Environment::getUrlPrefix(session.getEnvironmentCode())))
              .replaceAll("{culture}", URLInfo::encodePathSegment(LocalizationHelper::getLocaleCode()));
    const HttpGet request(url, getRestHeaders());
    sendClub(request, "JobRequestDynamicPanelUrl", &JobRequestDynamicPanelUrl::reportOutcome,
             "JobRequestDynamicPanelUrl::reportOutcome");
}

void JobRequestDynamicPanelUrl::reportOutcome()
{
    const String body = responseBody();
    // Tested before parsing, so that an empty answer gets its own error text.
    if (body.isEmpty()) {
        failClub(LibraryErrors::kBadReply, "JobRequestDynamicPanelUrl detected an empty response from the server: ");
        return;
    }
    String url;
    // The binding points at the local url, which the extraction fills; url must therefore be
    // declared first and outlive the call.
    const JsonFieldBinding config[] = {
        {&url, "url", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
    };
    const Json answer(body);
    // The order matters: url is filled by the extraction, so it can be tested only afterwards.
    // Mandatory asks for the field but NullableString lets it be null, so the last test is what
    // refuses a null or empty address.
    if (!answer.isValid() || !ExtractionHelper::ExtractContent(config, answer.getItems(), nullptr) || url.isEmpty()) {
        failClub(LibraryErrors::kBadReply, "There was an error in the JSON response: ");
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), url);
}

}  // namespace corservices

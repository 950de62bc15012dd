// The purchase: a POST of the reward, the space and the quantity; the answer's "unitBalance" is the result.
#include "corservices/services/club/jobs/JobPurchaseReward.h"

#include "corservices/core/json/JsonInteger.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/ClubChangedViews.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

#include <limits>

namespace corservices {

namespace {

// Buying takes two steps: startRequest posts the body built here and names reportOutcome as the
// step for the answer, which then ends the job with either a balance or a failure. The reward,
// quantity and space are the job's own members, while the cache set is held by reference and must
// outlive the job. The two view overrides at the end say which cached views a purchase makes stale
// and how one of them is dropped.
String buildPurchaseRewardBody(const String& rewardId, const SpaceId& spaceId, std::uint32_t quantity)
{
    JsonWriter body(JsonWriterType::Object);
    body["id"] = rewardId;
    body["spaceId"] = static_cast<const String&>(spaceId);
    body["quantity"] = quantity;
    return body.renderContent(JsonWriter::Unformatted);
}

}  // namespace

JobPurchaseReward::JobPurchaseReward(AsyncResultInternal<std::uint32_t>& result, const FacadeInterface& facade,
                                     ClubCacheSet& caches, const String& rewardId, std::uint32_t quantity,
                                     const SpaceId& spaceId)
    : JobClubCall<std::uint32_t>(result, facade),
      m_caches(caches),
      m_rewardId(rewardId),
      m_quantity(quantity),
      m_spaceId(spaceId)
{
    // Both requirements are checked while the job is built; a missing session is instead reported
    // through the result once the job starts.
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::ClubRewards), "Requirement missing",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubRewards)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Pre-requirement missing", "spaceId.isValid()");
}

void JobPurchaseReward::startRequest()
{
    // Must come before the URL, which is built from the session's user id.
    if (!hasValidSession()) {
        failClub(LibraryErrors::kNoSession, "No valid session information. Cannot purchase profiles rewards");
        return;
    }
    const String url = getResourceUrl(ResourceId::ProfilesRewards, getSessionInfo().getUserId());
    if (!checkClubUrl(url, "JobPurchaseReward"))
        return;
    const HttpPost request(url, getRestHeaders(), buildPurchaseRewardBody(m_rewardId, m_spaceId, m_quantity));
    sendClub(request, "JobPurchaseReward", &JobPurchaseReward::reportOutcome, "JobPurchaseReward::reportOutcome");
}

void JobPurchaseReward::reportOutcome()
{
    const String body = responseBody();
    const Json answer(body);
    // A bare number or an array is valid JSON too, so the type is tested before the field is
    // looked up. The text says "unknown status" because the POST has been answered by now: the
    // purchase may stand although its balance can't be read.
    if (!answer.isValid() || !answer.isTypeObject()) {
        failClub(LibraryErrors::kBadReply,
                 "Unknown status for reward purchasing. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    const Json balance = answer["unitBalance"];
    if (!balance.isValid() || !balance.isTypeNumber()) {
        failClub(LibraryErrors::kBadReply,
                 "Unknown status for reward purchasing. Invalid JSON in response's body 'unitBalance' field: " +
                     quoteMasked(body));
        return;
    }
    // Logged before the range check, so a balance refused below still shows in the Debug log,
    // masked.
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Club,
                    "Response body: " << quoteMasked(answer.renderContent(Json::Unformatted)));
    std::int64_t value = 0;
    // The bounds are those of the result type, so the cast below loses nothing: 4294967296 or -1
    // fails here instead of wrapping to 0 or 4294967295.
    if (!readJsonInteger(balance, 0, std::numeric_limits<std::uint32_t>::max(), value)) {
        failClub(LibraryErrors::kBadReply,
                 "Unknown status for reward purchasing. Invalid JSON in response's body 'unitBalance' field: " +
                     quoteMasked(body));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), static_cast<std::uint32_t>(value));
}

ChangedViews JobPurchaseReward::getChangedViews() const
{
    return ChangedView::Rewards | ChangedView::Panel | ChangedView::Badges;
}

void JobPurchaseReward::dropChangedView(ChangedView::Enum view)
{
    // The session's club part goes along with the cache set, and the space is the one the purchase
    // was made in.
    dropClubView(m_caches, getSessionManager().getSessionManagerClub(), m_spaceId, view);
}

}  // namespace corservices

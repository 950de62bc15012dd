// The wall requests.
#include "corservices/services/socialFeed/jobs/JobRequestWall.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/socialFeed/SocialFeedErrorHandler.h"
#include "corservices/services/socialFeed/WallPostPrivate.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

// Requests wall posts with one HTTP GET and turns the JSON answer into records. Which constructor
// ran decides the form: a filled m_profiles means the walls of many profiles, an empty one the
// wall of m_profileId. startRequest builds the URL, with appendIds adding the id lists of the
// first form, and may end the job before anything is sent. reportOutcome then reads the answer and
// reports either all posts or an error.
constexpr const char* kInvalidWallInput = "Invalid request input (invalid profile and/or space identifiers).";

// The valid ids joined by ","; each invalid one is dropped with a Warning.
template <class Id>
String validIdsOf(const Vector<Id>& ids, const char* warning)
{
    String joined;
    for (const Id& id : ids) {
        if (!id.isValid()) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SocialFeed, warning << static_cast<const String&>(id));
            continue;
        }
        // The comma depends on what has been joined so far, not on the position: a valid, an
        // invalid and a valid id A, B, C give "A,C", and a dropped first id leaves no leading
        // comma.
        joined += (joined.isEmpty() ? "" : ",") + static_cast<const String&>(id);
    }
    return joined;
}

}  // namespace

// Of the filter only the subtypes are used; the spaces come from `spaceIds`. m_profileId keeps its
// default, as this form does not read it.
JobRequestWall::JobRequestWall(AsyncResultInternal<Vector<WallPost>>& result, const FacadeInterface& facade,
                               const Vector<ProfileId>& profileIds, const Vector<SpaceId>& spaceIds,
                               const SocialFeedClient::SearchFilter& filter, const ResultRange& range)
    : JobCorservicesCall<Vector<WallPost>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_profiles(profileIds),
      m_spaceIds(spaceIds),
      m_subtypes(filter.m_subtypes),
      m_range(range)
{
    // An empty list would make startRequest take the other form and ask for the wall of the
    // default m_profileId.
    CORSERVICES_CHECK(m_profiles.size() > 0, "Missing requirement", "m_profiles.size() > 0");
}

// Leaves m_profiles and m_spaceIds empty; the empty m_profiles is what selects the single wall
// form in startRequest.
JobRequestWall::JobRequestWall(AsyncResultInternal<Vector<WallPost>>& result, const FacadeInterface& facade,
                               const ProfileId& profileId, const Vector<String>& subtypes, const ResultRange& range)
    : JobCorservicesCall<Vector<WallPost>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_profileId(profileId),
      m_subtypes(subtypes),
      m_range(range)
{
}

// Logs and reports the job's error, but does not stop the calling method: each caller must return
// right after it.
void JobRequestWall::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SocialFeed, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

bool JobRequestWall::appendIds(String& url)
{
    const String profiles = validIdsOf(m_profiles, "Invalid Profile Id removed from the request: ");
    if (profiles.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SocialFeed,
                        "Only invalid profileIds were given as parameters. No walls are requested");
        failWith(SocialFeedErrorHandler::kInvalidRequest, kInvalidWallInput);
        return false;
    }
    url = HttpHelper::generateQuery(url, "profileIds", profiles);
    // No spaces given means no restriction, so the parameter is left out. Spaces given but all
    // invalid is a failure below, since leaving the parameter out then would widen the search to
    // all spaces.
    if (m_spaceIds.empty())
        return true;
    const String spaces = validIdsOf(m_spaceIds, "Invalid Space Id removed from the request: ");
    if (spaces.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SocialFeed,
                        "Only invalid spaceIds were given as parameters. No walls are requested");
        failWith(SocialFeedErrorHandler::kInvalidRequest, kInvalidWallInput);
        // `url` already holds the profile ids at this point; the caller drops it on false.
        return false;
    }
    url = HttpHelper::generateQuery(url, "spaceIds", spaces);
    return true;
}

void JobRequestWall::startRequest()
{
    const bool listForm = !m_profiles.empty();
    // In the list form the path names the player of the session, while the wanted profiles travel
    // in the query. In the other form the path itself names the wall's owner.
    String url = listForm ? getResourceUrl(ResourceId::AllWalls, getSessionInfo().getProfileId())
                          : getResourceUrl(ResourceId::Wall, m_profileId);
    // On false appendIds has already failed the job, so nothing may be sent or reported here.
    if (listForm && !appendIds(url))
        return;
    String subtypes;
    for (const String& subtype : m_subtypes) {
        // Subtypes are the caller's texts: escaped, none can end the list or the query.
        if (!subtype.isEmpty())
            subtypes += (subtypes.isEmpty() ? "" : ",") + URLInfo::escapeEncoding(subtype);
    }
    // Empty subtypes were skipped above, so "a", "" and "b" arrive as "a,b". The commas are added
    // after the escaping and stay plain separators.
    url = HttpHelper::generateQuery(url, "subtypes", subtypes);
    url = HttpHelper::generateQuery(url, "offset", String::getText(static_cast<unsigned int>(m_range.offset)));
    url = HttpHelper::generateQuery(url, "limit", String::getText(static_cast<unsigned int>(m_range.limit)));
    const HttpGet request(url, getRestHeaders());
    // The pending result is stored before the wait is set up; reportOutcome later reads the body
    // from this same place.
    getAsyncResultRest() = sendRequest(request, LogCategory::SocialFeed, "corservices::JobRequestWall::startRequest", 2);
    waitAsyncRest(&JobRequestWall::reportOutcome, "JobRequestWall::reportOutcome", request,
                  newObject<SocialFeedErrorHandler>(CORSERVICES_HERE));
}

// All or nothing: a single unreadable post fails the job, and the posts read before it are not
// handed out.
void JobRequestWall::reportOutcome()
{
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    const Json posts = answer["posts"];
    // Covers a body that is not a JSON object as well as a "posts" that is absent or not an array.
    // An empty array passes and gives a success with no posts.
    if (!answer.isTypeObject() || !posts.isTypeArray()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SocialFeed,
                        "Invalid JSON from the server (parsing body): " << answer.renderContent(Json::Unformatted));
        failWith(LibraryErrors::kBadReply, "Invalid JSON from the server (parsing body).");
        return;
    }
    Vector<WallPost> read;
    for (const Json& element : posts.getItems()) {
        // A new post for each element, as extractData does not reset the fields whose keys are
        // absent.
        WallPost post;
        if (!WallPostPrivate::extractData(element, post)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::SocialFeed,
                            "Invalid JSON from the server (parsing wall post): " << answer.renderContent(Json::Unformatted));
            failWith(LibraryErrors::kBadReply, "Invalid JSON from the server (parsing wall post).");
            return;
        }
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::SocialFeed, "Wall Post: " << post);
        read.push_back(post);
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), read);
}

}  // namespace corservices

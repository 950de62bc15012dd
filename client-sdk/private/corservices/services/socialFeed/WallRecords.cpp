// Reading, building and printing the social feed's records.
#include "corservices/services/socialFeed/WallPostPrivate.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/socialFeed/WallPostCreation.h>

namespace corservices {

namespace {

// The "id" text of a "from" or "to" object, made into the record's profile id; false without it.
bool readAuthorId(const Json& member, ProfileId& target)
{
    String id;
    const JsonFieldBinding config[] = {{&id, "id", JsonFieldType::String, JsonFieldPresence::Mandatory}};
    // On failure the target is left untouched, so the record keeps the author or recipient it had
    // before.
    if (!ExtractionHelper::ExtractContent(config, member.getItems(), nullptr))
        return false;
    target = ProfileId(id);
    return true;
}

// The untyped content is the pointer readWallComment hands to ExtractContent. The cast has no
// check, so this callback may be bound only where that pointer is a WallComment.
bool readCommentAuthor(const Json& member, void* content)
{
    return readAuthorId(member, static_cast<WallComment*>(content)->m_author);
}

// The counterpart for likes: bind it only where ExtractContent gets a WallLike, as in
// readWallLike.
bool readLikeAuthor(const Json& member, void* content)
{
    return readAuthorId(member, static_cast<WallLike*>(content)->m_author);
}

// One callback serves the three object keys of a post, and the member's own key picks the field to
// fill. The branches must keep pace with the ObjectCallback rows in extractData: a key bound there
// without a branch here is logged and its content dropped.
bool readPostObject(const Json& member, void* content)
{
    WallPost& post = *static_cast<WallPost*>(content);
    const String key = member.getKey();
    if (key == "from")
        return readAuthorId(member, post.m_author);
    if (key == "to")
        return readAuthorId(member, post.m_recipient);
    if (key == "obj") {
        post.m_metadata = member.cloneInstance();
        return true;
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::SocialFeed,
                    "corservices::WallPostPrivate::extractData::Local::ParseObject Unmanaged JSON item parsed: " << key);
    // True, so an unknown key costs a Warning but does not make the post unreadable.
    return true;
}

// Appends one record per array element and stops at the first that cannot be read. Records read
// before that point stay in the vector, so after false the caller must not use it as a complete
// list. An empty array succeeds and adds nothing.
template <class Record>
bool readRecords(const Json& member, Vector<Record>& records, bool (*read)(const Json&, Record&))
{
    records.reserve(static_cast<std::size_t>(member.getItemsCount()));
    for (const Json& element : member.getItems()) {
        // Made anew for each element, so no field of one element can carry over into the next.
        Record record;
        if (!read(element, record))
            return false;
        records.push_back(record);
    }
    return true;
}

// The array counterpart of readPostObject. A false from a single comment or like travels through
// here back to ExtractContent, which is how it reaches the result of the whole post.
bool readPostArray(const Json& member, void* content)
{
    WallPost& post = *static_cast<WallPost*>(content);
    const String key = member.getKey();
    if (key == "comments")
        return readRecords(member, post.m_comments, &WallPostPrivate::readWallComment);
    if (key == "likes")
        return readRecords(member, post.m_likes, &WallPostPrivate::readWallLike);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::SocialFeed,
                    "corservices::WallPostPrivate::extractData::Local::ParseArray Unmanaged JSON item parsed: " << key);
    return true;
}

// Used when printing likes and posts; the printer of comments streams its DateTime directly, so
// the two forms may differ in the log.
String isoTime(const DateTime& time)
{
    return DateTimeHelper::formatDateISO8601(time, ISO8601_ms::NoMilliseconds, ISO8601_UTC::NoDesignator);
}

// A null text, meaning the key was not found, is parsed as an empty one. No error is raised here:
// each reader tests isValid() on the time it gets back.
DateTime timeOf(const char* text)
{
    return DateTimeHelper::parseDateISO8601(String(text ? text : ""));
}

}  // namespace

// Binds the keys to fields, local texts and callbacks, lets ExtractContent fill them in one pass,
// then converts the two raw texts. Pass a newly made post: fields whose optional keys are absent
// are not reset here, and after false the post may be partly filled.
bool WallPostPrivate::extractData(const Json& json, WallPost& post)
{
    // Both start as null so that an absent key can be told apart after the extraction.
    const char* createdTime = nullptr;
    const char* spaceId = nullptr;
    // "createdTime" and "spaceId" are Optional for the extraction only. The return line still
    // demands a valid value for each, so a post without "spaceId" passes the binding step and is
    // refused at the end.
    const JsonFieldBinding config[] = {
        {fieldTarget(&readPostObject), "from", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {&createdTime, "createdTime", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&post.m_message, "message", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&post.m_postId, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(&readPostObject), "to", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {&post.m_type, "type", JsonFieldType::String, JsonFieldPresence::Optional},
        {&post.m_subtype, "subtype", JsonFieldType::String, JsonFieldPresence::Optional},
        {&spaceId, "spaceId", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {fieldTarget(&readPostArray), "comments", JsonFieldType::ArrayCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readPostArray), "likes", JsonFieldType::ArrayCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readPostObject), "obj", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
    };
    // The result is kept, not returned at once, so the conversions below run even after a failed
    // extraction. The last argument is the pointer the callbacks cast back to WallPost.
    const bool bound = ExtractionHelper::ExtractContent(config, json.getItems(), &post);
    post.m_createdTime = timeOf(createdTime);
    const String space(spaceId ? spaceId : "");
    // Only a text in GUID form becomes a space id. Otherwise m_spaceId keeps the value it came
    // with, and the return line judges that one; an id left over from earlier use would pass.
    if (Guid::isValid(space, false))
        post.m_spaceId = SpaceId(space);
    return bound && post.m_createdTime.isValid() && post.m_spaceId.isValid();
}

// Works like extractData, but all four keys are mandatory, "createdTime" among them, so its
// absence already fails the extraction. The validity test at the end then catches a time that is
// present but malformed.
bool WallPostPrivate::readWallComment(const Json& json, WallComment& comment)
{
    const char* createdTime = nullptr;
    const JsonFieldBinding config[] = {
        {fieldTarget(&readCommentAuthor), "from", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {&createdTime, "createdTime", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&comment.m_message, "message", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&comment.m_commentId, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    // The pointer must be to a WallComment, because readCommentAuthor casts it back to that type.
    const bool bound = ExtractionHelper::ExtractContent(config, json.getItems(), &comment);
    comment.m_createdTime = timeOf(createdTime);
    return bound && comment.m_createdTime.isValid();
}

// A like carries only its author and its time, and both must be there. As with comments, the time
// must also parse to a valid DateTime.
bool WallPostPrivate::readWallLike(const Json& json, WallLike& like)
{
    const char* createdTime = nullptr;
    const JsonFieldBinding config[] = {
        {fieldTarget(&readLikeAuthor), "from", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {&createdTime, "createdTime", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
    };
    const bool bound = ExtractionHelper::ExtractContent(config, json.getItems(), &like);
    like.m_createdTime = timeOf(createdTime);
    return bound && like.m_createdTime.isValid();
}

// Valid metadata is rendered to text and parsed again, so the stored Json is built from that text
// and not from the caller's object. Invalid metadata is passed on as it is; it must stay invalid
// here, because JobSendPost tests isValid() to refuse the post.
WallPostCreation::WallPostCreation(const String& message, const ProfileId& recipient, const Json& metadata,
                                   const String& subtype)
    : m_subtype(subtype),
      m_recipient(recipient),
      m_message(message),
      m_metadata(metadata.isValid() ? Json(metadata.renderContent(Json::Unformatted)) : metadata)
{
}

StringStream& operator<<(StringStream& stream, const WallComment& comment)
{
    stream << endl << ">>>> " << "WallComment" << " [BEGIN] <<<<" << endl;
    stream << "CommentId" << ": " << comment.m_commentId << endl;
    stream << "Author" << ": " << comment.m_author << endl;
    stream << "Message" << ": " << comment.m_message << endl;
    stream << "CreatedTime" << ": " << comment.m_createdTime << endl;
    stream << endl << ">>>> " << "WallComment" << " [END] <<<<" << endl;
    return stream;
}

StringStream& operator<<(StringStream& stream, const WallLike& like)
{
    stream << endl << ">>>> " << "WallLike" << " [BEGIN] <<<<" << endl;
    stream << "author" << ": " << like.m_author << endl;
    stream << "date" << ": " << isoTime(like.m_createdTime) << endl;
    stream << endl << ">>>> " << "WallLike" << " [END] <<<<" << endl;
    return stream;
}

// Prints the comments and likes through their own operators, so each appears as a nested block
// with its own BEGIN and END lines. JobRequestWall writes this text to the Debug log for every
// post it reads, which includes the message and the metadata in full.
StringStream& operator<<(StringStream& stream, const WallPost& post)
{
    stream << endl << ">>>> " << "WallPost" << " [BEGIN] <<<<" << endl;
    stream << "WallPostId" << ": " << post.m_postId << endl;
    stream << "Author" << ": " << post.m_author << endl;
    stream << "Recipient" << ": " << post.m_recipient << endl;
    stream << "SpaceId" << ": " << post.m_spaceId << endl;
    stream << "Type" << ": " << post.m_type << endl;
    stream << "Subtype" << ": " << post.m_subtype << endl;
    stream << "CreatedTime" << ": " << isoTime(post.m_createdTime) << endl;
    stream << "Message" << ": " << post.m_message << endl;
    stream << "Metadata" << ": " << post.m_metadata.renderContent(Json::Unformatted) << endl;
    for (const WallComment& comment : post.m_comments)
        stream << "Comment" << ": " << comment << endl;
    for (const WallLike& like : post.m_likes)
        stream << "Like" << ": " << like << endl;
    stream << endl << ">>>> " << "WallPost" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices

// Reading challenge pools and pool bundles through the field binder, cutting the player and community pools out of
// a bundle, and the text forms.
#include "corservices/services/club/ChallengePoolReaders.h"

#include "corservices/services/club/ChallengeDetailsReaders.h"
#include "corservices/services/club/ChallengeHelper.h"

#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

// A pool being read and the challenges it could not read, logged once its id is known.
struct ChallengePoolReading {
    // Refers to the caller's record, so texts and challenges stored before a failed read remain in
    // it.
    ChallengePool& pool;
    std::size_t ignoredChallenges;
};

// The shared bindLocalizations cannot serve here: it casts the content to the record, while this
// reader's content is the ChallengePoolReading around it. Returning true keeps a bad text from
// refusing the pool.
bool bindPoolLocalizations(const Json& member, void* content)
{
    ChallengeHelper::readLocalizedTexts(member, static_cast<ChallengePoolReading*>(content)->pool.m_localizations,
                                        "Localizations JSON structure unexpected: ");
    return true;
}

// Runs while the binder is still working through the table, when the pool id may not be filled
// yet; failures are therefore counted, not logged.
bool bindPoolChallenges(const Json& member, void* content)
{
    ChallengePoolReading& reading = *static_cast<ChallengePoolReading*>(content);
    for (const Json& element : member.getItems()) {
        // A new record per element keeps what one challenge filled from leaking into the next.
        ChallengeDetails details;
        // The false makes the challenge's own space id optional, because the pool gives its
        // challenges the pool's id afterwards.
        if (ChallengeDetailsPrivate::extractDataInternal(element, details, false))
            reading.pool.m_challenges.push_back(details);
        else
            ++reading.ignoredChallenges;
    }
    return true;
}

// Every challenge of `element`'s array read with `reader` (space id optional) into `challenges`; one that cannot
// be read is logged after `warning` and left out.
template <class Details>
void readBundledChallenges(const Json& member, bool (*reader)(const Json&, Details&, bool),
                           Vector<Details>& challenges, const char* warning)
{
    // Unlike the plain pool, a failure is logged at once with the element's whole JSON, so no pool
    // id is needed for the message. Order in the list follows the JSON array.
    for (const Json& element : member.getItems()) {
        Details details;
        if (reader(element, details, false))
            challenges.push_back(details);
        else
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, warning << element.renderContent(Json::Unformatted));
    }
}

// The content here is the player part, not the bundle, because bindBundledPlayerPart starts a
// nested read with the player part as content. Registering this callback in the bundle's own table
// would make the cast wrong.
bool bindBundledProfileChallenges(const Json& member, void* content)
{
    readBundledChallenges(member, &ChallengeDetailsProfilePrivate::extractDataInternal,
                          static_cast<ChallengePoolsBundled::ProfileChallenges*>(content)->m_challenges,
                          "ChallengePoolsBundledPrivate::parseChallengesProfile unexpected structure: ");
    return true;
}

// The community challenges are an array directly in the bundle, so this callback gets the bundle
// itself and steps into its community part.
bool bindBundledCommunityChallenges(const Json& member, void* content)
{
    readBundledChallenges(member, &ChallengeDetailsCommunityPrivate::extractDataInternal,
                          static_cast<ChallengePoolsBundled*>(content)->m_communityChallenges.m_challenges,
                          "ChallengePoolsBundledPrivate::parseChallengesCommunity unexpected structure: ");
    return true;
}

// Reads the nested player object with a second table. Its result goes back to the outer binder, so
// a missing activation limit or challenge list is a failure of this field, while a single
// unreadable challenge is not.
bool bindBundledPlayerPart(const Json& member, void* content)
{
    ChallengePoolsBundled::ProfileChallenges& player = static_cast<ChallengePoolsBundled*>(content)->m_playerChallenges;
    const JsonFieldBinding config[] = {
        {&player.m_activationLimit, "activationLimit", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {fieldTarget(&bindBundledProfileChallenges), "challenges", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Mandatory},
    };
    // Passing the player part as content is what bindBundledProfileChallenges relies on.
    return ExtractionHelper::ExtractContent(config, member.getItems(), &player);
}

// Overwrites the space id of every challenge in the list, also one that a challenge brought
// itself. The pool's id has to be set before this is called.
template <class Details>
void giveChallengesPoolSpace(Vector<Details>& challenges, const SpaceId& spaceId)
{
    for (Details& details : challenges)
        details.m_spaceId = spaceId;
}

// One function writes both ends of the frame, chosen by the flag; callers pass the same title
// twice.
void writePoolFrame(StringStream& stream, const char* title, bool end)
{
    stream << endl << ">>>> " << title << (end ? " [END] <<<<" : " [BEGIN] <<<<") << endl;
}

// The count comes first, so a pool without texts still shows 0. The cast gives the stream the same
// integer width on every platform.
void writePoolLocalizations(StringStream& stream, const Map<String, String>& localizations)
{
    stream << "Localizations Count: " << static_cast<std::uint64_t>(localizations.size()) << endl;
    for (const auto& [key, value] : localizations) {
        stream << "Localization Key: " << key << endl;
        stream << "Localization Value: " << value << endl;
    }
}

// The label is a parameter because a bundle writes two lists and their counts must be told apart.
template <class Details>
void writePoolChallenges(StringStream& stream, const char* countLabel, const Vector<Details>& challenges)
{
    stream << countLabel << ": " << static_cast<std::uint64_t>(challenges.size()) << endl;
    for (const Details& details : challenges)
        stream << "Challenge: " << ": " << details;
}

// Works for any record with both ids; the four pool forms below use it.
template <class Pool>
void writePoolIds(StringStream& stream, const Pool& pool)
{
    stream << "SpaceId: " << pool.m_spaceId << endl;
    stream << "PoolId: " << pool.m_poolId << endl;
}

}  // namespace

// Localizations and challenges are optional here, so a pool lacking both can be accepted with
// empty lists. The expiration date is bound as text straight into the record and is not parsed.
bool ChallengePoolPrivate::extractDataInternal(const Json& json, ChallengePool& pool)
{
    String spaceId;
    String poolId;
    // Wraps the caller's pool with a failure count starting at 0; the challenge callback raises
    // it.
    ChallengePoolReading reading{pool, 0};
    const JsonFieldBinding config[] = {
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&poolId, "poolId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&pool.m_activationLimit, "activationLimit", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&pool.m_expirationDate, "expirationDate", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&pool.m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(&bindPoolLocalizations), "localizations", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Optional},
        {fieldTarget(&bindPoolChallenges), "challenges", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Optional},
    };
    // The content is the wrapper, which both callbacks above cast back to; passing the pool
    // instead would break them.
    const bool bound = ExtractionHelper::ExtractContent(config, json.getItems(), &reading);
    // The binder has finished, so poolId holds whatever it stored. With five challenges of which
    // two are unreadable, the pool keeps three and this writes two equal lines. It runs before the
    // result is tested, so a refused pool's losses are logged too.
    for (std::size_t ignored = 0; ignored < reading.ignoredChallenges; ++ignored)
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, "Challenge details ignored in pool: " << poolId);
    if (!bound)
        return false;
    pool.m_spaceId = SpaceId(spaceId);
    pool.m_poolId = PoolId(poolId);
    // Has to follow the assignment of m_spaceId, which it copies into the challenges.
    giveChallengesPoolSpace(pool.m_challenges, pool.m_spaceId);
    // Only the ids decide here: a pool whose challenges were all left out is still accepted.
    return pool.m_spaceId.isValid() && pool.m_poolId.isValid();
}

// Stricter than the plain pool: the localizations and both challenge parts are mandatory, though
// they may be empty arrays or lose single unreadable elements. Dates go through text locals
// because the record keeps them parsed.
bool ChallengePoolsBundledPrivate::extractDataInternal(const Json& json, ChallengePoolsBundled& pool)
{
    String spaceId;
    String poolId;
    String startDate;
    String expirationDate;
    const JsonFieldBinding config[] = {
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&poolId, "poolId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&startDate, "startDate", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&expirationDate, "expirationDate", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&pool.m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(&ChallengeHelper::bindLocalizations<ChallengePoolsBundled>), "localizations",
         JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(&bindBundledPlayerPart), "playerChallenges", JsonFieldType::ObjectCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&bindBundledCommunityChallenges), "communityChallenges", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Mandatory},
    };
    // A failure in the nested player part also ends here, before ids and dates are set.
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &pool))
        return false;
    pool.m_spaceId = SpaceId(spaceId);
    pool.m_poolId = PoolId(poolId);
    pool.m_startDate = DateTimeHelper::parseDateISO8601(startDate);
    pool.m_expirationDate = DateTimeHelper::parseDateISO8601(expirationDate);
    // The player and community lists are separate and of different types, so each needs its own
    // call.
    giveChallengesPoolSpace(pool.m_playerChallenges.m_challenges, pool.m_spaceId);
    giveChallengesPoolSpace(pool.m_communityChallenges.m_challenges, pool.m_spaceId);
    // An expiration text that binds but does not parse as a date refuses the bundle at this point.
    return pool.m_spaceId.isValid() && pool.m_poolId.isValid() && pool.m_expirationDate.isValid();
}

// Builds the community view by copying what both views share and adding the community challenges.
// The activation limit is left behind because it belongs to the player part. A shared field added
// to the bundle has to be added in both getters.
ChallengePoolCommunity ChallengePoolsBundled::getChallengePoolCommunity() const
{
    ChallengePoolCommunity community;
    community.m_spaceId = m_spaceId;
    community.m_poolId = m_poolId;
    community.m_startDate = m_startDate;
    community.m_expirationDate = m_expirationDate;
    community.m_type = m_type;
    community.m_localizations = m_localizations;
    community.m_challenges = m_communityChallenges.m_challenges;
    return community;
}

ChallengePoolProfile ChallengePoolsBundled::getChallengePoolProfile() const
{
    ChallengePoolProfile profile;
    profile.m_spaceId = m_spaceId;
    profile.m_poolId = m_poolId;
    // The limit sits one level down in the bundle and moves up to the pool itself here.
    profile.m_activationLimit = m_playerChallenges.m_activationLimit;
    profile.m_startDate = m_startDate;
    profile.m_expirationDate = m_expirationDate;
    profile.m_type = m_type;
    profile.m_localizations = m_localizations;
    profile.m_challenges = m_playerChallenges.m_challenges;
    return profile;
}

// The expiration date appears just as the JSON gave it, since this record holds it as text.
StringStream& operator<<(StringStream& stream, const ChallengePool& pool)
{
    writePoolFrame(stream, "ChallengePoolDetails", false);
    writePoolIds(stream, pool);
    stream << "ActivationLimit: " << pool.m_activationLimit << endl;
    stream << "ExpirationDate: " << pool.m_expirationDate << endl;
    stream << "Type: " << pool.m_type << endl;
    writePoolLocalizations(stream, pool.m_localizations);
    writePoolChallenges(stream, "Challenges Count", pool.m_challenges);
    writePoolFrame(stream, "ChallengePoolDetails", true);
    return stream;
}

// Has no activation limit line, as the community pool carries none.
StringStream& operator<<(StringStream& stream, const ChallengePoolCommunity& pool)
{
    writePoolFrame(stream, "ChallengePoolCommunity", false);
    writePoolIds(stream, pool);
    stream << "StartDate: " << pool.m_startDate << endl;
    stream << "ExpirationDate: " << pool.m_expirationDate << endl;
    stream << "Type: " << pool.m_type << endl;
    writePoolLocalizations(stream, pool.m_localizations);
    writePoolChallenges(stream, "Challenges Count", pool.m_challenges);
    writePoolFrame(stream, "ChallengePoolCommunity", true);
    return stream;
}

StringStream& operator<<(StringStream& stream, const ChallengePoolProfile& pool)
{
    writePoolFrame(stream, "ChallengePoolProfile", false);
    writePoolIds(stream, pool);
    stream << "StartDate: " << pool.m_startDate << endl;
    stream << "ActivationLimit: " << pool.m_activationLimit << endl;
    stream << "ExpirationDate: " << pool.m_expirationDate << endl;
    stream << "Type: " << pool.m_type << endl;
    writePoolLocalizations(stream, pool.m_localizations);
    writePoolChallenges(stream, "Challenges Count", pool.m_challenges);
    writePoolFrame(stream, "ChallengePoolProfile", true);
    return stream;
}

// Writes the shared fields once and then the two lists under different count labels, with the
// player limit ahead of the player list it applies to.
StringStream& operator<<(StringStream& stream, const ChallengePoolsBundled& pool)
{
    writePoolFrame(stream, "ChallengePoolBundledDetails", false);
    writePoolIds(stream, pool);
    stream << "StartDate: " << pool.m_startDate << endl;
    stream << "ExpirationDate: " << pool.m_expirationDate << endl;
    stream << "Type: " << pool.m_type << endl;
    writePoolLocalizations(stream, pool.m_localizations);
    stream << "PlayerActivationLimit: " << pool.m_playerChallenges.m_activationLimit << endl;
    writePoolChallenges(stream, "Player Challenges Count", pool.m_playerChallenges.m_challenges);
    writePoolChallenges(stream, "Community Challenges Count", pool.m_communityChallenges.m_challenges);
    writePoolFrame(stream, "ChallengePoolBundledDetails", true);
    return stream;
}

}  // namespace corservices

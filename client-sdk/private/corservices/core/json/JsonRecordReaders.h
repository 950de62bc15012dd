// Readers of the nested objects and lists that records of several services share: age ratings and images of an
// application, challenge pool bundles, retry delays of the configuration, and required spaces of club items. Each
// reads through the field binder and answers whether the binder accepted the object; the owning record decides
// what a false answer means. They are templates over the owner's record part, which must have the member names
// used below.
#pragma once

#include "corservices/core/json/ExtractionHelper.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

// The text of every string element, in order (other elements skipped); `target` is replaced. Always true.
bool parseStringList(const Json& array, Vector<String>& target);

namespace JsonRecordReaders_BF {

// "initialDelayMsec", "incrementFactorMsec", "randomDelayMsec" (mandatory) and "connectionLostDelayMsec"
// (optional, 0 when absent), in that order. False when a mandatory one is missing or not a number, or when any is
// negative: a negative delay would become an endless one.
bool readRetryDelays(const Json& object, std::int32_t (&delays)[4]);

// "id" and "spaceId" (strings, mandatory), and whether "spaceId" is a valid GUID.
bool readRequiredSpace(const Json& object, String& id, String& spaceId);

// An optional string-or-null member: the text in place in the document, left null when the member is absent,
// null or of another kind.
inline JsonFieldBinding optionalText(const char*& text, const char* key)
{
    return {&text, key, JsonFieldType::NullableRawText, JsonFieldPresence::Optional};
}

template <class Field>
void setText(Field& field, const char* text)
{
    if (text)
        field = String(text);
}

template <class Delay>
void setDelay(Delay& field, std::int32_t milliseconds)
{
    field = Delay(static_cast<std::uint64_t>(milliseconds));
}

template <class RetryParam>
void setFirstThreeDelays(RetryParam& target, const std::int32_t (&delays)[4])
{
    setDelay(target.m_initialDelayMsec, delays[0]);
    setDelay(target.m_incrementFactorMsec, delays[1]);
    setDelay(target.m_randomDelayMsec, delays[2]);
}

template <class Record>
bool storeDescriptors(const Json& member, void* content)
{
    Vector<String> descriptors;
    parseStringList(member, descriptors);
    static_cast<Record*>(content)->m_descriptors = descriptors;
    return true;
}

}  // namespace JsonRecordReaders_BF

// "RatingSystem" and "RatingImage" (string or null, optional) into m_ratingSystem and m_ratingImage, each only when
// it holds a string; "descriptors" (array, optional) into m_descriptors.
template <class AgeRating>
bool parseAgeRating(const Json& json, AgeRating& target)
{
    using namespace JsonRecordReaders_BF;
    const char* texts[2] = {};
    const JsonFieldBinding fields[] = {
        optionalText(texts[0], "RatingSystem"),
        optionalText(texts[1], "RatingImage"),
        {fieldTarget(&storeDescriptors<AgeRating>), "descriptors", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Optional},
    };
    const bool accepted = ExtractionHelper::ExtractContent(fields, json.getItems(), &target);
    setText(target.m_ratingSystem, texts[0]);
    setText(target.m_ratingImage, texts[1]);
    return accepted;
}

// The seven image addresses, each set only when its key holds a string.
template <class Images>
bool parseImages(const Json& json, Images& target)
{
    using namespace JsonRecordReaders_BF;
    const char* texts[7] = {};
    const JsonFieldBinding fields[] = {
        optionalText(texts[0], "lowThumbnail"), optionalText(texts[1], "highThumbnail"),
        optionalText(texts[2], "background"),   optionalText(texts[3], "lowLogo"),
        optionalText(texts[4], "highLogo"),     optionalText(texts[5], "lowBoxArt"),
        optionalText(texts[6], "highBoxArt"),
    };
    const bool accepted = ExtractionHelper::ExtractContent(fields, json.getItems(), &target);
    setText(target.m_lowThumbnail, texts[0]);
    setText(target.m_highThumbnail, texts[1]);
    setText(target.m_background, texts[2]);
    setText(target.m_lowLogo, texts[3]);
    setText(target.m_highLogo, texts[4]);
    setText(target.m_lowBoxArt, texts[5]);
    setText(target.m_highBoxArt, texts[6]);
    return accepted;
}

// "activationLimit" (integer, mandatory) into m_activationLimit and "challenges" (array, mandatory) through the
// challenge reader, which receives `target` as its content.
template <class Bundle>
bool parseChallengePoolsBundle(const Json& json, Bundle& target, JsonFieldCallback readChallenges)
{
    const JsonFieldBinding fields[] = {
        {&target.m_activationLimit, "activationLimit", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {fieldTarget(readChallenges), "challenges", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(fields, json.getItems(), &target);
}

// The first three delays into m_initialDelayMsec, m_incrementFactorMsec and m_randomDelayMsec (millisecond
// durations); "connectionLostDelayMsec" is read and not kept. Nothing is written unless all are accepted.
template <class RetryParam>
bool parseRetryDelays(const Json& json, RetryParam& target)
{
    std::int32_t delays[4] = {};
    if (!JsonRecordReaders_BF::readRetryDelays(json, delays))
        return false;
    JsonRecordReaders_BF::setFirstThreeDelays(target, delays);
    return true;
}

// As parseRetryDelays, and m_connectionLostDelayMsec too (0 when the key is absent).
template <class RetryParam>
bool parseRetryDelaysWithConnectionLost(const Json& json, RetryParam& target)
{
    std::int32_t delays[4] = {};
    if (!JsonRecordReaders_BF::readRetryDelays(json, delays))
        return false;
    JsonRecordReaders_BF::setFirstThreeDelays(target, delays);
    JsonRecordReaders_BF::setDelay(target.m_connectionLostDelayMsec, delays[3]);
    return true;
}

// `target` replaced by one entry (m_id, m_spaceId) per element with an "id" and a valid GUID "spaceId"; other
// elements are skipped. Always true.
template <class Requirement>
bool parseRequiredSpaces(const Json& array, Vector<Requirement>& target)
{
    const Vector<Json> elements = array.getValueArray();
    target.clear();
    target.reserve(elements.size());
    for (const Json& element : elements) {
        String id;
        String spaceId;
        if (!JsonRecordReaders_BF::readRequiredSpace(element, id, spaceId))
            continue;
        Requirement entry;
        entry.m_id = id;
        entry.m_spaceId = decltype(entry.m_spaceId)(spaceId);
        target.push_back(entry);
    }
    return true;
}

}  // namespace corservices

// Reading and printing the application records.
#include "corservices/core/json/ExtractionHelper.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/application/ApplicationInfo.h>
#include <corservices/services/application/ApplicationUsedInfo.h>

namespace corservices {

namespace {

// A string sets the optional; null or anything else leaves it as it is.
void readOptionalText(const Json& member, Optional<String>& target)
{
    if (member.isTypeString())
        target = member.getValueString();
}

bool isTextOrNull(const Json& member)
{
    return member.isTypeString() || member.isTypeNull();
}

bool readImages(const Json& images, ApplicationInfo::Images& target)
{
    const std::pair<const char*, Optional<String>*> keys[] = {
        {"lowThumbnail", &target.m_lowThumbnail}, {"highThumbnail", &target.m_highThumbnail},
        {"background", &target.m_background},     {"lowLogo", &target.m_lowLogo},
        {"highLogo", &target.m_highLogo},         {"lowBoxArt", &target.m_lowBoxArt},
        {"highBoxArt", &target.m_highBoxArt},
    };
    for (const auto& [key, member] : keys) {
        const Json value = images[key];
        if (value.isValid() && !isTextOrNull(value))
            return false;
        readOptionalText(value, *member);
    }
    return true;
}

bool readAgeRating(const Json& rating, ApplicationInfo::AgeRating& target)
{
    const Json system = rating["RatingSystem"];
    const Json image = rating["RatingImage"];
    const Json descriptors = rating["descriptors"];
    if ((system.isValid() && !isTextOrNull(system)) || (image.isValid() && !isTextOrNull(image)) ||
        (descriptors.isValid() && !descriptors.isTypeArray() && !descriptors.isTypeNull()))
        return false;
    readOptionalText(system, target.m_ratingSystem);
    readOptionalText(image, target.m_ratingImage);
    if (descriptors.isTypeArray()) {
        Vector<String> texts;
        texts.reserve(static_cast<std::size_t>(descriptors.getItemsCount()));
        for (const Json& element : descriptors.getItems()) {
            if (element.isTypeString())
                texts.push_back(element.getValueString());
        }
        target.m_descriptors = texts;
    }
    return true;
}

const String& shown(const Optional<String>& value)
{
    static const String none;
    return value.isSpecified() ? value.value() : none;
}

}  // namespace

bool ApplicationInfo::parseJson(const Json& json)
{
    String applicationId;
    String spaceId;
    const JsonFieldBinding config[] = {
        {&applicationId, "applicationId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_name, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_platform, "platform", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_overrideResponse, "overrideResponse", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
    };
    if (!json.isTypeObject() || !ExtractionHelper::ExtractContent(config, json.getItems(), this))
        return false;
    for (const auto& [key, member] : {std::pair<const char*, Optional<String>*>{"displayName", &m_displayName},
                                      {"description", &m_description},
                                      {"genre", &m_genre}}) {
        const Json value = json[key];
        if (value.isValid() && !isTextOrNull(value))
            return false;
        readOptionalText(value, *member);
    }
    const Json images = json["images"];
    if (images.isValid() && !images.isTypeNull() && (!images.isTypeObject() || !readImages(images, m_images)))
        return false;
    const Json rating = json["ageRating"];
    if (rating.isValid() && !rating.isTypeNull() && (!rating.isTypeObject() || !readAgeRating(rating, m_ageRating)))
        return false;
    if (!Guid::isValid(applicationId, false) || !Guid::isValid(spaceId, false))
        return false;
    m_applicationId = ApplicationId(applicationId);
    m_spaceId = SpaceId(spaceId);
    return true;
}

bool ApplicationUsedInfo::parseJson(const Json& json)
{
    String profileId;
    String applicationId;
    String firstSession;
    String lastSession;
    m_sessionsCount = -1;
    const JsonFieldBinding config[] = {
        {&profileId, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&applicationId, "applicationId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&firstSession, "firstSessionDate", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&lastSession, "lastSessionDate", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_sessionsCount, "sessionsCount", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
    };
    if (!json.isTypeObject() || !ExtractionHelper::ExtractContent(config, json.getItems(), this) ||
        !Guid::isValid(profileId, false) || !Guid::isValid(applicationId, false))
        return false;
    m_profileId = ProfileId(profileId);
    m_applicationId = ApplicationId(applicationId);
    m_firstSessionDate = DateTimeHelper::parseDateISO8601(firstSession);
    m_lastSessionDate = DateTimeHelper::parseDateISO8601(lastSession);
    return m_firstSessionDate.isValid() && m_lastSessionDate.isValid();
}

StringStream& operator<<(StringStream& stream, const ApplicationInfo& application)
{
    const ApplicationInfo::Images& images = application.m_images;
    stream << endl << ">>>> " << "ApplicationInfo" << " [BEGIN] <<<<" << endl;
    stream << "ApplicationInfo Id" << ": " << application.m_applicationId << endl;
    stream << "Name" << ": " << application.m_name << endl;
    stream << "Platform" << ": " << application.m_platform << endl;
    stream << "SpaceId" << ": " << application.m_spaceId << endl;
    stream << "displayName" << ": " << shown(application.m_displayName) << endl;
    stream << "description" << ": " << shown(application.m_description) << endl;
    stream << "Images/Thumbnail (Low Res)" << ": " << shown(images.m_lowThumbnail) << endl;
    stream << "Images/Thumbnail (High Res)" << ": " << shown(images.m_highThumbnail) << endl;
    stream << "Images/background" << ": " << shown(images.m_background) << endl;
    stream << "Images/Logo (Low Res)" << ": " << shown(images.m_lowLogo) << endl;
    stream << "Images/Logo (High Res)" << ": " << shown(images.m_highLogo) << endl;
    stream << "Images/Box (Low Res)" << ": " << shown(images.m_lowBoxArt) << endl;
    stream << "Images/Box (High Res)" << ": " << shown(images.m_highBoxArt) << endl;
    stream << "genre" << ": " << shown(application.m_genre) << endl;
    stream << "Age Rating System" << ": " << shown(application.m_ageRating.m_ratingSystem) << endl;
    stream << "Age Rating Image" << ": " << shown(application.m_ageRating.m_ratingImage) << endl;
    stream << "Decriptors: { ";
    const Vector<String>& descriptors = application.m_ageRating.m_descriptors.value();
    for (std::size_t index = 0; index < descriptors.size(); ++index)
        stream << (index ? ", " : "") << descriptors[index];
    stream << " }" << endl;
    stream << "Response" << ": " << application.m_overrideResponse << endl;
    stream << endl << ">>>> " << "ApplicationInfo" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices

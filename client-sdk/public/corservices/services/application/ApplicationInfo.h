// What the application service knows about an application: names, platform, space, images, genre and age rating.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

namespace corservices {

class Json;
class StringStream;

struct CORSERVICES_API ApplicationInfo {
    struct Images {
        Optional<String> m_lowThumbnail;
        Optional<String> m_highThumbnail;
        Optional<String> m_background;
        Optional<String> m_lowLogo;
        Optional<String> m_highLogo;
        Optional<String> m_lowBoxArt;
        Optional<String> m_highBoxArt;
    };
    struct AgeRating {
        Optional<String> m_ratingSystem;
        Optional<String> m_ratingImage;
        Optional<Vector<String>> m_descriptors;
    };

    // The required texts ("applicationId", "name", "platform", "spaceId", and "overrideResponse", which may be
    // null) with both ids valid GUIDs; the optional texts and the "images" and "ageRating" objects as present.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    ApplicationId m_applicationId;
    String m_name;
    String m_platform;
    SpaceId m_spaceId;
    Optional<String> m_displayName;
    Optional<String> m_description;
    Images m_images;
    Optional<String> m_genre;
    AgeRating m_ageRating;
    String m_overrideResponse;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const ApplicationInfo& application);

}  // namespace corservices

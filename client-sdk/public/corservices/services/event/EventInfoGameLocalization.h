// The languages the player plays in: audio, menus and subtitles (with whether subtitles are shown), beside the
// system's own interface language. Each is sent as one of the languages the events service knows ("ot-OT" for
// any other, "none" for none).
#pragma once

#include <corservices/Export.h>
#include <corservices/services/event/EventInfoBase.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API SubtitlesActivation {
    enum Enum : std::int32_t {
        Shown = 0,
        Hidden = 1,
    };
};

class CORSERVICES_API EventInfoGameLocalization : public EventInfoBase {
public:
    // Languages as "xx-YY" codes; with subtitles other than Shown the subtitles language is sent as "none".
    EventInfoGameLocalization(const String& audioLanguage, const String& menuLanguage,
                              SubtitlesActivation::Enum subtitles, const String& subtitlesLanguage,
                              const String& customData);
    EventInfoGameLocalization(const String& audioLanguage, const String& menuLanguage,
                              SubtitlesActivation::Enum subtitles, const String& subtitlesLanguage,
                              const Json& customData);

private:
    friend class EventInfoBaseProxy;

    CORSERVICES_INTERNAL EventInfoBase* clone() const override;
    CORSERVICES_INTERNAL void renderTypeData(StringStream& stream) const override;
    CORSERVICES_INTERNAL void setLanguages(const String& audioLanguage, const String& menuLanguage,
                                           SubtitlesActivation::Enum subtitles, const String& subtitlesLanguage);

    String m_platformLanguage;
    String m_audioLanguage;
    String m_menuLanguage;
    String m_subtitlesLanguage;
};

}  // namespace corservices

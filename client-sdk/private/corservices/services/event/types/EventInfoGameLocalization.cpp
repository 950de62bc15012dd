// Game localization records.
#include <corservices/services/event/EventInfoGameLocalization.h>

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventLocaleCode.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Reports the languages the game runs in: audio, menu, subtitles and the platform's own. Both
// constructors differ only in the form of the custom data and leave the languages to setLanguages,
// which turns them into locale codes. Rendering then works from the stored codes alone.
EventInfoGameLocalization::EventInfoGameLocalization(const String& audioLanguage, const String& menuLanguage,
                                                     SubtitlesActivation::Enum subtitles,
                                                     const String& subtitlesLanguage, const String& customData)
    : EventInfoBase(EventType::GameLocalization, buildEventName(EventType::GameLocalization, String()), customData)
{
    setLanguages(audioLanguage, menuLanguage, subtitles, subtitlesLanguage);
}

EventInfoGameLocalization::EventInfoGameLocalization(const String& audioLanguage, const String& menuLanguage,
                                                     SubtitlesActivation::Enum subtitles,
                                                     const String& subtitlesLanguage, const Json& customData)
    : EventInfoBase(EventType::GameLocalization, buildEventName(EventType::GameLocalization, String()), customData)
{
    setLanguages(audioLanguage, menuLanguage, subtitles, subtitlesLanguage);
}

// Every language is one of the service's few locales, so none carries outside text into the event.
void EventInfoGameLocalization::setLanguages(const String& audioLanguage, const String& menuLanguage,
                                             SubtitlesActivation::Enum subtitles, const String& subtitlesLanguage)
{
    // The platform language is read while the record is built, so a later change on the device
    // does not alter this event.
    m_platformLanguage = mapLocaleCode(readPlatformLanguage());
    m_audioLanguage = mapLocaleCode(audioLanguage);
    m_menuLanguage = mapLocaleCode(menuLanguage);
    // The language passed for subtitles is ignored unless they are shown. The word none doubles as
    // the off mark that renderTypeData tests, so both places must use the same word.
    m_subtitlesLanguage = subtitles == SubtitlesActivation::Shown ? mapLocaleCode(subtitlesLanguage) : String("none");
}

EventInfoBase* EventInfoGameLocalization::clone() const
{
    return newObject<EventInfoGameLocalization>(CORSERVICES_HERE, *this);
}

void EventInfoGameLocalization::renderTypeData(StringStream& stream) const
{
    // Whether subtitles are enabled is derived from the stored language and not from a separate
    // flag. With subtitles off the output has areSubtitlesEnabled false and subtitlesLanguage
    // none.
    stream << "\"typeData\":{\"menuLanguage\":\"" << m_menuLanguage << "\",\"audioLanguage\":\"" << m_audioLanguage
           << "\",\"platformLanguage\":\"" << m_platformLanguage << "\",\"areSubtitlesEnabled\":"
           << (m_subtitlesLanguage == "none" ? "false" : "true") << ",\"subtitlesLanguage\":\"" << m_subtitlesLanguage
           << "\"},";
}

}  // namespace corservices

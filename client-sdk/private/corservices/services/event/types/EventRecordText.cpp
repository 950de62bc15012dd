// The text rules shared by the event records.
#include "corservices/services/event/types/EventRecordText.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/encoding/EscapeSequence.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/String.h>

namespace corservices {

bool isValidCustomData(const Json& customData)
{
    if (customData.isValid() && customData.getItemsCount() > 0)
        return true;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event, "Invalid custom data JSON discarded from event");
    return false;
}

void checkEventPrefixAbsent(const String& namePart, const char* prefix, const char* message, const char* expression)
{
    CORSERVICES_CHECK(namePart.findSubstringCase(prefix) == String::npos, message, expression);
}

String escapedEventText(const String& text)
{
    return String(EscapeSequence::addEscapeCharacters(text.getUtf8()));
}

}  // namespace corservices

// The text rules shared by the event records: custom data worth sending, a name part that already holds its
// prefix, and the JSON escaping of the values written between quotes.
#pragma once

namespace corservices {

class Json;
class String;

// A JSON object or array with at least one item; false (with a warning in the Event log) for anything else.
bool isValidCustomData(const Json& customData);
// A caller that passes the prefix as part of the name would get it twice in the event name: reported, not refused.
void checkEventPrefixAbsent(const String& namePart, const char* prefix, const char* message, const char* expression);
// The text as it goes between the quotes of a JSON string.
String escapedEventText(const String& text);

}  // namespace corservices

// Query parameters and comma-joined lists.
#include "corservices/core/http/HttpHelper.h"

#include "corservices/core/http/URLInfo.h"

namespace corservices {

namespace {

// Builds request URLs by appending text at the end, choosing the separator from the URL as it
// stands, so calls can be chained: "/a" with x=1 and then y=2 gives "/a?x=1&y=2". Keys and values
// are appended unescaped, so a caller passes them ready for a URL. The list forms turn their
// elements into texts and share joinNonEmpty, which leaves out the empty ones.
String appendParameter(const String& url, const char* queryKey, const String& value)
{
    const char* separator = url.findSubstringCase("?") == String::npos ? "?" : "&";
    return url + separator + queryKey + "=" + value;
}

}  // namespace

String HttpHelper::generateQuery(const String& url, const char* queryKey, const String& value)
{
    CORSERVICES_CHECK(queryKey != nullptr, "Invalid parameter", "queryKey != 0");
    if (!queryKey || value.isEmpty())
        return url;
    return appendParameter(url, queryKey, value);
}

String HttpHelper::generateQuery(const String& url, const char* queryKey, int value)
{
    CORSERVICES_CHECK(queryKey != nullptr, "Invalid parameter", "queryKey != 0");
    // Only the key is tested: a value of 0 is still written, as "key=0".
    if (!queryKey)
        return url;
    return appendParameter(url, queryKey, String::formatText("%d", value));
}

String HttpHelper::generateQuery(const String& url, const Vector<std::pair<String, String>>& parameters)
{
    String result = url;
    for (const auto& [key, value] : parameters)
        result = appendParameter(result, key.getUtf8(), value);
    return result;
}

String HttpHelper::buildCommaSeparatedList(const Vector<String>& texts)
{
    CORSERVICES_CHECK(!texts.empty(), "Invalid parameter", "list.size() != 0");
    return joinNonEmpty(texts, true);
}

String HttpHelper::buildCommaSeparatedList(const Vector<unsigned int>& values)
{
    CORSERVICES_CHECK(!values.empty(), "Invalid parameter", "list.size() != 0");
    Vector<String> texts;
    for (const unsigned int value : values)
        texts.push_back(String::getText(value));
    return joinNonEmpty(texts, false);
}

String HttpHelper::joinWithComma(const Vector<String>& texts)
{
    CORSERVICES_CHECK(!texts.empty(), "Invalid parameter", "list.size() != 0");
    return joinNonEmpty(texts, false);
}

String HttpHelper::joinNonEmpty(const Vector<String>& texts, bool escape)
{
    String joined;
    for (const String& text : texts) {
        if (text.isEmpty())
            continue;
        // The comma depends on what is joined so far, not on the position, so skipped texts leave
        // no stray separator: "", "a", "", "b" gives "a,b".
        if (!joined.isEmpty())
            joined += ",";
        // Elements are escaped one at a time, so the separating commas stay as they are.
        joined += escape ? URLInfo::escapeEncoding(text) : text;
    }
    return joined;
}

}  // namespace corservices

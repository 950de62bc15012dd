// Builders of request URLs: query parameters appended to a URL, and lists joined with "," for one parameter.
// Values go in as given; the escaping forms escape each element with URLInfo::escapeEncoding.
#pragma once

#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/Guid.h>
#include <corservices/core/types/String.h>

#include <concepts>
#include <utility>

namespace corservices {

class HttpHelper {
public:
    // "<url>?<key>=<value>" for a URL without "?", "<url>&<key>=<value>" otherwise; an empty value leaves the URL
    // as it is.
    static String generateQuery(const String& url, const char* queryKey, const String& value);
    // The same with a decimal value, which is never left out.
    static String generateQuery(const String& url, const char* queryKey, int value);
    // Every parameter in turn, as the text form does it but never leaving one out.
    static String generateQuery(const String& url, const Vector<std::pair<String, String>>& parameters);

    // The texts of the valid ids joined with ","; invalid ones are left out.
    template <class Id>
        requires std::derived_from<Id, Guid>
    static String buildCommaSeparatedList(const Vector<Id>& ids)
    {
        CORSERVICES_CHECK(!ids.empty(), "Invalid parameter", "list.size() != 0");
        Vector<String> texts;
        for (const Id& id : ids) {
            if (id.isValid())
                texts.push_back(static_cast<const String&>(id));
        }
        return joinNonEmpty(texts, false);
    }
    // The non-empty texts, each escaped for a URL, joined with ",".
    static String buildCommaSeparatedList(const Vector<String>& texts);
    static String buildCommaSeparatedList(const Vector<unsigned int>& values);
    // The non-empty texts joined with ",", none escaped.
    static String joinWithComma(const Vector<String>& texts);

private:
    static String joinNonEmpty(const Vector<String>& texts, bool escape);
};

}  // namespace corservices

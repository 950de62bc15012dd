// The query parameters that store searches and inventory reads share: the filter's type and tags, each escaped for
// a URL, and a page as its offset followed by its limit.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct StoreQuery {
    // "type", unless the type is empty.
    static String addType(const String& url, const String& type);
    // "tags": the non-empty tags joined by ","; nothing when none is left.
    static String addTags(const String& url, const Vector<String>& tags);
    // "offset" and then "limit".
    static String addRange(const String& url, const ResultRange& range);
};

}  // namespace corservices

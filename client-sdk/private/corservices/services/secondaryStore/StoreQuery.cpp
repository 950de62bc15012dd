// Store query parameters.
#include "corservices/services/secondaryStore/StoreQuery.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"

namespace corservices {

String StoreQuery::addType(const String& url, const String& type)
{
    return type.isEmpty() ? url : HttpHelper::generateQuery(url, "type", URLInfo::escapeEncoding(type));
}

String StoreQuery::addTags(const String& url, const Vector<String>& tags)
{
    return tags.empty() ? url : HttpHelper::generateQuery(url, "tags", HttpHelper::buildCommaSeparatedList(tags));
}

String StoreQuery::addRange(const String& url, const ResultRange& range)
{
    return HttpHelper::generateQuery(url, "offset", String::formatText("%u&limit=%u", range.offset, range.limit));
}

}  // namespace corservices

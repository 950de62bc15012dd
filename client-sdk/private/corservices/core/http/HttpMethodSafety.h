// Which requests may reach a server twice without harm. A POST may not: the server may have carried it out (a
// purchase, a reward, a new entity) even when no reply came back. Nor may a PUT or DELETE that the server carries
// out only while the resource is as the caller last saw it (a revision in its body, or a condition field): once
// the first arrival changed the resource, a second one is refused as a conflict, and the caller would be told its
// change failed when it went through. The retry rule and the connection a try rides on both ask here.
#pragma once

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/http/HttpRequest.h>

namespace corservices {

inline bool hasConditionField(const HttpHeader& headers)
{
    return headers.contains("If-Match") || headers.contains("If-None-Match") ||
           headers.contains("If-Unmodified-Since");
}

inline bool isRepeatSafe(const HttpRequest& request)
{
    switch (request.getMethodId()) {
    case HttpRequest::Post:
        return false;
    case HttpRequest::Put:
    case HttpRequest::Delete:
        return !request.isConditional() && !hasConditionField(request.getHeaders());
    default:
        return true;
    }
}

}  // namespace corservices

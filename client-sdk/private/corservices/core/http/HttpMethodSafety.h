// Which requests change what the server holds, and which may reach a server twice without harm. A POST may not:
// the server may have carried it out (a purchase, a reward, a new entity) even when no reply came back. Nor may a
// PUT or DELETE that the server carries out only while the resource is as the caller last saw it (a revision in
// its body, or a condition field): once the first arrival changed the resource, a second one is refused as a
// conflict, and the caller would be told its change failed when it went through. The retry rule and the connection
// a try rides on both ask here, and so does the REST job that keeps views of what its change touches.
#pragma once

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/http/HttpRequest.h>

namespace corservices {

// A POST, PUT or DELETE: a view the caller cached of what the server holds may not show it once one went out.
inline bool changesServerState(const HttpRequest& request)
{
    const HttpRequest::Method method = request.getMethodId();
    return method == HttpRequest::Post || method == HttpRequest::Put || method == HttpRequest::Delete;
}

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

// Which requests may reach a server twice without harm. A POST may not: the server may have carried it out (a
// purchase, a reward, a new entity) even when no reply came back. The retry rule and the connection a try rides on
// both ask here.
#pragma once

#include <corservices/core/http/HttpRequest.h>

namespace corservices {

inline bool isIdempotentMethod(HttpRequest::Method method)
{
    return method != HttpRequest::Post;
}

}  // namespace corservices

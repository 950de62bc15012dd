// Outside text as a social feed post (with its comments and likes): the reader takes the post or refuses it,
// never reads outside the text, and a post it takes has a valid date and space.
#include "corservices/services/socialFeed/WallPostPrivate.h"

#include <corservices/core/json/Json.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        WallPost post;
        if (WallPostPrivate::extractData(Json(text.c_str()), post) &&
            (!post.m_createdTime.isValid() || !post.m_spaceId.isValid()))
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}

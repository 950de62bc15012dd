// Outside text as a news item: the reader takes the item or refuses it, never reads outside the text, and an item
// it takes has everything a news item needs.
#include <corservices/core/json/Json.h>
#include <corservices/services/news/NewsInfo.h>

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
        NewsInfo news;
        if (news.parseJson(Json(text.c_str())) &&
            (news.m_newsId.isEmpty() || news.m_priority == -1 || !news.m_publicationDate.isValid() ||
             !news.m_spaceId.isValid()))
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}

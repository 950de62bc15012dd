// Cutting compilers' function signatures down to the qualified name that log lines of template code start with.
#include "corservices/core/cache/QualifiedFunctionName.h"

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

TEST(QualifiedFunctionName, KeepsTheQualifiedNameWithTemplateArgumentsAndDropsTypeAndParameters)
{
    struct Case {
        const char* signature;
        const char* name;
    };
    const Case cases[] = {
        {"AsyncResultInternal<V> corservices::CacheBase<int, bool>::getResult(const K &, NanoDuration, const char *) "
         "[K = int, V = bool]",
         "corservices::CacheBase<int, bool>::getResult"},
        {"static bool corservices::CacheBase<corservices::SpaceId, corservices::Vector<std::pair<int, int> > >"
         "::CacheEntry::isInvalid(const CacheEntry &)",
         "corservices::CacheBase<corservices::SpaceId, corservices::Vector<std::pair<int, int> > >::CacheEntry::"
         "isInvalid"},
        {"void corservices::CacheBase<K, V>::clearEntry(const K&) [with K = int; V = int]",
         "corservices::CacheBase<K, V>::clearEntry"},
        {"void f()", "f"},
        {"main", "main"},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature ? c.signature : "(null)");
        EXPECT_EQ(std::string(qualifiedFunctionName(c.signature).getUtf8()), c.name);
    }
}

}  // namespace
}  // namespace corservices

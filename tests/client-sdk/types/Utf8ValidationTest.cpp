// Strict UTF-8: the sequences RFC 3629 allows, and the forms it forbids that a lax reader would take.
#include "corservices/core/types/Utf8Validation.h"

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

TEST(Utf8ValidationTest, OnlyWellFormedSequencesPass)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xed\x9f\xbf", true},
        {"caf\xe9", false},
        {"\xc0\xaf", false},
        {"\xe0\x80\xaf", false},
        {"\xf0\x80\x80\xaf", false},
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"\xf5\x80\x80\x80", false},
        {"\x80", false},
        {"\xe2\x82", false},
        {"\xe2\x28\xa1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.valid)
            << testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace corservices

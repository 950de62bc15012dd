// The format-length helper measures on a copy of the caller's argument list.
#include "corservices/core/helpers/Helper.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Measures, then formats with the very same list: only right if the measuring left the list where it was.
std::string measureThenFormat(std::uint64_t& length, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    length = corservices::Helper::getStringWithArgsLength(format, arguments);
    char text[64];
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

TEST(Helper, FormatLengthLeavesTheArgumentListForTheCaller)
{
    std::uint64_t length = 0;
    EXPECT_EQ(measureThenFormat(length, "%d-%s", 42, "ab"), "42-ab");
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(measureThenFormat(length, "%s", ""), "");
    EXPECT_EQ(length, 0u);
}

}  // namespace

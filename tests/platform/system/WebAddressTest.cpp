// Which addresses count as web pages that may be handed to the desktop.
#include "platform/system/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostPass)
{
    struct Case {
        std::string address;
        bool allowed;
    };
    // The scheme matches in either case but must start at the first character, so a leading space
    // or dash fails.
    const Case cases[] = {
        {"http://example.test/", true},
        {"https://example.test/store?item=1&x=a%20b", true},
        {"HTTPS://Example.test", true},
        {"https://example.test/a b;touch x", true},  // one argument, no shell: nothing to escape
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"mailto:someone@example.test", false},
        {"javascript:alert(1)", false},
        {"ftp://example.test/", false},
        {"httpx://example.test/", false},
        {" https://example.test/", false},
        {"-https://example.test/", false},
        {"https://example.test/\nsecond line", false},
        {std::string("https://example.test/\0x", 24), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(platform::IsWebAddress(c.address), c.allowed);
    }
}

}  // namespace

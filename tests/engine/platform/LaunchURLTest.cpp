// Opening web pages: what reaches the opener and what the log says when it does not.
#include "engine/platform/LaunchURL.h"

#include <gtest/gtest.h>

#include "tests/support/engine/HeadlessTest.h"

namespace {

using LaunchURLTest = testsupport::HeadlessTest;

// Sends addresses to LaunchURL and compares two records of the headless system: the pages its
// opener received and the debug output. An accepted address appears unchanged in the first and
// leaves the second empty; a refused one does the reverse. The last test scripts the opener's
// result to reach the failure messages.
TEST_F(LaunchURLTest, WebAddressesReachTheOpenerSilently)
{
    LaunchURL("https://example.test/store");
    LaunchURL("http://example.test/help?a=1&b=2");
    EXPECT_EQ(m_system.WebPages().Opened(),
              (std::vector<std::string>{"https://example.test/store", "http://example.test/help?a=1&b=2"}));
    EXPECT_EQ(m_system.DebugOutput().Text(), "");
}

TEST_F(LaunchURLTest, AnythingElseIsRefusedWithALogLineThatCannotForgeOthers)
{
    LaunchURL("file:///etc/passwd");
    // The line break inside this address is logged as '?', so two refusals give exactly two lines
    // and the text after the break cannot pass for an entry of its own.
    LaunchURL("C:\\Windows\\notepad.exe\nERROR: forged");
    EXPECT_TRUE(m_system.WebPages().Opened().empty());
    EXPECT_EQ(m_system.DebugOutput().Text(),
              "LaunchURL: refused to open \"file:///etc/passwd\": only http and https addresses are opened\n"
              "LaunchURL: refused to open \"C:\\Windows\\notepad.exe?ERROR: forged\": only http and https "
              "addresses are opened\n");
}

TEST_F(LaunchURLTest, AnOpenerThatCannotRunIsLogged)
{
    struct Case {
        platform::WebOpenResult result;
        const char* line;
    };
    const Case cases[] = {
        {platform::WebOpenResult::OpenerMissing,
         "LaunchURL: cannot open https://example.test/: the desktop has no opener (xdg-open)\n"},
        {platform::WebOpenResult::Failed,
         "LaunchURL: cannot open https://example.test/: the desktop's opener could not be started\n"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, as the comparison is with the whole log text.
        m_system.DebugOutput().Clear();
        m_system.WebPages().SetResult(c.result);
        LaunchURL("https://example.test/");
        EXPECT_EQ(m_system.DebugOutput().Text(), c.line);
    }
}

}  // namespace

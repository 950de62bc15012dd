// The real web-page opener, with a recording script standing in for the desktop's opener so that no
// browser starts.
#include "platform/system/DesktopWebPageOpener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/system/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/Waits.h"

namespace {

// Runs the opener against a shell script in a temporary folder that writes down how it was called.
// The constructor writes the script and makes it executable, a test calls Open with an address,
// and WaitForSeen polls for the script's record because the script runs as a process of its own.
// Refusals and failed starts are told from the returned result. The folder member has to stay
// declared before the script path, which is initialised from it.
class DesktopWebPageOpenerTest : public ::testing::Test {
protected:
    DesktopWebPageOpenerTest()
    {
        // Records its argument count, its arguments and whether descriptor $WATCH_FD reached it.
        std::ofstream(m_opener) << "#!/bin/sh\n"
                                   "out=$(dirname \"$0\")/seen\n"
                                   "{ echo \"$#\"; printf '%s\\n' \"$@\"; "
                                   "if [ -e /proc/$$/fd/$WATCH_FD ]; then echo inherited; else echo closed; fi; "
                                   "} > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        // A newly written file has no execute permission. The stream above is a temporary, so the
        // script is already closed here.
        chmod(m_opener.c_str(), 0700);
    }

    // What the script recorded, once it has run (within a minute, Waits.h).
    std::string WaitForSeen() const
    {
        // The script writes to another name and renames it at the end, so once this file exists
        // its contents are complete.
        const std::string seen = m_folder.File("seen");
        EXPECT_TRUE(testsupport::WaitInRealTime([&] { return std::filesystem::exists(seen); }, "the opener to run"));
        return testsupport::ReadText(seen);
    }

    testsupport::TempDir m_folder;
    std::string m_opener = m_folder.File("opener");
};

TEST_F(DesktopWebPageOpenerTest, HandsTheAddressOverAsOneUntouchedArgumentAndNothingElse)
{
    const int watched = open("/dev/null", O_RDONLY);  // deliberately not close-on-exec
    // Descriptors 0 to 2 are the standard streams, which a child may rightly have open, so they
    // would prove nothing.
    ASSERT_GE(watched, 3);
    testsupport::ScopedEnvironment watch("WATCH_FD", std::to_string(watched).c_str());
    // A shell would split this at the space and semicolon and run the touch commands; it has to
    // arrive as plain text.
    const std::string address = "https://example.test/a b?x=$(touch pwned);`touch pwned`&y='\"";

    platform::DesktopWebPageOpener opener(m_opener);
    EXPECT_EQ(opener.Open(address), platform::WebOpenResult::Opened);

    // The record reads: one argument, the address unchanged, and the watched descriptor not passed
    // on.
    EXPECT_EQ(WaitForSeen(), "1\n" + address + "\nclosed\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("pwned")));
    close(watched);
}

TEST_F(DesktopWebPageOpenerTest, RefusesWhatIsNotAWebAddressWithoutStartingAnything)
{
    platform::DesktopWebPageOpener opener(m_opener);
    for (const char* address : {"file:///etc/passwd", "/bin/sh", "steam://run/1", ""}) {
        EXPECT_EQ(opener.Open(address), platform::WebOpenResult::Refused) << address;
        EXPECT_FALSE(std::filesystem::exists(m_folder.File("seen")));
    }
    EXPECT_EQ(opener.Open("http://example.test/"), platform::WebOpenResult::Opened);
    // The 23 characters are "1", a newline, the 20 of the address and a newline. The descriptor
    // line after them is left out because this test sets no WATCH_FD.
    EXPECT_EQ(WaitForSeen().substr(0, 23), "1\nhttp://example.test/\n");
}

TEST_F(DesktopWebPageOpenerTest, TellsAMissingOpenerFromOneThatCannotStart)
{
    EXPECT_EQ(platform::DesktopWebPageOpener(m_folder.File("no-such-opener")).Open("https://example.test/"),
              platform::WebOpenResult::OpenerMissing);

    // A name without a slash is looked up through PATH, which now holds just the temporary folder.
    testsupport::ScopedEnvironment path("PATH", m_folder.Path().c_str());
    EXPECT_EQ(platform::DesktopWebPageOpener("no-such-opener").Open("https://example.test/"),
              platform::WebOpenResult::OpenerMissing);

    // The file still exists but may not be executed, which has to be reported differently from a
    // missing one.
    chmod(m_opener.c_str(), 0600);
    EXPECT_EQ(platform::DesktopWebPageOpener(m_opener).Open("https://example.test/"), platform::WebOpenResult::Failed);
}

}  // namespace

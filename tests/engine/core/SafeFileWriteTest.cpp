// The replacement's permission bits: an owner-only file is 0600 whatever the old file's bits were
// (through a link too), and a file that keeps its bits keeps them, a new one being owner-only.
#include "engine/core/SafeFileWrite.h"

#include "tests/support/TempDir.h"
#include "tests/support/engine/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// Each row is one write in a folder of its own: the old file is set up or left out, its bytes are
// replaced through WriteFileReplacing, then content and bits are checked.
TEST(SafeFileWriteTest, TheReplacementGetsTheBitsItsModeSays)
{
    using std::filesystem::perms;
    struct Case {
        const char* what;
        ReplacedFileMode mode;
        std::optional<perms> before;  // none: no file before
        bool throughLink;
        perms after;
    };
    const Case cases[] = {
        {"owner-only over a file others can read", ReplacedFileMode::kOwnerOnly, perms(0644), false, perms(0600)},
        {"owner-only over a group's file", ReplacedFileMode::kOwnerOnly, perms(0660), false, perms(0600)},
        {"owner-only over a read-only file", ReplacedFileMode::kOwnerOnly, perms(0400), false, perms(0600)},
        {"owner-only through a link", ReplacedFileMode::kOwnerOnly, perms(0604), true, perms(0600)},
        {"owner-only, new", ReplacedFileMode::kOwnerOnly, std::nullopt, false, perms(0600)},
        {"kept", ReplacedFileMode::kKeepPrevious, perms(0644), false, perms(0644)},
        {"kept through a link", ReplacedFileMode::kKeepPrevious, perms(0640), true, perms(0640)},
        {"kept, new", ReplacedFileMode::kKeepPrevious, std::nullopt, false, perms(0600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        const std::string data = folder.File("data.dat");
        // The write goes to the link's name while the checks below read data, so a linked row
        // passes only if the target itself got the new bytes and bits.
        const std::string written = c.throughLink ? folder.File("link.dat") : data;
        if (c.throughLink)
            std::filesystem::create_symlink(data, written);
        if (c.before) {
            testsupport::WriteBytes(data, {1, 2, 3});
            // Set after the file is made, since the umask would otherwise shape its bits. A 0400
            // file refuses an ordinary user's open for writing, so that row needs more than a
            // rewrite in place.
            std::filesystem::permissions(data, *c.before);
        }
        // ASSERT ends the test at the first row that fails; the trace names that row.
        ASSERT_TRUE(WriteFileReplacing(written, {4, 5}, c.mode));
        EXPECT_EQ(testsupport::ReadBytes(data), (std::vector<uint8_t>{4, 5}));
        EXPECT_EQ(std::filesystem::status(data).permissions(), c.after);
    }
}

}  // namespace

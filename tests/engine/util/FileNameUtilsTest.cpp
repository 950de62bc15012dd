// Extensions and folder parts of file names.
#include "engine/util/FileNameUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameUtils, ExtensionsAndFolders)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* folder;
    };
    const Case cases[] = {
        {"dir/sub/file.txt", "txt", "dir/sub/"},
        {"file", "", "file"},
        {"a.b/c", "b/c", "a.b/"},
        {"/name", "", "/name"},  // the first byte is never the separator
        {"", "", ""},
        {"win\\path\\x.png", "png", "win\\path\\"},
        {"trailing.", "", "trailing."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(GetFolderPart(c.name), c.folder) << c.name;
    }

    EXPECT_EQ(ChangeFileExtension("pic.png", "hxtex"), "pic.hxtex");
    EXPECT_EQ(ChangeFileExtension("pic", "hxtex"), "pic");
    EXPECT_EQ(ChangeFileExtension("a.b.c", "d"), "a.b.d");
}

}  // namespace

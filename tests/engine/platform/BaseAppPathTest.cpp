// The engine's folders come from the installed folder service; the data folder is whatever the
// game set.
#include "engine/platform/BaseAppPath.h"

#include <gtest/gtest.h>

#include "platform/system/HeadlessSystem.h"

namespace {

TEST(BaseAppPathTest, FoldersComeFromTheInstalledServiceAndEndInASlash)
{
    platform::HeadlessSystem system("/home/u/.local/share/Bramblia", "/opt/bramblia");
    EXPECT_EQ(GetSavePath(), "/home/u/.local/share/Bramblia/");
    EXPECT_EQ(GetBaseAppPath(), "/opt/bramblia/");
    EXPECT_EQ(GetExeFolder(), "/opt/bramblia/");

    system.Folders().SetSaveFolder("");
    EXPECT_EQ(GetSavePath(), "") << "no save folder: files land in the working directory";
}

TEST(BaseAppPathTest, DataFolderKeepsACopyOfWhatWasSet)
{
    EXPECT_EQ(GetDataFolderPath(), "");
    std::string path = "/save/";
    SetDataFolderPath(path);
    path += "changed";
    EXPECT_EQ(GetDataFolderPath(), "/save/");
    SetDataFolderPath("");
}

}  // namespace

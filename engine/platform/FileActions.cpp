#include "engine/platform/FileActions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/File_Default.h"
#include "engine/util/TextUtils.h"
#include "platform/system/FileOps.h"
#include "platform/system/FolderPath.h"

namespace {

std::string WithForwardSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

bool CreateDirectoryAtPath(const std::string& path)
{
    // The system takes a relative path against the working folder itself. Made absolute here, the path's length
    // would follow the folder the program was started in, and so would the heap blocks every later allocation
    // gets: the fuzz targets' comparisons see those addresses, and a run would explore other inputs elsewhere.
    return platform::CreateFolderAt(path);
}

void CreateDirectoryRecursively(std::string base, std::string path)
{
    std::string prefix = platform::EndWithSlash(WithForwardSlashes(std::move(base)));
    for (const std::string& piece : SplitString(WithForwardSlashes(std::move(path)), "/")) {
        prefix += piece + "/";
        CreateDirectoryAtPath(prefix);
    }
}

void RemoveFile(const std::string& fileName, bool inSaveFolder)
{
    const std::string path = inSaveFolder ? GetSavePath() + fileName : fileName;
    if (platform::RemoveFileAt(path) == platform::RemoveResult::AccessDenied)
        LogMessage("%s is read only", fileName.c_str());
}

bool AppendStringToFile(const std::string& text, const std::string& fileName)
{
    if (text.empty())
        return true;
    File_Default file;
    if (!file.Open(fileName, kFileModeAppend))
        return false;
    const bool written = file.Write(text.data(), text.size()) == text.size();
    return file.Close() && written;
}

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
    if (path.empty())
        return false;
    const std::string absolute = platform::AbsolutePath(path);
    return !absolute.empty() && platform::CreateFolderAt(absolute);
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

void AppendStringToFile(const std::string& text, const std::string& fileName)
{
    if (text.empty())
        return;
    File_Default file;
    if (file.Open(fileName, kFileModeAppend))
        file.Write(text.data(), text.size());
}

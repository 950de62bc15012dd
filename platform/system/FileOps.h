// Deleting files and creating folders, with the outcomes callers tell apart.
#pragma once

#include <string>

namespace platform {

enum class RemoveResult {
    Removed,
    NotFound,
    AccessDenied,  // the file or its folder is read only, or we lack the right
    Failed,
};

RemoveResult RemoveFileAt(const std::string& path);

// Creates one folder (its parent must exist). True only when it was created now; false when it
// already existed or could not be made.
bool CreateFolderAt(const std::string& path);

// Whether `path` names a file (not a folder) that exists.
bool IsRegularFileAt(const std::string& path);

}  // namespace platform

// Folder paths in this program end in "/", so a file name can be appended directly.
#pragma once

#include <string>

namespace platform {

// `path` with a "/" appended unless it is empty or already ends in one.
inline std::string EndWithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

}  // namespace platform

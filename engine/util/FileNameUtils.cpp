// File-name adjustments; see FileNameUtils.h.
#include "engine/util/FileNameUtils.h"

std::string GetFileExtension(const std::string& name)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    return name.substr(dot + 1);
}

std::string ChangeFileExtension(const std::string& name, const std::string& extension)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    return name.substr(0, dot + 1) + extension;
}

std::string GetFolderPart(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos || separator == 0)
        return path;
    return path.substr(0, separator + 1);
}

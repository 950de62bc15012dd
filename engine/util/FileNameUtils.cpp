// File-name adjustments; see FileNameUtils.h.
#include "engine/util/FileNameUtils.h"

#include "engine/audio/AudioManager.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"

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

bool IsSafeRelativePath(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':')
            return false;
    }
    for (const std::string& step : SplitString(name, "/")) {
        if (step.empty() || step == "." || step == "..")
            return false;
    }
    return true;
}

std::string AdjustFileNameForDevice(const std::string& name)
{
    const int32_t w = GetScreenWidth();
    const int32_t h = GetScreenHeight();
    std::string adjusted = name;
    if ((w == 640 && h == 960) || (w == 960 && h == 640))
        StringReplaceAll("iphone", "iphone4", &adjusted);
    else if (IsTabletSize())
        StringReplaceAll("iphone", "ipad", &adjusted);
    return adjusted;
}

std::string AdjustAudioFileName(const std::string& name)
{
    const int32_t platform = GetEmulatedPlatformID();
    if (platform != 4 && platform != 9 && !GetAudioManager()->preferOgg)
        return name;
    std::string adjusted = name;
    StringReplaceAll("mp3", "ogg", &adjusted);
    return adjusted;
}

#include "engine/platform/PlatformInfo.h"

#include <optional>

#include "engine/util/ScreenState.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "platform/system/IDesktop.h"
#include "platform/system/IMachineInfo.h"
#include "platform/system/SystemServices.h"

namespace {

// The system locale's names are read into 12-character buffers (11 characters and the terminator).
constexpr size_t kLocaleNameLimit = 11;
constexpr size_t kRegionLength = 5;
constexpr const char* kFallbackRegion = "en_us";

constexpr int kPlatformWithVersionNumber = 6;
constexpr float kPlatformVersionNumber = 3.05f;

CL_Vec2<int> CurrentVideoModeSize()
{
    const ScreenHooks& hooks = GetScreenState().hooks;
    return hooks.currentVideoModeSize ? hooks.currentVideoModeSize() : CL_Vec2<int>(0, 0);
}

}  // namespace

std::string GetVolumeSerialString()
{
    const std::optional<uint32_t> serial = platform::GetSystemServices().machine->MachineSerial();
    return serial ? std::to_string(*serial) : std::string();
}

std::string GetRegionString()
{
    const platform::LocaleNames locale = platform::GetSystemServices().machine->SystemLocale();
    const std::string region =
        ToLowerCaseString(locale.language.substr(0, kLocaleNameLimit) + "_" + locale.country.substr(0, kLocaleNameLimit));
    return region.size() == kRegionLength ? region : kFallbackRegion;
}

std::string GetDeviceTypeText() { return "PC"; }

std::string GetPlatformText() { return "Windows"; }

std::string GetNoneText() { return "none"; }

std::string GetDeviceExtraId() { return {}; }

float GetPlatformVersionNumber()
{
    return GetEmulatedPlatformID() == kPlatformWithVersionNumber ? kPlatformVersionNumber : 0.0f;
}

void GetDesktopSize(int& width, int& height)
{
    const platform::DesktopSize size = platform::GetSystemServices().desktop->Size();
    width = size.width;
    height = size.height;
}

int GetScreenSizeX() { return CurrentVideoModeSize().x; }

int GetScreenSizeY() { return CurrentVideoModeSize().y; }

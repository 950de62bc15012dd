// The device identifiers of the login text and their memory in the user's key store.
#include "source/session/DeviceIdentifiers.h"

#include "engine/core/Log.h"
#include "engine/platform/NetworkAdapterInfo.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/UserKeyStore.h"
#include "engine/util/HashUtils.h"
#include "engine/util/MD5.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "platform/system/IMachineInfo.h"
#include "platform/system/SystemServices.h"
#include "source/session/SessionConstants.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr char kNoAdapterText[] = "WINNONE";
constexpr char kNoMachineKeyPlace[] = "NONE1";
constexpr char kNoMachineKeyValue[] = "NONE2";

enum class Remembered { kMissing, kMatches, kMismatch };

uint32_t HashWithSuffix(const std::string& text)
{
    const std::string bytes = text + kDeviceHashSuffix;
    return HashString(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The remembered text under `valueName` and its check value under `checkName`.
Remembered ReadRemembered(const std::string& keyPath, const std::string& valueName, const std::string& checkName,
                          std::string* text)
{
    std::vector<uint8_t> stored;
    std::vector<uint8_t> check;
    if (!ReadUserRegistryValue(keyPath, valueName, &stored) || !ReadUserRegistryValue(keyPath, checkName, &check))
        return Remembered::kMissing;
    uint32_t sum = 0;
    const std::string remembered = UnscrambleDeviceText(stored, &sum);
    const std::string checkText(check.begin(), check.end());
    const auto expected = static_cast<uint32_t>(std::strtoll(checkText.c_str(), nullptr, 10));
    if (expected != sum)
        return Remembered::kMismatch;
    *text = remembered;
    return Remembered::kMatches;
}

// Stores the text scrambled with its check value, both in one write of the store, so that a failed
// write never leaves a text beside an older text's check. One that fails is logged: the computed
// text goes out all the same, and is remembered at a later start.
void Remember(const std::string& keyPath, const std::string& valueName, const std::string& checkName,
              const std::string& text, bool signedCheck)
{
    uint32_t sum = 0;
    const std::vector<uint8_t> scrambled = ScrambleDeviceText(text, &sum);
    const std::string check = signedCheck ? std::to_string(static_cast<int32_t>(sum)) : std::to_string(sum);
    if (!WriteUserRegistryValues(keyPath, {{valueName, scrambled}, {checkName, std::vector<uint8_t>(check.begin(), check.end())}}))
        LogMessage("A device identifier could not be remembered; it is computed again at the next start");
}

// A matching remembered text wins; a mismatching one leaves the computed text unwritten; a missing
// one gets the computed text remembered.
std::string RememberedOrComputed(const std::string& keyPath, const std::string& valueName, const std::string& computed,
                                 bool signedCheck)
{
    const std::string checkName = valueName + "c";
    std::string remembered;
    switch (ReadRemembered(keyPath, valueName, checkName, &remembered)) {
    case Remembered::kMatches: return remembered;
    case Remembered::kMismatch: return computed;
    case Remembered::kMissing: break;
    }
    Remember(keyPath, valueName, checkName, computed, signedCheck);
    return computed;
}

// The primary adapter's hardware address text; none (logged) without a primary adapter.
std::optional<std::string> PrimaryAdapterMacText()
{
    NetworkAdapterInfo** adapters = GetNetworkAdapters();
    const NetworkAdapterInfo* primary = GetPrimaryAdapter(adapters);
    std::optional<std::string> macText;
    if (primary)
        macText = primary->macText;
    else
        LogMessage("No Primary Adapter Found!");
    FreeNetworkAdapters(adapters);
    return macText;
}

}  // namespace

uint32_t GetCpuIdNumber()
{
    uint32_t sum = 0;
    for (uint32_t word : platform::GetSystemServices().machine->ProcessorIdWords())
        sum += word + (word >> 16);
    return sum & 0xFFFF;
}

uint32_t GetAdapterHash()
{
    const std::optional<std::string> macText = PrimaryAdapterMacText();
    return macText ? HashWithSuffix(*macText) : 0;
}

uint32_t GetVolumeHash() { return HashWithSuffix(GetVolumeSerialString()); }

bool ReadUserRegistryValue(const std::string& keyPath, const std::string& valueName, std::vector<uint8_t>* bytes)
{
    return UserKeyStore().Read(keyPath, valueName, bytes);
}

bool WriteUserRegistryValues(const std::string& keyPath,
                             const std::vector<std::pair<std::string, std::vector<uint8_t>>>& texts)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> terminated = texts;
    for (auto& [name, bytes] : terminated)
        bytes.push_back(0);
    return UserKeyStore().WriteValues(keyPath, terminated);
}

void RememberMachineKey(const std::string& machineKey, const std::string& keyPath, const std::string& valueName)
{
    Remember(keyPath, valueName + "w", valueName + "wc", machineKey, false);
}

std::string GetDeviceStoreKeyPath() { return std::string(kDeviceStoreKeyPath) + std::to_string(GetCpuIdNumber() + 1); }

std::string GetDeviceStoreValueName() { return std::to_string((GetCpuIdNumber() + 1) / 2); }

std::string GetNetworkAddressKeyPath(const std::string& deviceHashText)
{
    return std::to_string(std::abs(StringToInt(deviceHashText) / 3));
}

std::string GetNetworkAddressValueName(const std::string& deviceHashText)
{
    return std::to_string(std::abs(StringToInt(deviceHashText) / 4));
}

std::string GetDeviceHashText()
{
    const std::string computed = std::to_string(static_cast<int32_t>(GetVolumeHash()));
    return RememberedOrComputed(GetDeviceStoreKeyPath(), GetDeviceStoreValueName(), computed, true);
}

std::string GetNetworkAddressText(const std::string& deviceHashText)
{
    std::string computed;
    if (GetEmulatedPlatformID() == 0)
        computed = PrimaryAdapterMacText().value_or(kNoAdapterText);
    return RememberedOrComputed(GetNetworkAddressKeyPath(deviceHashText), GetNetworkAddressValueName(deviceHashText),
                                computed, false);
}

std::string GetMachineKeyText()
{
    const std::string keyPath = GetDeviceStoreKeyPath();
    const std::string valueName = GetDeviceStoreValueName();
    std::string remembered;
    if (ReadRemembered(keyPath, valueName + "w", valueName + "wc", &remembered) == Remembered::kMatches)
        return remembered;
    const std::optional<std::string> guid = platform::GetSystemServices().machine->MachineGuid();
    if (!guid)
        return kNoMachineKeyPlace;
    if (guid->empty())
        return kNoMachineKeyValue;
    const std::string machineKey = MD5HexOfText(*guid);
    RememberMachineKey(machineKey, keyPath, valueName);
    return machineKey;
}

std::vector<uint8_t> ScrambleDeviceText(const std::string& text, uint32_t* checkSum)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(bytes[i] + i + kDeviceStoreScrambleKey);
        sum += bytes[i] + kDeviceStoreScrambleKey + static_cast<uint32_t>(i);
    }
    *checkSum = sum;
    return bytes;
}

std::string UnscrambleDeviceText(const std::vector<uint8_t>& stored, uint32_t* checkSum)
{
    std::string text;
    uint32_t sum = 0;
    // The last byte read is the terminator's place.
    for (size_t i = 0; i + 1 < stored.size(); ++i) {
        sum += stored[i] + kDeviceStoreScrambleKey + static_cast<uint32_t>(i);
        text.push_back(static_cast<char>(stored[i] - i - kDeviceStoreScrambleKey));
    }
    *checkSum = sum;
    return text;
}

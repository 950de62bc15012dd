#include "platform/system/LinuxMachineInfo.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstdlib>
#include <fstream>
#include <utility>

namespace platform {

namespace {

constexpr size_t kMachineIdDigits = 32;
// A machine id file holds one line; anything much longer is not one.
constexpr std::streamsize kMachineIdFileLimit = 64;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string LocaleFromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0] != '\0')
            return value;
    }
    return {};
}

// None when the file cannot be opened.
std::optional<std::string> ReadMachineIdFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text(static_cast<size_t>(kMachineIdFileLimit), '\0');
    file.read(text.data(), kMachineIdFileLimit);
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

}  // namespace

LinuxMachineInfo::LinuxMachineInfo() : LinuxMachineInfo({"/etc/machine-id", "/var/lib/dbus/machine-id"}) {}

LinuxMachineInfo::LinuxMachineInfo(std::vector<std::string> machineIdFiles)
    : m_machineIdFiles(std::move(machineIdFiles))
{
}

LocaleNames LinuxMachineInfo::SystemLocale() const { return ParseLocaleName(LocaleFromEnvironment()); }

std::optional<uint32_t> LinuxMachineInfo::MachineSerial() const
{
    for (const std::string& path : m_machineIdFiles) {
        if (std::optional<uint32_t> serial = SerialFromMachineId(ReadMachineIdFile(path).value_or("")))
            return serial;
    }
    return std::nullopt;
}

std::optional<std::string> LinuxMachineInfo::MachineGuid() const
{
    for (const std::string& path : m_machineIdFiles) {
        std::optional<std::string> text = ReadMachineIdFile(path);
        if (!text)
            continue;
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
            text->pop_back();
        return SerialFromMachineId(*text) ? *text : std::string();
    }
    return std::nullopt;
}

std::array<uint32_t, 4> LinuxMachineInfo::ProcessorIdWords() const
{
    std::array<uint32_t, 4> words{};
#if defined(__x86_64__) || defined(__i386__)
    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int c = 0;
    unsigned int d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d) != 0)
        words = {a, b, c, d};
#endif
    return words;
}

NetworkFacts LinuxMachineInfo::Network() const { return ReadNetworkFacts(); }

LocaleNames LinuxMachineInfo::ParseLocaleName(const std::string& name)
{
    const std::string base = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = base.find('_');
    if (underscore == std::string::npos)
        return {base, {}};
    return {base.substr(0, underscore), base.substr(underscore + 1)};
}

std::optional<uint32_t> LinuxMachineInfo::SerialFromMachineId(const std::string& text)
{
    std::string digits = text;
    if (!digits.empty() && digits.back() == '\n')
        digits.pop_back();
    if (digits.size() != kMachineIdDigits)
        return std::nullopt;
    uint32_t serial = 0;
    for (size_t word = 0; word < kMachineIdDigits / 8; ++word) {
        uint32_t value = 0;
        for (size_t i = word * 8; i < word * 8 + 8; ++i) {
            const int digit = HexDigitValue(digits[i]);
            if (digit < 0)
                return std::nullopt;
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        serial ^= value;
    }
    return serial;
}

}  // namespace platform

// The real machine facts: the locale from the environment (LC_ALL, LC_MESSAGES, LANG), the machine
// serial folded from the systemd machine id (which is also the machine identifier), the processor's
// identification words, and the network facts of NetworkInterfaces.h. Saved settings are bound to
// the serial, so how it is derived must never change.
#pragma once

#include <string>
#include <vector>

#include "platform/system/IMachineInfo.h"

namespace platform {

class LinuxMachineInfo final : public IMachineInfo {
public:
    LinuxMachineInfo();
    // Reads the machine id from the first of `machineIdFiles` that holds a valid one.
    explicit LinuxMachineInfo(std::vector<std::string> machineIdFiles);

    LocaleNames SystemLocale() const override;
    std::optional<uint32_t> MachineSerial() const override;
    std::optional<std::string> MachineGuid() const override;
    std::array<uint32_t, 4> ProcessorIdWords() const override;
    NetworkFacts Network() const override;

    // "fr_FR.UTF-8@euro" gives ("fr", "FR"); "C" gives ("C", "").
    static LocaleNames ParseLocaleName(const std::string& name);
    // A machine id is 32 hexadecimal digits (a trailing line end allowed); the serial is its four
    // 32-bit words combined by exclusive or. None for any other text.
    static std::optional<uint32_t> SerialFromMachineId(const std::string& text);

private:
    std::vector<std::string> m_machineIdFiles;
};

}  // namespace platform

// The headless machine facts: an "en_US" locale and a fixed serial until a test sets others.
#pragma once

#include <utility>

#include "platform/system/IMachineInfo.h"

namespace platform {

class FixedMachineInfo final : public IMachineInfo {
public:
    static constexpr uint32_t kDefaultSerial = 0x12345678;

    LocaleNames SystemLocale() const override { return m_locale; }
    std::optional<uint32_t> MachineSerial() const override { return m_serial; }

    void SetSystemLocale(LocaleNames locale) { m_locale = std::move(locale); }
    void SetMachineSerial(std::optional<uint32_t> serial) { m_serial = serial; }

private:
    LocaleNames m_locale{"en", "US"};
    std::optional<uint32_t> m_serial = kDefaultSerial;
};

}  // namespace platform

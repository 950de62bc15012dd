// The headless machine facts: an "en_US" locale, a fixed serial, machine identifier and processor
// words, and one Ethernet adapter with a DNS server, until a test sets others.
#pragma once

#include <utility>

#include "platform/system/IMachineInfo.h"

namespace platform {

class FixedMachineInfo final : public IMachineInfo {
public:
    static constexpr uint32_t kDefaultSerial = 0x12345678;
    static constexpr const char* kDefaultMachineGuid = "4c1f0a7e-93b2-4d18-a6c5-7e20f1d3b9a4";

    // An adapter "eth0" at 10.0.0.2 with the hardware address 0a:1b:2c:3d:4e:5f and DNS 10.0.0.1.
    static NetworkAdapter DefaultAdapter()
    {
        NetworkAdapter adapter;
        adapter.friendlyName = "eth0";
        adapter.addressText = "10.0.0.2";
        adapter.mac = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
        adapter.macText = FormatMacText(adapter.mac);
        adapter.address = 0x0200000A;
        adapter.description = "eth0";
        adapter.dnsServerText = "10.0.0.1";
        return adapter;
    }

    LocaleNames SystemLocale() const override { return m_locale; }
    std::optional<uint32_t> MachineSerial() const override { return m_serial; }
    std::optional<std::string> MachineGuid() const override { return m_machineGuid; }
    std::array<uint32_t, 4> ProcessorIdWords() const override { return m_processorWords; }
    std::vector<NetworkAdapter> NetworkAdapters() const override { return m_adapters; }

    void SetSystemLocale(LocaleNames locale) { m_locale = std::move(locale); }
    void SetMachineSerial(std::optional<uint32_t> serial) { m_serial = serial; }
    void SetMachineGuid(std::optional<std::string> guid) { m_machineGuid = std::move(guid); }
    void SetProcessorIdWords(const std::array<uint32_t, 4>& words) { m_processorWords = words; }
    void SetNetworkAdapters(std::vector<NetworkAdapter> adapters) { m_adapters = std::move(adapters); }

private:
    LocaleNames m_locale{"en", "US"};
    std::optional<uint32_t> m_serial = kDefaultSerial;
    std::optional<std::string> m_machineGuid = std::string(kDefaultMachineGuid);
    std::array<uint32_t, 4> m_processorWords{0x0000000D, 0x756E6547, 0x6C65746E, 0x49656E69};
    std::vector<NetworkAdapter> m_adapters{DefaultAdapter()};
};

}  // namespace platform

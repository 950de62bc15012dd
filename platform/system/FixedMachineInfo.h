// The headless machine facts: an "en_US" locale, a fixed serial, machine identifier and processor
// words, and one Ethernet interface that reaches the internet, until a test sets others.
#pragma once

#include <utility>

#include "platform/system/IMachineInfo.h"

namespace platform {

class FixedMachineInfo final : public IMachineInfo {
public:
    static constexpr uint32_t kDefaultSerial = 0x12345678;
    static constexpr const char* kDefaultMachineGuid = "4c1f0a7e-93b2-4d18-a6c5-7e20f1d3b9a4";

    // One interface "eth0" at 10.0.0.2 with the hardware address 0a:1b:2c:3d:4e:5f that carries the
    // default route, and the name server 10.0.0.1: "eth0" is the primary adapter.
    static NetworkFacts DefaultNetwork()
    {
        NetworkInterface adapter;
        adapter.name = "eth0";
        adapter.hasIPv4 = true;
        adapter.ipv4 = 0x0200000A;
        adapter.mac = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
        adapter.macLength = adapter.mac.size();
        return {{adapter}, {"eth0"}, "10.0.0.1"};
    }

    LocaleNames SystemLocale() const override { return m_locale; }
    std::optional<uint32_t> MachineSerial() const override { return m_serial; }
    std::optional<std::string> MachineGuid() const override { return m_machineGuid; }
    std::array<uint32_t, 4> ProcessorIdWords() const override { return m_processorWords; }
    NetworkFacts Network() const override { return m_network; }

    void SetSystemLocale(LocaleNames locale) { m_locale = std::move(locale); }
    void SetMachineSerial(std::optional<uint32_t> serial) { m_serial = serial; }
    void SetMachineGuid(std::optional<std::string> guid) { m_machineGuid = std::move(guid); }
    void SetProcessorIdWords(const std::array<uint32_t, 4>& words) { m_processorWords = words; }
    void SetNetwork(NetworkFacts network) { m_network = std::move(network); }

private:
    LocaleNames m_locale{"en", "US"};
    std::optional<uint32_t> m_serial = kDefaultSerial;
    std::optional<std::string> m_machineGuid = std::string(kDefaultMachineGuid);
    std::array<uint32_t, 4> m_processorWords{0x0000000D, 0x756E6547, 0x6C65746E, 0x49656E69};
    NetworkFacts m_network = DefaultNetwork();
};

}  // namespace platform

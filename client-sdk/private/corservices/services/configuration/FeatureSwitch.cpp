// The switch set and its update from a configuration.
#include <corservices/services/configuration/FeatureSwitch.h>

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/configuration/ConfigInfo.h"

namespace corservices {

namespace {

constexpr std::uint64_t bitOf(FeatureSwitchId::Enum id)
{
    return std::uint64_t{1} << (static_cast<std::uint32_t>(id) % 64u);
}

constexpr std::uint64_t kDefaultSwitches =
    ~std::uint64_t{0} & ~bitOf(FeatureSwitchId::SessionTicket) & ~bitOf(FeatureSwitchId::PopulationsAutomaticUpdate);
constexpr std::int32_t kSwitchCount = FeatureSwitchId::WebSocketClient + 1;

}  // namespace

FeatureSwitch::FeatureSwitch() : m_switches(kDefaultSwitches) {}

FeatureSwitch::FeatureSwitch(const FeatureSwitch& other) : RefCountedObject(), m_switches(other.m_switches.load()) {}

FeatureSwitch& FeatureSwitch::operator=(const FeatureSwitch& other)
{
    m_switches.store(other.m_switches.load());
    return *this;
}

bool FeatureSwitch::isEnabled(FeatureSwitchId::Enum id) const
{
    return (m_switches.load() & bitOf(id)) != 0;
}

void FeatureSwitch::enable(FeatureSwitchId::Enum id, bool enabled)
{
    if (enabled)
        m_switches.fetch_or(bitOf(id));
    else
        m_switches.fetch_and(~bitOf(id));
}

String FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Enum id)
{
    return getSwitchOffErrorMessage(FeatureSwitchId::getString(id));
}

String FeatureSwitch::getSwitchOffErrorMessage(const char* name)
{
    return String::formatText("%s feature/service shut down by feature switch. Skipping the request.", name);
}

void FeatureSwitch::updateFromConfig(const ConfigInfo& config)
{
    for (std::int32_t value = 0; value < kSwitchCount; ++value) {
        const FeatureSwitchId::Enum id = static_cast<FeatureSwitchId::Enum>(value);
        const char* name = FeatureSwitchId::getString(id);
        const auto found = config.m_featuresSwitches.find(String(name));
        if (found != config.m_featuresSwitches.end()) {
            enable(id, found->second);
            continue;
        }
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Configuration,
                        "Switch not found: " << name << ". Default value: "
                                             << (isEnabled(id) ? "enabled" : "disabled"));
    }
}

}  // namespace corservices

// The set of the 50 feature switches of one session: bit n is switch n of FeatureSwitchId. A new set has every
// switch on except SessionTicket and PopulationsAutomaticUpdate; each configuration the session takes sets the
// switches it names. Jobs read the set while a configuration is being stored, so the set is one atomic word.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

#include <atomic>
#include <cstdint>

namespace corservices {

struct ConfigInfo;

class CORSERVICES_API FeatureSwitch : public RefCountedObject {
public:
    FeatureSwitch();
    FeatureSwitch(const FeatureSwitch& other);
    FeatureSwitch& operator=(const FeatureSwitch& other);
    ~FeatureSwitch() override = default;

    // Bit `id` modulo 64.
    bool isEnabled(FeatureSwitchId::Enum id) const;
    void enable(FeatureSwitchId::Enum id, bool enabled);

    // "<name> feature/service shut down by feature switch. Skipping the request."
    static String getSwitchOffErrorMessage(FeatureSwitchId::Enum id);
    static String getSwitchOffErrorMessage(const char* name);

    // Each switch the configuration names (exactly) takes its value; the others keep theirs, each with an Info
    // line.
    CORSERVICES_INTERNAL void updateFromConfig(const ConfigInfo& config);

private:
    std::atomic<std::uint64_t> m_switches;
};

}  // namespace corservices

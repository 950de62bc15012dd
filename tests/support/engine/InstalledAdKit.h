// A recording ad kit installed as the kit in use for as long as it lives (then the kit in use
// before comes back), so the code under test starts, calls and hears from it.
#pragma once

#include "platform/ads/RecordingAdKit.h"

namespace testsupport {

class InstalledAdKit {
public:
    InstalledAdKit() : m_previous(platform::ads::InstallAdKit(&m_kit)) {}
    ~InstalledAdKit() { platform::ads::InstallAdKit(m_previous); }
    InstalledAdKit(const InstalledAdKit&) = delete;
    InstalledAdKit& operator=(const InstalledAdKit&) = delete;

    platform::ads::RecordingAdKit& Kit() { return m_kit; }
    const platform::ads::RecordingAdKit& Kit() const { return m_kit; }

private:
    platform::ads::RecordingAdKit m_kit;
    platform::ads::IAdKit* m_previous;
};

}  // namespace testsupport

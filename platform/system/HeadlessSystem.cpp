#include "platform/system/HeadlessSystem.h"

#include <utility>

namespace platform {

HeadlessSystem::HeadlessSystem(std::string saveFolder, std::string programFolder)
    : m_folders(std::move(saveFolder), std::move(programFolder))
{
    m_previous = InstallSystemServices({&m_clock, &m_localTime, &m_folders, &m_machine, &m_desktop, &m_clipboard,
                                        &m_debugOutput, &m_webPages});
}

HeadlessSystem::~HeadlessSystem() { InstallSystemServices(m_previous); }

}  // namespace platform

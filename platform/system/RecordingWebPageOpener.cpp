/*
 * Checks the address before looking at the scripted result, so a non-web address is Refused
 * whatever SetResult chose.
 */
#include "platform/system/RecordingWebPageOpener.h"

#include "platform/system/WebAddress.h"

namespace platform {

WebOpenResult RecordingWebPageOpener::Open(const std::string& address)
{
    if (!IsWebAddress(address))
        return WebOpenResult::Refused;
    if (m_result == WebOpenResult::Opened)
        m_opened.push_back(address);
    return m_result;
}

}  // namespace platform

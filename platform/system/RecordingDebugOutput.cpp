/*
 * Appends text under a mutex and trims from the front: with a limit of 10, 8 characters held and 5
 * written, the oldest 3 go.
 */
#include "platform/system/RecordingDebugOutput.h"

namespace platform {

void RecordingDebugOutput::Write(std::string_view text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text.append(text);
    if (m_text.size() > m_limit)
        m_text.erase(0, m_text.size() - m_limit);
}

std::string RecordingDebugOutput::Text() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

void RecordingDebugOutput::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text.clear();
}

}  // namespace platform

/*
 * Every read and write holds one mutex, and GetText copies the text out before releasing it.
 */
#include "platform/system/MemoryClipboard.h"

namespace platform {

std::string MemoryClipboard::GetText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

void MemoryClipboard::SetText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text = text;
}

}  // namespace platform

#include "engine/core/Console.h"

#include <stdexcept>

void Console::AddLine(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text);
        while (m_lines.size() > m_lineLimit)
            m_lines.pop_front();
    }
    m_changeSignal();
}

void Console::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

std::string Console::GetLine(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_lines.size())
        throw std::out_of_range("invalid deque<T> subscript");
    return m_lines[index];
}

size_t Console::GetLineCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines.size();
}

// A process-wide text that any thread may set and read, for the few texts the platform services
// keep (the data folder, the text-input buffer).
#pragma once

#include <mutex>
#include <string>

class SharedText {
public:
    void Set(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text = text;
    }
    std::string Get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

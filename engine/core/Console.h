// A store of recent text lines with a change signal: the application's log view and chat log read
// it. Lines may be added from any thread; the signal fires outside the lock, so a listener may read
// the console.
#pragma once

#include <boost/signals2/signal.hpp>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

class Console {
public:
    static constexpr size_t kDefaultLineLimit = 125;

    Console() = default;
    virtual ~Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Appends a copy of the line, drops the oldest lines beyond the limit, then fires the change signal.
    void AddLine(const std::string& text);
    // Removes every line; the change signal does not fire.
    void Clear();

    // Line `index`, 0 being the oldest; throws std::out_of_range at or beyond the line count.
    std::string GetLine(size_t index) const;
    size_t GetLineCount() const;

    boost::signals2::signal<void()>& GetChangeSignal() { return m_changeSignal; }

private:
    boost::signals2::signal<void()> m_changeSignal;
    size_t m_lineLimit = kDefaultLineLimit;
    std::deque<std::string> m_lines;
    mutable std::mutex m_mutex;
};

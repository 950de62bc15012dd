// The headless debugger output: keeps what was written so tests can read it back. Only the most
// recent text is kept, so a long headless run cannot grow it without bound.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "platform/system/IDebugOutput.h"

namespace platform {

class RecordingDebugOutput final : public IDebugOutput {
public:
    static constexpr size_t kDefaultLimit = 1 << 20;

    explicit RecordingDebugOutput(size_t limit = kDefaultLimit) : m_limit(limit) {}

    void Write(std::string_view text) override;
    // Everything written and still kept, oldest first.
    std::string Text() const;
    void Clear();

private:
    size_t m_limit;
    mutable std::mutex m_mutex;
    std::string m_text;
};

}  // namespace platform

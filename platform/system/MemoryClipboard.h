// A clipboard that lives in the process: the headless form, and the one in use until the window
// layer reaches the desktop's clipboard. Safe to use from any thread.
#pragma once

#include <mutex>
#include <string>

#include "platform/system/IClipboard.h"

namespace platform {

class MemoryClipboard final : public IClipboard {
public:
    std::string GetText() const override;
    void SetText(const std::string& text) override;

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

}  // namespace platform

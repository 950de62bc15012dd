// The headless web-page opener: remembers the addresses it was asked to open and starts nothing.
// It refuses what the real opener refuses, so tests see the same answers.
#pragma once

#include <string>
#include <vector>

#include "platform/system/IWebPageOpener.h"

namespace platform {

class RecordingWebPageOpener final : public IWebPageOpener {
public:
    WebOpenResult Open(const std::string& address) override;

    // The addresses handed over so far, oldest first (refused ones are not kept).
    const std::vector<std::string>& Opened() const { return m_opened; }
    // Makes every later web address get `result` instead of Opened (to test failure handling).
    void SetResult(WebOpenResult result) { m_result = result; }

private:
    std::vector<std::string> m_opened;
    WebOpenResult m_result = WebOpenResult::Opened;
};

}  // namespace platform

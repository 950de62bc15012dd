// The real web-page opener: starts the desktop's opener program (xdg-open) directly with the address
// as its one argument, never through a shell, and only for web addresses. It does not wait for the
// opener; finished openers are collected on later calls.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/system/IWebPageOpener.h"

namespace platform {

class DesktopWebPageOpener final : public IWebPageOpener {
public:
    // `program` is looked up on PATH unless it contains a "/".
    explicit DesktopWebPageOpener(std::string program = "xdg-open");
    ~DesktopWebPageOpener() override;
    DesktopWebPageOpener(const DesktopWebPageOpener&) = delete;
    DesktopWebPageOpener& operator=(const DesktopWebPageOpener&) = delete;

    WebOpenResult Open(const std::string& address) override;

private:
    void CollectFinished();

    std::string m_program;
    std::vector<pid_t> m_running;
};

}  // namespace platform

#include "platform/system/DesktopWebPageOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <utility>

#include "platform/system/WebAddress.h"

extern char** environ;

namespace platform {

namespace {

// The opener gets no stdin and none of the game's other descriptors (sockets, open files).
class SpawnActions {
public:
    SpawnActions()
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

}  // namespace

DesktopWebPageOpener::DesktopWebPageOpener(std::string program) : m_program(std::move(program)) {}

DesktopWebPageOpener::~DesktopWebPageOpener() { CollectFinished(); }

WebOpenResult DesktopWebPageOpener::Open(const std::string& address)
{
    CollectFinished();
    if (!IsWebAddress(address))
        return WebOpenResult::Refused;

    std::string program = m_program;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    SpawnActions actions;
    pid_t child = 0;
    const int error = posix_spawnp(&child, m_program.c_str(), actions.Get(), nullptr, argv, environ);
    if (error == ENOENT)
        return WebOpenResult::OpenerMissing;
    if (error != 0)
        return WebOpenResult::Failed;
    m_running.push_back(child);
    return WebOpenResult::Opened;
}

void DesktopWebPageOpener::CollectFinished()
{
    std::erase_if(m_running, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || (result < 0 && errno == ECHILD);
    });
}

}  // namespace platform

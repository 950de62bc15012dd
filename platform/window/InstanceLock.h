// The single-instance lock: a lock file held with an advisory lock, so a second copy of the program
// finds it taken. The system drops the lock when the process ends, however
// it ends, so a crash never leaves the game locked out.
#pragma once

#include <string>

namespace platform::window {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock "<folder><name>.lock" (folder ending in "/"). False when another holder has
    // it (errno EWOULDBLOCK), when the file cannot be opened (errno says why), or when this object
    // holds a lock already.
    bool Acquire(const std::string& folder, const std::string& name);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform::window

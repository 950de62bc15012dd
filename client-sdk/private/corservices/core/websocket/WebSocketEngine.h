// The engine of the library's websocket connections, owned by the instance. The notification connection that
// runs on it is not part of this build yet: the engine has no background worker, so releasing it has nothing to
// stop.
#pragma once

#include <corservices/core/memory/RootObject.h>

namespace corservices {

class WebSocketEngine : public RootObject {
public:
    // Stops the engine's background stream worker when it runs; called by every release of the instance's last
    // reference.
    void releaseInstance() {}
};

}  // namespace corservices

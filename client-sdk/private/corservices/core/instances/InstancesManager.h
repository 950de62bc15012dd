// The library-wide instance that exists between configureSdk and uninitializeSdk. Only the question of whether it
// exists is answered here; configureSdk creates it.
#pragma once

#include <corservices/core/memory/RootObject.h>

namespace corservices {

class InstancesManager : public RootObject {
public:
    // The instance, or null while the library is not configured; never reports anything.
    static InstancesManager* getInstanceNoCheck();

private:
    static InstancesManager* s_instance;
};

}  // namespace corservices

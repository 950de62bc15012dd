// The base of the credentials a host creates a session with; only the library's own credential classes derive
// from it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class PlayerCredentials;

class CORSERVICES_API PlayerCredentialsBase : public RefCountedObject {
public:
    // Defined in the library, so that the class's virtual table is the library's own at every optimisation level.
    ~PlayerCredentialsBase() override;

    // Whether these credentials name the same player as `stored`, by e-mail address: 2 (undetermined) when either
    // address is empty, 0 when they are equal ignoring letter case, 1 otherwise.
    int compare(const PlayerCredentials& stored) const;

protected:
    PlayerCredentialsBase() = default;
    PlayerCredentialsBase(const PlayerCredentialsBase&) = default;
    PlayerCredentialsBase& operator=(const PlayerCredentialsBase&) = default;
};

}  // namespace corservices

// Credentials of a silent login: no e-mail, password or token; the session request authenticates with an access
// token the library builds from the device.
#pragma once

#include <corservices/Export.h>
#include <corservices/services/authentication/PlayerCredentials.h>

namespace corservices {

class CORSERVICES_API PlayerCredentialsSilent : public PlayerCredentials {
public:
    PlayerCredentialsSilent() : PlayerCredentials(SilentLogin::Enabled) {}
};

}  // namespace corservices

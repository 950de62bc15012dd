// The body of an account creation or validation request, from the account data and the accepted legal texts' key.
#pragma once

#include <corservices/core/types/String.h>
#include <corservices/services/user/LegalOptInsKey.h>
#include <corservices/services/user/UserInfoCreation.h>

namespace corservices {

struct UserCreationBody {
    enum Mode {
        Create = 0,
        // Empty country, e-mail address and key are left out.
        Validate = 1,
    };

    // One compact JSON object, keys in the service's order.
    static String write(const UserInfoCreation& account, const LegalOptInsKey& key, Mode mode);
};

}  // namespace corservices

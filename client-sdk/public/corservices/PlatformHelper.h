// The host's report of the application's state (foreground, background, suspended) and the development helpers
// of the platform. While the state reads Suspended, new service calls fail at once with code 9; coming back to the
// foreground resumes every facade's session, whose outcome the returned batch gives per Facade.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/tasks/AsyncResultBatch.h>
#include <corservices/core/types/String.h>
#include <corservices/services/user/UserInfoCreation.h>

#include <cstdint>

namespace corservices {

class Facade;

struct CORSERVICES_API PlatformHelper {
    enum State : std::int32_t {
        Foreground = 0,
        Background = 1,
        Suspended = 2,
        // No library instance exists.
        Unavailable = 3,
    };

    static State getState();
    // Tells the state listeners first, then moves the library's state; see the state table of
    // ApplicationStateManager. A return to the foreground answers with the batch of the resume, one entry per
    // facade; every other request completes at once.
    static AsyncResultBatch<Facade*, void*> changeState(State state);

    // Creates an account on the maker's account platform for development builds: the e-mail address is the name
    // followed by the test-account suffix of the deployment. Sent once: failed with
    // Errors::REQUEST_OUTCOME_UNKNOWN, the account may exist; sign in with it before creating it again.
    static AsyncResult<UserInfoCreation> createVantapassAccountForDevelopment(const String& nameOnPlatform,
                                                                            const String& password);

    PlatformHelper& operator=(const PlatformHelper&) { return *this; }
    PlatformHelper& operator=(PlatformHelper&&) { return *this; }
};

}  // namespace corservices

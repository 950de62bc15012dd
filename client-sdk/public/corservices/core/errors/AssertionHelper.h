// The host's way to hear of the library's failed checks that reach its system check, in place of the end of the
// process.
#pragma once

#include <corservices/Export.h>

namespace corservices {

// What the host hears of a failed check: its expression text and source position.
using SystemCheckCallback = void (*)(const char* expression, const char* file, unsigned int line);

struct CORSERVICES_API AssertionHelper {
    static void registerCallback(SystemCheckCallback callback);
    static void unregisterCallback();

    AssertionHelper& operator=(const AssertionHelper&) { return *this; }
    AssertionHelper& operator=(AssertionHelper&&) { return *this; }
};

}  // namespace corservices

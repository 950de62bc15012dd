// Selecting OpenAL Soft's null output.
#include "tests/support/engine/NullSoundOutput.h"

#include <cstdlib>

namespace testsupport {

void UseNullSoundOutput()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
}

}  // namespace testsupport

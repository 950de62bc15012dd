// Ends the process after one line on the standard error stream; nothing here allocates.
#include "corservices/core/errors/FatalError.h"

#include <cstdio>
#include <cstdlib>

namespace corservices {

void fatalError(const char* text)
{
    std::fprintf(stderr, "corservices: %s\n", text);
    std::fflush(stderr);
    std::abort();
}

}  // namespace corservices

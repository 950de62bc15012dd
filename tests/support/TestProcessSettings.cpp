// The test binaries' process-wide settings; see TestProcessSettings.h.
#include "tests/support/TestProcessSettings.h"

#include "tests/support/ModelWalks.h"

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__SANITIZE_THREAD__)
#define BRAMBLIA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRAMBLIA_THREAD_SANITIZER 1
#endif
#endif

namespace testsupport {

void MakeTestProcessSettings()
{
    std::signal(SIGPIPE, SIG_IGN);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Read as the first OpenGL context is made.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    // OpenMP reads its environment as it is loaded, before main: no parallel region may be active instead, so that
    // each runs on the thread that meets it. Where no library brought OpenMP in, there is nothing to set.
    using SetMaxActiveLevels = void (*)(int);
    if (auto set = reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        set(0);
#if defined(BRAMBLIA_THREAD_SANITIZER)
    // ThreadSanitizer starts a thread of its own, for the process, as the first other thread starts.
    std::thread([] {}).join();
#endif
    // A caller's own RapidCheck settings win, as they would in RapidCheck's own first read.
    setenv("RC_PARAMS", ("seed=" + std::to_string(WalkSeed())).c_str(), 0);
}

}  // namespace testsupport

// AddressSanitizer keeps the frames of returned functions poisoned in the test binaries this is linked into (their
// default options; ASAN_OPTIONS adds to them): those whose code under test calls back from threads or from one frame
// into a later one (the services library's, the session's, the shell client's, the store's, and those of the platform
// and the engine with threads; BRAMBLIA_RETURNED_FRAMES_BINARIES, tests/CMakeLists.txt), where a callback or a thread
// that writes into a finished function's locals through a reference it kept must report itself.
#if defined(__SANITIZE_ADDRESS__)
#define BRAMBLIA_RETURNED_FRAMES_WATCHED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAMBLIA_RETURNED_FRAMES_WATCHED 1
#endif
#endif

#if defined(BRAMBLIA_RETURNED_FRAMES_WATCHED)
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
#endif

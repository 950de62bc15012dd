// The sanitized shares' turn and what runs in it; see SanitizedTurn.h.
#include "tests/support/SanitizedTurn.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace testsupport {

namespace {

// What the shares run now, and the rows of parameterised tests, noted before any test ran.
struct TurnNotes {
    std::mutex lock;
    std::string underWay;
    std::map<std::string, std::string, std::less<>> byParameter;
};

TurnNotes& TheTurnNotes()
{
    static TurnNotes notes;
    return notes;
}

}  // namespace

// ThreadSanitizer slows the walks as AddressSanitizer does, and its run goes through the same code paths in a
// share of them: the races it looks for lie in the library's threads, not in how many walks draw them.
bool SanitizedBuild()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    return false;
#endif
}

uint64_t CommitDepth()
{
    static const uint64_t depth = [] {
        const char* text = std::getenv("BRAMBLIA_COMMIT_DEPTH");
        if (text == nullptr || *text == '\0')
            return uint64_t{0};
        char* end = nullptr;
        errno = 0;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (errno != 0 || *end != '\0' || *text == '-') {
            std::cerr << "BRAMBLIA_COMMIT_DEPTH=\"" << text << "\" is not a whole number; depth 0 is used\n";
            return uint64_t{0};
        }
        return static_cast<uint64_t>(value);
    }();
    return depth;
}

std::string TurnNote(std::string_view what, size_t place, int divisor)
{
    std::ostringstream note;
    note << what << ", at place " << place << ", ran in this commit's turn of the sanitized build's share: places k "
         << "with (k + " << CommitDepth() << ") % " << divisor << " == 0 (BRAMBLIA_COMMIT_DEPTH=" << CommitDepth()
         << "); in a full clone the next " << divisor - 1 << " commits take the other places, the optimised build "
         << "every place.";
    return note.str();
}

void NoteTurnUnderWay(std::string note)
{
    TurnNotes& notes = TheTurnNotes();
    const std::lock_guard<std::mutex> locked(notes.lock);
    notes.underWay = std::move(note);
}

void NoteTurnOfParameter(std::string_view table, std::string_view parameterName, std::string note)
{
    TurnNotes& notes = TheTurnNotes();
    const std::lock_guard<std::mutex> locked(notes.lock);
    notes.byParameter[std::string(table) + "/" + std::string(parameterName)] = std::move(note);
}

namespace turndetail {

std::string TurnUnderWay()
{
    TurnNotes& notes = TheTurnNotes();
    const std::lock_guard<std::mutex> locked(notes.lock);
    return notes.underWay;
}

std::string TurnOfParameterisedTest(std::string_view suite, std::string_view test)
{
    // A parameterised test is <instantiation>/<suite>.<test>/<parameter's name>.
    const size_t testSlash = test.rfind('/');
    const size_t suiteSlash = suite.find('/');
    if (testSlash == std::string_view::npos)
        return "";
    std::string parameter = "/";
    parameter += test.substr(testSlash + 1);
    TurnNotes& notes = TheTurnNotes();
    const std::lock_guard<std::mutex> locked(notes.lock);
    if (suiteSlash != std::string_view::npos) {
        const auto exact = notes.byParameter.find(std::string(suite.substr(0, suiteSlash)) + parameter);
        if (exact != notes.byParameter.end())
            return exact->second;
    }
    std::string only;
    int matches = 0;
    for (const auto& [key, note] : notes.byParameter) {
        if (key.ends_with(parameter)) {
            only = note;
            ++matches;
        }
    }
    return matches == 1 ? only : "";
}

std::string TurnUnderWayIfFree()
{
    TurnNotes& notes = TheTurnNotes();
    const std::unique_lock<std::mutex> locked(notes.lock, std::try_to_lock);
    return locked.owns_lock() ? notes.underWay : "";
}

}  // namespace turndetail

}  // namespace testsupport

// A share of an exhaustive table for the sanitized build; see SanitizedShare.h.
#include "tests/support/engine/SanitizedShare.h"

#include "tests/support/ModelWalks.h"
#include "tests/support/engine/MemoryLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>

namespace testsupport {

namespace {

// The share's rows this run took: by the test that asked for them, and, for those asked before any test
// ran (a parameterised suite's rows), by the row's name.
struct TakenRows {
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> lastByTest;
    std::map<std::string, std::string, std::less<>> byRowName;
};

TakenRows& TheTakenRows()
{
    static TakenRows rows;
    return rows;
}

std::string TakenRowNote(std::string_view table, size_t place, std::string_view row, int divisor)
{
    std::ostringstream note;
    note << "Row " << place << " (\"" << row << "\") of the table " << table
         << " ran in this commit's share of the sanitized build: rows k with (k + " << CommitDepth() << ") % "
         << divisor << " == 0 (BRAMBLIA_COMMIT_DEPTH=" << CommitDepth() << "); the next " << divisor - 1
         << " commits take the other rows, the optimised build every row.";
    return note.str();
}

}  // namespace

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

bool RowInSanitizedShare(std::string_view table, size_t place, std::string_view row, int divisor)
{
    // A longer run (the walk factor at the divisor or more) takes every row.
    if (!UnderAddressSanitizer() || divisor <= 1 || WalkCount(1) >= divisor)
        return true;
    if (!RowInShareAtDepth(place, CommitDepth(), divisor))
        return false;
    TakenRows& taken = TheTakenRows();
    const std::lock_guard<std::mutex> locked(taken.lock);
    const std::string note = TakenRowNote(table, place, row, divisor);
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
        taken.lastByTest[std::string(test->test_suite_name()) + "." + test->name()] = note;
    else
        taken.byRowName[std::string(row)] = note;
    return true;
}

int SanitizedShareOfWalks(int walks, int divisor)
{
    return UnderAddressSanitizer() && divisor > 1 ? walks / divisor : walks;
}

std::string SanitizedShareNoteFor(std::string_view testName)
{
    TakenRows& taken = TheTakenRows();
    const std::lock_guard<std::mutex> locked(taken.lock);
    if (const auto found = taken.lastByTest.find(testName); found != taken.lastByTest.end())
        return found->second;
    // A parameterised test is named <suite>.<test>/<parameter's name>.
    const size_t slash = testName.rfind('/');
    if (slash == std::string_view::npos)
        return "";
    const auto found = taken.byRowName.find(testName.substr(slash + 1));
    return found == taken.byRowName.end() ? "" : found->second;
}

}  // namespace testsupport

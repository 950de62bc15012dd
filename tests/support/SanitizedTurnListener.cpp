// The share's item under way beside a failure; see SanitizedTurnListener.h.
#include "tests/support/SanitizedTurnListener.h"

#include "tests/support/SanitizedTurn.h"

#include <cstdio>
#include <iostream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define BRAMBLIA_TURN_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAMBLIA_TURN_DEATH_CALLBACK 1
#endif
#endif
#if defined(BRAMBLIA_TURN_DEATH_CALLBACK)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

namespace {

#if defined(BRAMBLIA_TURN_DEATH_CALLBACK)
void PrintTurnBeforeDeath()
{
    const std::string note = turndetail::TurnUnderWayIfFree();
    if (!note.empty())
        std::fprintf(stderr, "%s\n", note.c_str());
}
#endif

}  // namespace

SanitizedTurnListener::SanitizedTurnListener()
{
#if defined(BRAMBLIA_TURN_DEATH_CALLBACK)
    // A free function reading process-wide notes, so it does not depend on this listener's
    // lifetime.
    __sanitizer_set_death_callback(PrintTurnBeforeDeath);
#endif
}

void SanitizedTurnListener::OnTestStart(const ::testing::TestInfo& test)
{
    m_printed = false;
    // A test without a slash in its name gets an empty note here, which stands until something in
    // the test calls NoteTurnUnderWay.
    NoteTurnUnderWay(turndetail::TurnOfParameterisedTest(test.test_suite_name(), test.name()));
}

void SanitizedTurnListener::OnTestPartResult(const ::testing::TestPartResult& result)
{
    if (m_printed || !result.failed())
        return;
    const std::string note = turndetail::TurnUnderWay();
    // Returns with m_printed still false, so a failure before any item is noted does not use up
    // the test's one print.
    if (note.empty())
        return;
    m_printed = true;
    std::cout << note << "\n" << std::flush;
}

// Cleared so that a sanitizer's report between tests does not name the finished test's item.
void SanitizedTurnListener::OnTestEnd(const ::testing::TestInfo&) { NoteTurnUnderWay(""); }

}  // namespace testsupport

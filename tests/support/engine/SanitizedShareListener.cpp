// The share's row beside a test's failure; see SanitizedShareListener.h.
#include "tests/support/engine/SanitizedShareListener.h"

#include "tests/support/engine/SanitizedShare.h"

#include <iostream>
#include <string>

namespace testsupport {

void SanitizedShareListener::OnTestStart(const ::testing::TestInfo&) { m_noted = false; }

void SanitizedShareListener::OnTestPartResult(const ::testing::TestPartResult& result)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (m_noted || !result.failed() || test == nullptr)
        return;
    const std::string note = SanitizedShareNoteFor(std::string(test->test_suite_name()) + "." + test->name());
    if (note.empty())
        return;
    m_noted = true;
    std::cout << note << "\n" << std::flush;
}

}  // namespace testsupport

// The headless test fixture; see HeadlessTest.h.
#include "tests/support/engine/HeadlessTest.h"

#include <algorithm>

namespace testsupport {

bool HeadlessTest::Logged(const std::string& text)
{
    return m_system.DebugOutput().Text().find(text) != std::string::npos;
}

size_t HeadlessTest::LogLineCount()
{
    const std::string text = m_system.DebugOutput().Text();
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace testsupport

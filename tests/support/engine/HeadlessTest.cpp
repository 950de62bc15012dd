// The headless test fixture; see HeadlessTest.h.
#include "tests/support/engine/HeadlessTest.h"

#include "engine/core/MessageManager.h"

#include <algorithm>

namespace testsupport {

KeptWorkingFolder::KeptWorkingFolder() : m_folder(std::filesystem::current_path()) {}

KeptWorkingFolder::~KeptWorkingFolder()
{
    // The overload with an error code is needed in a destructor: if the folder is gone, nothing is
    // thrown.
    std::error_code error;
    std::filesystem::current_path(m_folder, error);
}

// This body runs before the members are destroyed, so the queue is emptied while `m_system` still
// lives.
HeadlessTest::~HeadlessTest() { GetMessageManager()->RemoveAllMessages(); }

bool HeadlessTest::Logged(const std::string& text)
{
    return m_system.DebugOutput().Text().find(text) != std::string::npos;
}

size_t HeadlessTest::CountLogged(const std::string& text)
{
    const std::string log = m_system.DebugOutput().Text();
    size_t count = 0;
    // The search resumes after the whole match, so overlaps are not counted: "aa" occurs twice in
    // "aaaa". `text` must not be empty, since the search would then not advance.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

size_t HeadlessTest::LogLineCount()
{
    const std::string text = m_system.DebugOutput().Text();
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace testsupport

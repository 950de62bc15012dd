// A test fixture over the headless system services, with a fresh save folder and program folder,
// so that tests can place resource files and read back the log lines the code under test wrote. The
// ad kit in use is a recording one that plays nothing unless the test makes it: the platform's own
// plays posters on a thread and a clock of its own, which would make pictures and calls differ from
// run to run.
#pragma once

#include "platform/system/HeadlessSystem.h"
#include "tests/support/engine/InstalledAdKit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace testsupport {

class HeadlessTest : public ::testing::Test {
protected:
    // Whether any log line so far contains `text`.
    bool Logged(const std::string& text);
    // How many times `text` occurs in the log so far.
    size_t CountLogged(const std::string& text);
    // The number of log lines so far.
    size_t LogLineCount();

    TempDir m_save;
    TempDir m_program;
    platform::HeadlessSystem m_system{m_save.Path().string(), m_program.Path().string()};
    InstalledAdKit m_quietAdKit;
};

}  // namespace testsupport

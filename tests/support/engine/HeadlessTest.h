// A test fixture over the headless system services, with a fresh save folder and program folder,
// so that tests can place resource files and read back the log lines the code under test wrote.
#pragma once

#include "platform/system/HeadlessSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace testsupport {

class HeadlessTest : public ::testing::Test {
protected:
    // Whether any log line so far contains `text`.
    bool Logged(const std::string& text);
    // The number of log lines so far.
    size_t LogLineCount();

    TempDir m_save;
    TempDir m_program;
    platform::HeadlessSystem m_system{m_save.Path().string(), m_program.Path().string()};
};

}  // namespace testsupport

// A test fixture over the headless system services, with a fresh save folder and program folder,
// so that tests can place resource files and read back the log lines the code under test wrote. The
// ad kit in use is a recording one that plays nothing unless the test makes it: the platform's own
// plays posters on a thread and a clock of its own, which would make pictures and calls differ from
// run to run. The working folder the test began in is the process's again once it ends: the platform
// shell's start makes the program folder current, and each test's program folder goes with the test. So is
// the process-wide state the test's application changed and the fixture can put back (KeptProcessState.h).
#pragma once

#include "platform/system/HeadlessSystem.h"
#include "tests/support/engine/InstalledAdKit.h"
#include "tests/support/KeptProcessState.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace testsupport {

class KeptWorkingFolder {
public:
    KeptWorkingFolder();
    ~KeptWorkingFolder();
    KeptWorkingFolder(const KeptWorkingFolder&) = delete;
    KeptWorkingFolder& operator=(const KeptWorkingFolder&) = delete;

private:
    std::filesystem::path m_folder;
};

class HeadlessTest : public ::testing::Test {
protected:
    // What the test's application left queued goes with the test, once the fixture above has ended it:
    // the next test's application would get it (a window's last input among it).
    ~HeadlessTest() override;

    // Whether any log line so far contains `text`.
    bool Logged(const std::string& text);
    // How many times `text` occurs in the log so far.
    size_t CountLogged(const std::string& text);
    // The number of log lines so far.
    size_t LogLineCount();

    // First made, last ended: it keeps the state before anything of the fixture's changes it.
    KeptProcessState m_keptState;
    KeptWorkingFolder m_workingFolder;
    TempDir m_save;
    TempDir m_program;
    platform::HeadlessSystem m_system{m_save.Path().string(), m_program.Path().string()};
    InstalledAdKit m_quietAdKit;
};

}  // namespace testsupport

// Prints, after GoogleTest's summary of a shuffled run, the seed of the run's order and the command that runs the
// same tests in the same order again: the test command's whole binaries show only their failures (--gtest_brief=1,
// which drops GoogleTest's own seed line), and a binary run by hand draws its seed from the clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class ShuffleSeedListener : public ::testing::EmptyTestEventListener {
public:
    // `program` is the binary as it was started (argv[0]), from the working folder of the listener's making (tests
    // may change it).
    explicit ShuffleSeedListener(std::string program);

    // The seed of the order is read as the run starts: by the program's end GoogleTest has moved on to the seed of
    // a next repetition.
    void OnTestIterationStart(const ::testing::UnitTest& unitTest, int iteration) override;
    void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override;

    // The command that repeats a run of `program`, started in `folder`, with `seed`: the environment the tests read,
    // the folder, the filter.
    static std::string RepeatCommand(const std::string& program, const std::string& folder, int seed,
                                     const std::string& filter);

private:
    std::string m_program;
    std::string m_folder;
    int m_seed = 0;
};

}  // namespace testsupport

// The seed of a shuffled run beside its summary; see ShuffleSeedListener.h.
#include "tests/support/ShuffleSeedListener.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

namespace testsupport {

namespace {

// The variables a test binary's tests read from the environment, as the test command or CTest sets them.
constexpr const char* kTestVariables[] = {"BRAMBLIA_TEST_TMP", "BRAMBLIA_WALK_SEED", "BRAMBLIA_WALK_FACTOR",
                                          "BRAMBLIA_COMMIT_DEPTH"};

// `text` as one word of a POSIX shell.
std::string ShellWord(const std::string& text)
{
    // An empty value needs the quotes too: without them the word would vanish from the command.
    if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                "_-./=:,+@%") == std::string::npos)
        return text;
    // Inside single quotes a shell takes everything literally except the quote itself, which is
    // written by closing, adding an escaped quote and opening again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

ShuffleSeedListener::ShuffleSeedListener(std::string program) : m_program(std::move(program))
{
    // With the error code a failed lookup does not throw: the folder stays empty, and
    // RepeatCommand then leaves out the cd.
    std::error_code error;
    m_folder = std::filesystem::current_path(error).string();
}

std::string ShuffleSeedListener::RepeatCommand(const std::string& program, const std::string& folder, int seed,
                                               const std::string& filter)
{
    std::ostringstream command;
    // The folder comes first, since a relative program path resolves against it.
    if (!folder.empty())
        command << "cd " << ShellWord(folder) << " && ";
    for (const char* name : kTestVariables) {
        // An unset variable is left out, while one set to nothing is written as NAME='', so the
        // repeated run sees the same difference.
        if (const char* value = std::getenv(name))
            command << name << "=" << ShellWord(value) << " ";
    }
    command << ShellWord(program) << " --gtest_shuffle --gtest_random_seed=" << seed;
    // The filter * selects everything and is dropped. Any other is quoted together with its
    // option: A.* gives '--gtest_filter=A.*', which the shell does not expand.
    if (!filter.empty() && filter != "*")
        command << " " << ShellWord("--gtest_filter=" + filter);
    return command.str();
}

void ShuffleSeedListener::OnTestIterationStart(const ::testing::UnitTest& unitTest, int iteration)
{
    if (iteration == 0)
        m_seed = unitTest.random_seed();
}

void ShuffleSeedListener::OnTestProgramEnd(const ::testing::UnitTest& unitTest)
{
    if (!GTEST_FLAG_GET(shuffle))
        return;
    std::cout << (unitTest.Passed() ? "Passed" : "Failed") << " in the order of shuffle seed " << m_seed
              << "; this runs the same order again:\n  "
              << RepeatCommand(m_program, m_folder, m_seed, GTEST_FLAG_GET(filter)) << "\n"
              << std::flush;
}

}  // namespace testsupport

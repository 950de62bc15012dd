// A shuffled run of a test binary prints the seed its order was drawn with, and the command that repeats it, after
// its summary: this binary runs itself, shuffled with a given seed, over one of its quick suites.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// What the program at `command` printed on its standard output.
std::string OutputOf(const std::string& command)
{
    std::string output;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        output.append(buffer.data(), read);
    return output;
}

TEST(ShuffleSeedListenerTest, AShuffledRunPrintsItsOwnSeedAndTheCommandThatRepeatsItAfterItsSummary)
{
    const std::string output = OutputOf(std::filesystem::read_symlink("/proc/self/exe").string() +
                                        " --gtest_shuffle --gtest_random_seed=4242 --gtest_filter='SanitizedTurnTest.*'"
                                        " 2>/dev/null");
    const size_t summary = output.find("[  PASSED  ]");
    const size_t seed = output.find("Passed in the order of shuffle seed 4242; this runs the same order again:");
    ASSERT_NE(summary, std::string::npos) << output;
    ASSERT_NE(seed, std::string::npos) << output;
    EXPECT_GT(seed, summary) << output;
    EXPECT_NE(output.find("--gtest_shuffle --gtest_random_seed=4242 '--gtest_filter=SanitizedTurnTest.*'", seed),
              std::string::npos)
        << output;
}

}  // namespace

// Entry of every test binary of the game client: keeps what tests write inside the build tree, then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // Code under test that writes to the per-user data folder (logs, saved settings) must not touch the
    // real one of whoever runs the tests.
    if (const char* scratch = std::getenv("BRAMBLIA_TEST_TMP"))
        setenv("XDG_DATA_HOME", (std::string(scratch) + "/xdg-data").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

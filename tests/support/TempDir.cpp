#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport {

namespace {

std::filesystem::path BaseFolder()
{
    // CTest points this at the build tree, so stray files never land in the user's folders.
    if (const char* base = std::getenv("BRAMBLIA_TEST_TMP"))
        return base;
    return std::filesystem::temp_directory_path();
}

}  // namespace

TempDir::TempDir()
{
    std::filesystem::path base = BaseFolder();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder under " + base.string());
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace testsupport

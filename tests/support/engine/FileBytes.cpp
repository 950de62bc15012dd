// Whole files for tests; see FileBytes.h.
#include "tests/support/engine/FileBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    // A stream that could not be opened yields no characters, so a missing file and an empty one
    // both give an empty result.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An open that failed leaves the stream failed and makes the write do nothing, so this check
    // catches both.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace testsupport

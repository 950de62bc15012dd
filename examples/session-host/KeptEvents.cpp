// The kept events' file: the library's unsent-event text, byte for byte.
#include "KeptEvents.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace example {

std::string readKeptEvents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool keepEvents(const std::string& path, const std::string& text)
{
    if (text.empty()) {
        std::remove(path.c_str());
        return true;
    }
    // Written aside first, so that a run that dies while writing leaves the last text whole.
    const std::string written = path + ".new";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        if (!file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush())
            return false;
    }
    return std::rename(written.c_str(), path.c_str()) == 0;
}

}  // namespace example

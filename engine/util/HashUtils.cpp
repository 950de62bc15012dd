// String hash and byte scrambler; see HashUtils.h.
#include "engine/util/HashUtils.h"

#include "engine/util/FileSystem.h"

#include <cstring>

uint32_t HashString(const void* data, int32_t length)
{
    if (data == nullptr)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t count = 0;
    if (length > 0)
        count = static_cast<size_t>(length);
    else if (length == 0)
        count = std::strlen(static_cast<const char*>(data));

    uint32_t h = 0x55555555;
    for (size_t i = 0; i < count; ++i)
        h = ((h << 5) | (h >> 27)) + bytes[i];
    return h;
}

uint32_t HashFile(const std::string& name)
{
    int32_t size = 0;
    std::unique_ptr<uint8_t[]> data =
        LoadFileIntoMemory(GetFileSourceList(), name, &size, false, false);
    if (!data)
        return 0;
    // An empty file hashes as the empty text its terminating zero makes.
    return HashString(data.get(), size);
}

int32_t ScrambleBytes(uint8_t* buffer, size_t count, uint32_t key)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        buffer[i] = static_cast<uint8_t>(buffer[i] + i + key + kScrambleAddend);
        sum += buffer[i] + key + static_cast<uint32_t>(i);
    }
    return static_cast<int32_t>(sum);
}

int32_t UnscrambleBytes(uint8_t* buffer, size_t count, uint32_t key)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += buffer[i] + key + static_cast<uint32_t>(i);
        buffer[i] = static_cast<uint8_t>(buffer[i] - i - key - kScrambleAddend);
    }
    return static_cast<int32_t>(sum);
}

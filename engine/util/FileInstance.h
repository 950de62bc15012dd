// One whole file held in memory, loaded through the file sources and the disk with packed files
// unpacked; the text form is zero-terminated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class FileInstance {
public:
    FileInstance() = default;
    // Loads at once; the result shows through GetData (null when nothing was read).
    explicit FileInstance(const std::string& name, bool addBasePath = true);

    // Drops what is held, then loads `name`; whether data was read.
    bool Load(const std::string& name, bool addBasePath);

    const uint8_t* GetData() const { return m_data.get(); }
    // The bytes as a zero-terminated text; null when nothing is held.
    const char* GetAsChars() const { return reinterpret_cast<const char*>(m_data.get()); }
    int32_t GetSize() const { return m_size; }
    bool IsLoaded() const { return m_data != nullptr; }

private:
    std::unique_ptr<uint8_t[]> m_data;
    int32_t m_size = 0;
};

// Where the HTTP client writes a body that goes to a file: a temporary file beside the target, which
// takes the target's name only once every byte is written, flushed and closed. A download that fails
// or is dropped removes its temporary file, so a copy the target already held (a cached download)
// survives a 404, a server error, a time-out, a cut reply or a full disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class NetHTTPDownloadFile {
public:
    NetHTTPDownloadFile() = default;
    // An unfinished download is dropped.
    ~NetHTTPDownloadFile();
    NetHTTPDownloadFile(const NetHTTPDownloadFile&) = delete;
    NetHTTPDownloadFile& operator=(const NetHTTPDownloadFile&) = delete;

    // Creates the temporary file in the target's folder (an unfinished earlier one is dropped first);
    // false when it cannot be made.
    bool Open(const std::string& target);
    bool IsOpen() const { return m_file != nullptr; }
    // False when the file takes fewer bytes than offered.
    [[nodiscard]] bool Write(const uint8_t* bytes, size_t count);
    // Flushes and closes the temporary file and renames it over the target; false, with the
    // temporary file removed and the target as it was, when any of that fails.
    bool Commit();
    // Closes and removes the temporary file; the target is left as it was.
    void Abandon();

private:
    std::FILE* m_file = nullptr;
    std::string m_target;
    std::string m_temporary;
};

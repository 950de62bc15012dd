// The engine's interface of an open file, used for one open-use-close sequence at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Open modes; none translates line ends.
inline constexpr int kFileModeRead = 1;    // "rb"
inline constexpr int kFileModeWrite = 2;   // "wb": creates or truncates
inline constexpr int kFileModeAppend = 4;  // "ab"

// Seek origins.
inline constexpr int kSeekFromStart = 0;
inline constexpr int kSeekFromCurrent = 1;
inline constexpr int kSeekFromEnd = 2;

class IFile {
public:
    virtual ~IFile() = default;

    // Opens `name` in one of the modes above (an open file is closed first); whether a file is
    // open now. An unknown mode changes nothing.
    virtual bool Open(const std::string& name, int mode) = 0;
    // Whether everything written reached the file: a stream writes its buffered tail at its close,
    // which a full disk can refuse. True for a file that is not open.
    [[nodiscard]] virtual bool Close() = 0;
    // The size in bytes; leaves the position at the start. 0 when closed.
    virtual int64_t GetSize() = 0;
    // Reads `count` bytes as one block: 1 when all were read, else 0 (bytes that were there are
    // still copied).
    [[nodiscard]] virtual int Read(void* buffer, size_t count) = 0;
    // The number of bytes written.
    [[nodiscard]] virtual size_t Write(const void* buffer, size_t count) = 0;
    virtual int64_t GetPos() = 0;
    virtual bool IsEOF() = 0;
    // 0 on success; 1 when closed or for an unknown origin, without moving.
    virtual int Seek(int32_t offset, int origin) = 0;
    virtual bool IsOpen() const = 0;
};

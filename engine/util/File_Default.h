// The engine's file over the C library's buffered streams: built as a local object wherever a
// file is needed, opened, used, closed. A folder never opens as a file.
#pragma once

#include "engine/util/IFile.h"

#include <cstdio>

class File_Default : public IFile {
public:
    File_Default() = default;
    // An open stream is closed, so a dropped file never leaks its handle.
    ~File_Default() override;
    File_Default(const File_Default&) = delete;
    File_Default& operator=(const File_Default&) = delete;

    bool Open(const std::string& name, int mode) override;
    [[nodiscard]] bool Close() override;
    int64_t GetSize() override;
    [[nodiscard]] int Read(void* buffer, size_t count) override;
    [[nodiscard]] size_t Write(const void* buffer, size_t count) override;
    int64_t GetPos() override;
    bool IsEOF() override;
    int Seek(int32_t offset, int origin) override;
    bool IsOpen() const override { return m_fp != nullptr; }

private:
    std::FILE* m_fp = nullptr;
};

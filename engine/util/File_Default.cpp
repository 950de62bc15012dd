// C-stream file; see File_Default.h.
#include "engine/util/File_Default.h"

#include <sys/stat.h>

File_Default::~File_Default()
{
    // A dropped file has no one to tell: a writer closes it first and reads the close's answer.
    (void)Close();
}

bool File_Default::Open(const std::string& name, int mode)
{
    const char* streamMode = nullptr;
    switch (mode) {
    case kFileModeRead: streamMode = "rb"; break;
    case kFileModeWrite: streamMode = "wb"; break;
    case kFileModeAppend: streamMode = "ab"; break;
    default: return IsOpen();
    }
    // Opening again without a Close would leak the previous stream; a writer reads its close's answer
    // before it opens again.
    (void)Close();
    m_fp = std::fopen(name.c_str(), streamMode);
    // The C library here opens a folder for reading as if it were a file; to the engine a folder
    // is never a file (FileExists, the loaders), so it opens nothing.
    struct stat info {};
    if (m_fp != nullptr && fstat(fileno(m_fp), &info) == 0 && S_ISDIR(info.st_mode))
        (void)Close();  // nothing was written to it
    return m_fp != nullptr;
}

bool File_Default::Close()
{
    if (m_fp == nullptr)
        return true;
    const bool flushed = std::fclose(m_fp) == 0;
    m_fp = nullptr;
    return flushed;
}

int64_t File_Default::GetSize()
{
    if (m_fp == nullptr)
        return 0;
    std::fseek(m_fp, 0, SEEK_END);
    const int64_t size = ftello(m_fp);
    std::fseek(m_fp, 0, SEEK_SET);
    return size < 0 ? 0 : size;
}

int File_Default::Read(void* buffer, size_t count)
{
    if (m_fp == nullptr)
        return 0;
    return std::fread(buffer, 1, count, m_fp) == count ? 1 : 0;
}

size_t File_Default::Write(const void* buffer, size_t count)
{
    if (m_fp == nullptr)
        return 0;
    return std::fwrite(buffer, 1, count, m_fp);
}

int64_t File_Default::GetPos()
{
    if (m_fp == nullptr)
        return 0;
    return ftello(m_fp);
}

bool File_Default::IsEOF()
{
    return m_fp != nullptr && std::feof(m_fp) != 0;
}

int File_Default::Seek(int32_t offset, int origin)
{
    if (m_fp == nullptr)
        return 1;
    switch (origin) {
    case kSeekFromStart: return std::fseek(m_fp, offset, SEEK_SET);
    case kSeekFromCurrent: return std::fseek(m_fp, offset, SEEK_CUR);
    case kSeekFromEnd: return std::fseek(m_fp, offset, SEEK_END);
    default: return 1;
    }
}

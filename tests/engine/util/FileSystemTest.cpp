// Whole-file loading from sources and disk, transparent unpacking, and the file tests.
#include "engine/util/FileInstance.h"
#include "engine/util/FileSystem.h"

#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/PackedFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Checks how a named file becomes a block of memory: LoadFileIntoMemory asks the sources in the
// list, starting with the one added last, falls back to the disk, and inflates a packed image when
// told to. Most tests go through the fixture's Load, which captures the pointer, size and bytes of
// one call in a Loaded. Disk files are written into m_program, the folder that the base path
// stands for. MapSource plays the part of a source and records the names it is asked for. The
// later tests cover the neighbouring calls for existence, size, plain disk reads and FileInstance.
Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A file source over a map of names to contents, counting what it was asked.
class MapSource : public FileSource {
public:
    explicit MapSource(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

    std::unique_ptr<uint8_t[]> Load(const std::string& name, int32_t* size) override
    {
        // Recorded before the lookup, so misses show up too.
        asked.push_back(name);
        auto found = m_files.find(name);
        if (found == m_files.end())
            return nullptr;
        const std::string& data = found->second;
        // make_unique zeroes the array, so the extra byte behind the copied data is already the
        // terminating zero.
        auto out = std::make_unique<uint8_t[]>(data.size() + 1);
        std::memcpy(out.get(), data.data(), data.size());
        *size = static_cast<int32_t>(data.size());
        return out;
    }

    bool Exists(const std::string& name) override { return m_files.count(name) != 0; }

    // The names passed to Load, in call order; Exists adds nothing here.
    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> m_files;
};

class FileSystemTest : public testsupport::HeadlessTest {
protected:
    // The loaded bytes and the size output, or nullopt-like `loaded = false`.
    struct Loaded {
        bool loaded = false;
        // A size no successful load can give, so a test can tell that a failed call left the
        // output untouched.
        int32_t size = -7;
        std::string bytes;  // size + 1 bytes, the terminator included
    };

    Loaded Load(const std::string& name, bool addBasePath, bool unpack)
    {
        Loaded result;
        std::unique_ptr<uint8_t[]> data = LoadFileIntoMemory(m_sources, name, &result.size, addBasePath, unpack);
        result.loaded = data != nullptr;
        // After a failed load the size may still be -7, and -7 + 1 cast to size_t would be an
        // enormous length, so the bytes are copied only when there is data.
        if (data)
            result.bytes.assign(reinterpret_cast<const char*>(data.get()), static_cast<size_t>(result.size) + 1);
        return result;
    }

    // Empty unless a test adds a source, in which case only the disk can answer.
    FileSourceList m_sources;
};

TEST_F(FileSystemTest, DiskFilesComeBackWithATerminatingZero)
{
    testsupport::WriteBytes(m_program.File("empty.txt"), {});
    testsupport::WriteBytes(m_program.File("text.txt"), ToBytes(std::string("ab\0c", 4)));

    // An empty file still counts as loaded: a non-null buffer with size 0 and just the terminator.
    // That keeps it distinct from a missing file.
    const Loaded empty = Load("empty.txt", true, true);
    ASSERT_TRUE(empty.loaded);
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(empty.bytes, std::string(1, '\0'));

    const Loaded text = Load("text.txt", true, true);
    ASSERT_TRUE(text.loaded);
    EXPECT_EQ(text.size, 4);
    EXPECT_EQ(text.bytes, std::string("ab\0c\0", 5));

    // Without the base path the name is used as given.
    EXPECT_FALSE(Load("text.txt", false, true).loaded);
    EXPECT_TRUE(Load(m_program.File("text.txt"), false, true).loaded);
}

TEST_F(FileSystemTest, MissingFileLeavesTheSizeAlone)
{
    const Loaded missing = Load("missing.txt", true, true);
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.size, -7);
}

TEST_F(FileSystemTest, PackedFilesAreUnpackedOnlyWhenAsked)
{
    const Bytes packed = testsupport::MakePackedFile("hello");
    testsupport::WriteBytes(m_program.File("data.bin"), packed);

    const Loaded unpacked = Load("data.bin", true, true);
    ASSERT_TRUE(unpacked.loaded);
    EXPECT_EQ(unpacked.size, 5);
    EXPECT_EQ(unpacked.bytes, std::string("hello\0", 6));

    const Loaded raw = Load("data.bin", true, false);
    ASSERT_TRUE(raw.loaded);
    EXPECT_EQ(raw.size, static_cast<int32_t>(packed.size()));
    // Loaded.bytes includes the terminator, which is not part of the image, so the last byte is
    // dropped before comparing.
    EXPECT_EQ(Bytes(raw.bytes.begin(), raw.bytes.end() - 1), packed);
}

TEST_F(FileSystemTest, DamagedPackedFilesAreRefused)
{
    const Bytes stream = testsupport::ZlibCompress("hello world");
    const auto packedSize = static_cast<uint32_t>(stream.size());
    Bytes corrupt = testsupport::MakePackedImage(stream, packedSize, 11);
    // The stream follows a 32-byte header, so this flips the fifth byte of the stream, beyond
    // zlib's own two-byte header. The packed-file header stays intact.
    corrupt[32 + 4] ^= 0xFF;
    // The magic is there, so the file is taken as packed, but its 10 bytes end inside the header.
    Bytes shortHeader = {'H', 'X', 'P', 'A', 'C', 'K', 0, 0, 5, 0};
    struct Case {
        const char* what;
        Bytes image;
    };
    // The text has 11 bytes, so 11 is the honest unpacked size. In 32-bit arithmetic 0xFFFFFFF0 +
    // 32 wraps to 16, which would seem to fit the file, and 0xFFFFFFFF + 1 for the terminator
    // wraps to 0. The last row lowers the stated packed size along with the data, so the header
    // agrees with the file and only the stream itself is incomplete.
    const Case cases[] = {
        {"corrupt stream", corrupt},
        {"header shorter than 32 bytes", shortHeader},
        {"packed size beyond the file", testsupport::MakePackedImage(stream, packedSize + 1, 11)},
        {"packed size near 4 GiB", testsupport::MakePackedImage(stream, 0xFFFFFFF0u, 11)},
        {"unpacked size that would wrap", testsupport::MakePackedImage(stream, packedSize, 0xFFFFFFFFu)},
        {"stream shorter than announced", testsupport::MakePackedImage(stream, packedSize, 12)},
        {"stream cut short", testsupport::MakePackedImage(Bytes(stream.begin(), stream.end() - 6), packedSize - 6, 11)},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(m_program.File("bad.bin"), c.image);
        // The log keeps growing across the cases, so each refusal is measured as exactly one line
        // more than before.
        const size_t before = LogLineCount();
        const Loaded result = Load("bad.bin", true, true);
        EXPECT_FALSE(result.loaded) << c.what;
        EXPECT_EQ(result.size, -7) << c.what;
        EXPECT_EQ(LogLineCount(), before + 1) << c.what;
    }
}

TEST_F(FileSystemTest, SourcesAreAskedNewestFirstAndTheirDataIsUnpacked)
{
    const Bytes packed = testsupport::MakePackedFile("from source");
    auto older = std::make_unique<MapSource>(std::map<std::string, std::string>{
        {"a.txt", "older"}, {"p.bin", std::string(packed.begin(), packed.end())}});
    auto newer = std::make_unique<MapSource>(std::map<std::string, std::string>{{"a.txt", "newer"}});
    // The list takes ownership below, but moving a unique_ptr does not move the object, so these
    // pointers stay valid as long as m_sources holds the sources.
    MapSource* olderSource = older.get();
    MapSource* newerSource = newer.get();
    m_sources.push_back(std::move(older));
    m_sources.push_back(std::move(newer));
    // a.txt exists in both sources and on disk with different text, so the content shows who
    // answered.
    testsupport::WriteBytes(m_program.File("a.txt"), ToBytes("disk"));
    testsupport::WriteBytes(m_program.File("d.txt"), ToBytes("disk only"));

    EXPECT_EQ(Load("a.txt", true, true).bytes, std::string("newer\0", 6));
    // The search stops at the first hit.
    EXPECT_TRUE(olderSource->asked.empty());

    // The newer source lacks this name, so the older one supplies the packed image, which is
    // inflated just like a disk file.
    const Loaded fromSource = Load("p.bin", true, true);
    EXPECT_EQ(fromSource.size, 11);
    EXPECT_EQ(fromSource.bytes, std::string("from source\0", 12));

    // Sources get the bare name; the disk gets the program folder in front.
    EXPECT_EQ(Load("d.txt", true, true).bytes, std::string("disk only\0", 10));
    EXPECT_EQ(newerSource->asked.back(), "d.txt");

    // Existence asks the sources too, here with no disk file of that name in the working folder.
    EXPECT_TRUE(FileExistsInSources(m_sources, "a.txt", false));
    EXPECT_FALSE(FileExistsInSources(m_sources, "none.txt", false));
}

TEST_F(FileSystemTest, ExistenceAndSize)
{
    testsupport::WriteBytes(m_program.File("x.txt"), ToBytes("12345"));
    EXPECT_TRUE(FileExistsInSources(m_sources, "x.txt", true));
    EXPECT_FALSE(FileExistsInSources(m_sources, "x.txt", false));
    EXPECT_TRUE(FileExists(m_program.File("x.txt")));
    EXPECT_FALSE(FileExists(m_program.File("y.txt")));

    EXPECT_EQ(GetFileSize(m_program.File("x.txt")), 5);
    const size_t before = LogLineCount();
    // -1 rather than 0, which an empty file would give.
    EXPECT_EQ(GetFileSize(m_program.File("y.txt")), -1);
    EXPECT_EQ(LogLineCount(), before + 1);
    EXPECT_TRUE(Logged("Unable to open " + m_program.File("y.txt") + " to get file size"));
}

TEST_F(FileSystemTest, AFolderIsNoFile)
{
    std::filesystem::create_directory(m_program.File("sub"));
    const std::string folder = m_program.File("sub");

    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExistsInSources(m_sources, "sub", true));
    const Loaded loaded = Load("sub", true, true);
    EXPECT_FALSE(loaded.loaded);
    EXPECT_EQ(loaded.size, -7);
    // ReadWholeFile sets the size to 0 on failure, whereas LoadFileIntoMemory leaves it alone:
    // here 99 must change, while the -7 above must not.
    int32_t size = 99;
    EXPECT_FALSE(ReadWholeFile(folder, &size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(GetFileSize(folder), -1);
    EXPECT_TRUE(Logged("Unable to open " + folder + " to get file size"));
}

// A system file that claims more bytes than it holds gives a short read: what is not read must
// come back as zeros, not as whatever the heap held before.
TEST_F(FileSystemTest, BytesAShortReadLeavesAreZero)
{
    const std::string path = "/sys/devices/system/cpu/possible";
    std::ifstream stream(path, std::ios::binary);
    // Reads to the real end of the file. The iterators work on the stream's buffer and do not
    // touch its state flags, so !stream below still means that the open failed.
    const std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::error_code error;
    const auto claimed = std::filesystem::file_size(path, error);
    if (!stream || error || claimed <= content.size())
        GTEST_SKIP() << path << " does not claim more than it holds here";

    const Loaded loaded = Load(path, false, false);
    ASSERT_TRUE(loaded.loaded);
    ASSERT_EQ(static_cast<size_t>(loaded.size), claimed);
    EXPECT_EQ(loaded.bytes.substr(0, content.size()), content);
    // The unread remainder plus the terminator: with 4 bytes of content and 4096 claimed, 4093
    // zeros.
    EXPECT_EQ(loaded.bytes.substr(content.size()), std::string(claimed + 1 - content.size(), '\0'));
}

// ReadWholeFile takes neither sources nor an unpack choice, so a packed image comes back byte for
// byte, with one zero behind it.
TEST_F(FileSystemTest, ReadWholeFileReadsTheDiskAsItIs)
{
    const Bytes packed = testsupport::MakePackedFile("zz");
    const std::string path = m_program.File("p.bin");
    testsupport::WriteBytes(path, packed);

    int32_t size = 99;
    std::unique_ptr<uint8_t[]> data = ReadWholeFile(path, &size);
    ASSERT_TRUE(data);
    EXPECT_EQ(size, static_cast<int32_t>(packed.size()));
    EXPECT_EQ(Bytes(data.get(), data.get() + size), packed);
    EXPECT_EQ(data[static_cast<size_t>(size)], 0);

    size = 99;
    EXPECT_FALSE(ReadWholeFile(m_program.File("missing"), &size));
    EXPECT_EQ(size, 0);
}

TEST_F(FileSystemTest, FileInstanceHoldsOneFileAtATime)
{
    testsupport::WriteBytes(m_program.File("one.txt"), ToBytes("one"));
    testsupport::WriteBytes(m_program.File("p.bin"), testsupport::MakePackedFile("packed text"));

    FileInstance file("one.txt");
    ASSERT_TRUE(file.IsLoaded());
    EXPECT_EQ(file.GetSize(), 3);
    EXPECT_STREQ(file.GetAsChars(), "one");

    EXPECT_TRUE(file.Load("p.bin", true));
    EXPECT_STREQ(file.GetAsChars(), "packed text");
    EXPECT_EQ(file.GetSize(), 11);

    // A failed load also drops the file held before; the packed text does not survive it.
    EXPECT_FALSE(file.Load("missing.txt", true));
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.GetSize(), 0);
}

}  // namespace

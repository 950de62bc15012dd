// The shelf of decoded texture files: a kept file is read and decoded once and gives every later load, in a later
// renderer too, the texels a fresh read gives, premultiplied or not as each surface asks; a new version of the
// file is read again and takes the old one's place; a file the shelf does not keep, or one a file source serves,
// is read every time.
#include "engine/renderer/Surface.h"
#include "engine/renderer/TextureFileShelf.h"
#include "engine/util/FileSource.h"
#include "engine/util/FileStamp.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::render::Pixel;
using testsupport::PictureColor;

constexpr const char* kSheet = "sheet.hxtex";
constexpr int32_t kSide = 8;

// A half-transparent picture whose texels tell the version of the file and, premultiplied, the halved colour.
std::vector<uint8_t> SheetFile(uint8_t version)
{
    return testsupport::MakePictureTextureFile(kSide, kSide, kSide, kSide, true, [version](int32_t x, int32_t) {
        return PictureColor{version, static_cast<uint8_t>(200 - x), 100, 128};
    });
}

// A source that serves one file of its own.
class OneFileSource : public FileSource {
public:
    OneFileSource(std::string name, std::vector<uint8_t> bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}
    std::unique_ptr<uint8_t[]> Load(const std::string& name, int32_t* size) override
    {
        if (name.find(m_name) == std::string::npos)
            return nullptr;
        auto data = std::make_unique<uint8_t[]>(m_bytes.size() + 1);
        std::copy(m_bytes.begin(), m_bytes.end(), data.get());
        *size = static_cast<int32_t>(m_bytes.size());
        return data;
    }
    bool Exists(const std::string& name) override { return name.find(m_name) != std::string::npos; }

private:
    std::string m_name;
    std::vector<uint8_t> m_bytes;
};

class TextureFileShelfTest : public testsupport::RenderTest {
protected:
    TextureFileShelfTest() { SetTextureFileShelf(&m_shelf); }
    ~TextureFileShelfTest() override { SetTextureFileShelf(nullptr); }

    std::string SheetPath() const { return (m_program.Path() / kSheet).string(); }
    FileStamp SheetStamp() const { return GetFileStamp(SheetPath()); }

    // Writes new bytes of the same length into the sheet's file in place, its time of change put back, so that
    // only a read of the file can tell.
    void RewriteKeepingTheStamp(const std::vector<uint8_t>& bytes)
    {
        struct stat before {};
        ASSERT_EQ(stat(SheetPath().c_str(), &before), 0);
        const FileStamp stamp = SheetStamp();
        std::FILE* file = std::fopen(SheetPath().c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, SheetPath().c_str(), times, 0), 0);
        const FileStamp after = SheetStamp();
        ASSERT_TRUE(after.inode == stamp.inode && after.size == stamp.size && after.modifiedNs == stamp.modifiedNs);
    }

    // The first texel of the picture's top row as a surface of `textureType` loads the sheet.
    Pixel Loaded(int32_t textureType)
    {
        Surface surface;
        surface.SetTextureType(textureType);
        EXPECT_TRUE(surface.LoadFile(kSheet));
        const platform::render::Texture* texture = Kit().FindTexture(surface.GetTextureHandle());
        if (!texture)
            return {};
        const platform::render::Texture::Level& level = texture->GetLevel(0);
        const uint8_t* p = level.rgba.data() + size_t(kSide - 1) * level.width * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    bool m_keeps = true;
    TextureFileShelf m_shelf{[this](const FileStamp&) { return m_keeps; }};
};

TEST_F(TextureFileShelfTest, AKeptFileIsReadOnceAndGivesEveryLaterLoadItsTexelsStraightOrPremultiplied)
{
    WriteProgramFile(kSheet, SheetFile(10));
    const struct {
        int32_t textureType;
        Pixel texel;
    } loads[] = {
        {Surface::kTextureTypeClamp, {5, 100, 50, 128}},
        {Surface::kTextureTypeRepeat, {10, 200, 100, 128}},
        {Surface::kTextureTypeClamp, {5, 100, 50, 128}},
    };
    EXPECT_EQ(Loaded(loads[0].textureType), loads[0].texel) << "the first load, which reads the file";
    ASSERT_NE(m_shelf.Find(SheetStamp()), nullptr);
    RewriteKeepingTheStamp(SheetFile(90));
    for (const auto& load : loads)
        EXPECT_EQ(Loaded(load.textureType), load.texel) << "texture type " << load.textureType;
    // A renderer started anew: the kept file makes its textures again.
    testsupport::StopTestRenderer();
    testsupport::StartTestRenderer(m_program.Path(), m_width, m_height);
    EXPECT_EQ(Loaded(Surface::kTextureTypeClamp), (Pixel{5, 100, 50, 128}));
}

TEST_F(TextureFileShelfTest, ANewVersionOfAKeptFileIsReadAndTakesTheOldOnesPlace)
{
    WriteProgramFile(kSheet, SheetFile(10));
    EXPECT_EQ(Loaded(Surface::kTextureTypeRepeat), (Pixel{10, 200, 100, 128}));
    const KeptTextureFile* first = m_shelf.Find(SheetStamp());
    ASSERT_NE(first, nullptr);
    const uint8_t* firstBytes = first->Bytes();
    // The file written again where it is, later.
    RewriteKeepingTheStamp(SheetFile(60));
    const timespec later[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ASSERT_EQ(utimensat(AT_FDCWD, SheetPath().c_str(), later, 0), 0);
    EXPECT_EQ(Loaded(Surface::kTextureTypeRepeat), (Pixel{60, 200, 100, 128}));
    EXPECT_EQ(m_shelf.Holding(firstBytes), nullptr) << "the first version is no longer kept";
    // Written as a test writes a file over a link into a shared folder: a new file in its place.
    WriteProgramFile(kSheet, SheetFile(40));
    EXPECT_EQ(Loaded(Surface::kTextureTypeRepeat), (Pixel{40, 200, 100, 128}));
}

TEST_F(TextureFileShelfTest, AFileTheShelfDoesNotKeepOrASourceServesIsReadEveryTime)
{
    m_keeps = false;
    WriteProgramFile(kSheet, SheetFile(10));
    EXPECT_EQ(Loaded(Surface::kTextureTypeRepeat), (Pixel{10, 200, 100, 128}));
    EXPECT_EQ(m_shelf.Find(SheetStamp()), nullptr);
    RewriteKeepingTheStamp(SheetFile(20));
    EXPECT_EQ(Loaded(Surface::kTextureTypeRepeat), (Pixel{20, 200, 100, 128}));

    m_keeps = true;
    EXPECT_EQ(Loaded(Surface::kTextureTypeRepeat), (Pixel{20, 200, 100, 128}));
    ASSERT_NE(m_shelf.Find(SheetStamp()), nullptr);
    GetFileSourceList().push_back(std::make_unique<OneFileSource>(kSheet, SheetFile(30)));
    const Pixel served = Loaded(Surface::kTextureTypeRepeat);
    GetFileSourceList().clear();
    EXPECT_EQ(served, (Pixel{30, 200, 100, 128})) << "the source's file, not the disk's kept one";
}

}  // namespace

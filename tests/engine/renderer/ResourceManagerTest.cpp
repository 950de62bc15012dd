// The surface cache: one object per key, plain and 3-D surfaces under separate keys, no entry for
// files that do not load, and removal that either drops the texture or the whole surface.
#include "engine/renderer/ResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/Surface3D.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/FileSource.h"
#include "tests/support/engine/RenderTest.h"

namespace {

using platform::render::Pixel;
using testsupport::PictureColor;

class ResourceManagerTest : public testsupport::RenderTest {
protected:
    // A side x side picture of one opaque colour.
    void WritePicture(const std::string& name, int32_t side, PictureColor color)
    {
        WriteProgramFile(name, testsupport::MakePictureTextureFile(side, side, side, side, true,
                                                                   [color](int32_t, int32_t) { return color; }));
    }
    // How many times the log holds `text`.
    size_t TimesLogged(const std::string& text)
    {
        const std::string log = m_system.DebugOutput().Text();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    ResourceManager m_manager;
};

TEST_F(ResourceManagerTest, OneObjectPerKeyAndA3DObjectBesideIt)
{
    WritePicture("a.hxtex", 8, {1, 2, 3, 255});
    SurfaceAnim* first = m_manager.GetSurfaceAnim("a.hxtex");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_manager.GetSurfaceAnim("a.hxtex"), first);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(first->GetTextureType(), Surface::kTextureTypeClamp);

    Surface3D* sphere = m_manager.GetSurface3D("a.hxtex");
    ASSERT_NE(sphere, nullptr);
    EXPECT_NE(static_cast<SurfaceAnim*>(sphere), first);
    EXPECT_EQ(m_manager.GetSurface3D("a.hxtex"), sphere);
    EXPECT_TRUE(m_manager.HasResource("a.hxtex"));
    EXPECT_TRUE(m_manager.HasResource("a.hxtex3d"));
}

TEST_F(ResourceManagerTest, APlainNameEndingIn3dSharesTheKeyOfA3DRequest)
{
    // A 3-D surface stored first is acceptable to a plain request for the key.
    WritePicture("b", 8, {1, 2, 3, 255});
    Surface3D* sphere = m_manager.GetSurface3D("b");
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(m_manager.GetSurfaceAnim("b3d"), sphere);

    // A plain surface stored first is not a 3-D one.
    WritePicture("c3d", 8, {1, 2, 3, 255});
    ASSERT_NE(m_manager.GetSurfaceAnim("c3d"), nullptr);
    EXPECT_EQ(m_manager.GetSurface3D("c"), nullptr);
}

// A texture that does not load is asked for again every frame: it is tried (and logged) once, and
// again only when its file has changed.
TEST_F(ResourceManagerTest, FilesThatDoNotLoadAreTriedOnceUntilTheyChange)
{
    WriteProgramFile("broken.hxtex", {'H', 'X', 'T', 'X', 'T', 'R', 0});
    for (const std::string name : {"missing.hxtex", "broken.hxtex"}) {
        SCOPED_TRACE(name);
        const std::string line = "ResourceManager::GetSurfaceResource: Unable to load " + name;
        EXPECT_EQ(m_manager.GetSurfaceAnim(name), nullptr);
        EXPECT_EQ(m_manager.GetSurfaceAnim(name), nullptr);
        EXPECT_EQ(TimesLogged(line), 1u);
        EXPECT_FALSE(m_manager.HasResource(name));
        EXPECT_EQ(m_manager.GetSurface3D(name), nullptr) << "the 3-D key fails on its own";
        EXPECT_EQ(TimesLogged(line), 2u);

        WritePicture(name, 8, {1, 2, 3, 255});
        EXPECT_NE(m_manager.GetSurfaceAnim(name), nullptr);
        EXPECT_NE(m_manager.GetSurface3D(name), nullptr);
    }

    // Dropping everything forgets the failures too.
    WriteProgramFile("bad.hxtex", {'H', 'X', 'T', 'X', 'T', 'R', 0});
    EXPECT_EQ(m_manager.GetSurfaceAnim("bad.hxtex"), nullptr);
    m_manager.RemoveAllResources();
    EXPECT_EQ(m_manager.GetSurfaceAnim("bad.hxtex"), nullptr);
    EXPECT_EQ(TimesLogged("Unable to load bad.hxtex"), 2u);
}

// Asked before the disk for every file loaded; has none, so the disk answers.
class CountingSource : public FileSource {
public:
    explicit CountingSource(std::map<std::string, int>* loads) : m_loads(loads) {}
    std::unique_ptr<uint8_t[]> Load(const std::string& name, int32_t*) override
    {
        ++(*m_loads)[name];
        return nullptr;
    }
    bool Exists(const std::string&) override { return false; }

private:
    std::map<std::string, int>* m_loads;
};

// Texture names come from servers: however many fail, only the latest are remembered (so memory
// stays bounded) and the log gets a bounded number of lines.
TEST_F(ResourceManagerTest, AFloodOfFailingNamesIsRememberedOnlyForTheLatestAndLoggedBounded)
{
    std::map<std::string, int> loads;
    GetFileSourceList().push_back(std::make_unique<CountingSource>(&loads));
    const auto name = [](size_t i) { return "flood" + std::to_string(i) + ".hxtex"; };
    constexpr size_t kNames = 2000;
    for (size_t i = 0; i < kNames; ++i)
        EXPECT_EQ(m_manager.GetSurfaceAnim(name(i)), nullptr);
    const auto loadsOf = [&](const std::string& file) {
        int count = 0;
        for (const auto& [loaded, times] : loads)
            count += loaded.ends_with(file) ? times : 0;
        return count;
    };
    ASSERT_EQ(loadsOf(name(kNames - 1)), 1);
    EXPECT_LE(TimesLogged("Unable to load flood"), ServerLogLimiter::kKeysRemembered + 1);

    // The latest failures are still known and not read again; the oldest were let go.
    for (size_t i = kNames - ResourceManager::kMaxRememberedFailures; i < kNames; ++i)
        m_manager.GetSurfaceAnim(name(i));
    EXPECT_EQ(loadsOf(name(kNames - ResourceManager::kMaxRememberedFailures)), 1);
    EXPECT_EQ(loadsOf(name(kNames - 1)), 1);
    m_manager.GetSurfaceAnim(name(0));
    EXPECT_EQ(loadsOf(name(0)), 2);
    GetFileSourceList().pop_back();
}

TEST_F(ResourceManagerTest, AnEmptyNameGivesNothingWithoutALogLine)
{
    const size_t lines = LogLineCount();
    EXPECT_EQ(m_manager.GetSurfaceAnim(""), nullptr);
    EXPECT_EQ(m_manager.GetSurface3D(""), nullptr);
    EXPECT_EQ(LogLineCount(), lines);
    EXPECT_FALSE(m_manager.HasResource(""));
    EXPECT_FALSE(m_manager.HasResource("3d"));
}

TEST_F(ResourceManagerTest, UnloadingKeepsThePointerAndTheNextDrawShowsTheReplacedFile)
{
    WritePicture("d.hxtex", 8, {255, 0, 0, 255});
    SurfaceAnim* surface = m_manager.GetSurfaceAnim("d.hxtex");
    ASSERT_NE(surface, nullptr);

    WritePicture("d.hxtex", 8, {0, 0, 255, 255});
    EXPECT_TRUE(m_manager.RemoveResource("d.hxtex", true));
    EXPECT_FALSE(surface->IsLoaded());
    EXPECT_EQ(m_textureMemory, 0);
    EXPECT_TRUE(m_manager.HasResource("d.hxtex"));
    EXPECT_EQ(m_manager.GetSurfaceAnim("d.hxtex"), surface);

    surface->Blit(0, 0);
    EXPECT_TRUE(surface->IsLoaded());
    EXPECT_EQ(At(3, 3), (Pixel{0, 0, 255, 255}));
}

TEST_F(ResourceManagerTest, RemovingDeletesTheSurfaceAndTheNextRequestLoadsAnew)
{
    WritePicture("e.hxtex", 8, {1, 2, 3, 255});
    ASSERT_NE(m_manager.GetSurfaceAnim("e.hxtex"), nullptr);
    EXPECT_GT(m_textureMemory, 0);

    EXPECT_TRUE(m_manager.RemoveResource("e.hxtex", false));
    EXPECT_FALSE(m_manager.HasResource("e.hxtex"));
    EXPECT_EQ(m_textureMemory, 0);
    EXPECT_FALSE(m_manager.RemoveResource("e.hxtex", false));
    EXPECT_FALSE(m_manager.RemoveResource("never.hxtex", true));

    WritePicture("e.hxtex", 16, {1, 2, 3, 255});
    SurfaceAnim* again = m_manager.GetSurfaceAnim("e.hxtex");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetWidth(), 16);
}

TEST_F(ResourceManagerTest, RemovingAllAndDestroyingFreeEveryTexture)
{
    WritePicture("f.hxtex", 8, {1, 2, 3, 255});
    WritePicture("g.hxtex", 8, {1, 2, 3, 255});
    ASSERT_NE(m_manager.GetSurfaceAnim("f.hxtex"), nullptr);
    ASSERT_NE(m_manager.GetSurface3D("g.hxtex"), nullptr);
    m_manager.RemoveAllResources();
    EXPECT_FALSE(m_manager.HasResource("f.hxtex"));
    EXPECT_FALSE(m_manager.HasResource("g.hxtex3d"));
    EXPECT_EQ(m_textureMemory, 0);

    {
        ResourceManager manager;
        ASSERT_NE(manager.GetSurfaceAnim("f.hxtex"), nullptr);
        EXPECT_GT(m_textureMemory, 0);
    }
    EXPECT_EQ(m_textureMemory, 0);
}

}  // namespace

// Background selection: the world's weather id goes to the installed maker once per change, the
// current id asked for again only refreshes the background, the battle lock keeps other ids out,
// the mascot id without a world lock falls back to the Default id 0, and the draw hands the
// background the camera and the music's share; world arrival also brings the song back to the
// default tempo.
#include "tests/source/world/WorldTest.h"

#include "world/IWorldBackground.h"
#include "world/WorldRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the backgrounds were asked, in order, across every background the maker made.
std::vector<std::string> g_backgroundCalls;

class RecordingBackground : public IWorldBackground {
public:
    explicit RecordingBackground(int32_t id) : m_id(id) {}
    void SetScreenSize(const CL_Vec2<float>&) override {}
    void Update() override {}
    void SetZoom(const CL_Vec2<float>&) override { Note("zoom"); }
    void Render(const CL_Vec2<float>&, float) override { Note("render"); }
    void RenderForeground(const CL_Vec2<float>&, float) override { Note("foreground"); }
    void SetMusicVolume(float factor) override { Note("music " + std::to_string(factor)); }
    void Reset(bool refreshWorld) override { Note(refreshWorld ? "reset world" : "reset"); }
    void OnSelectedAgain() override { Note("again"); }

private:
    void Note(const std::string& call) { g_backgroundCalls.push_back(std::to_string(m_id) + " " + call); }
    int32_t m_id;
};

std::unique_ptr<IWorldBackground> MakeRecordingBackground(int32_t id, World*)
{
    g_backgroundCalls.push_back("make " + std::to_string(id));
    return std::make_unique<RecordingBackground>(id);
}

class WorldBackgroundSelectionTest : public WorldTest {
protected:
    WorldBackgroundSelectionTest()
    {
        LoadItems();
        g_backgroundCalls.clear();
        m_previousMaker = GetWorldBackgroundMaker();
        SetWorldBackgroundMaker(&MakeRecordingBackground);
        m_world = MakeWorld(4, 4);
        m_renderer.SetWorld(m_world.get());
    }
    ~WorldBackgroundSelectionTest() override { SetWorldBackgroundMaker(m_previousMaker); }

    WorldBackgroundMaker m_previousMaker = nullptr;
    WorldRenderer m_renderer;
};

TEST_F(WorldBackgroundSelectionTest, AWorldWhoseWeatherIsTheFirstIdHasNoBackground)
{
    m_world->m_baseWeather = 23;
    m_renderer.OnWorldLoaded();
    EXPECT_EQ(m_renderer.GetBackground(), nullptr);
    EXPECT_TRUE(g_backgroundCalls.empty());
}

TEST_F(WorldBackgroundSelectionTest, ANewIdMakesItsBackgroundAndTheSameIdOnlyRefreshesIt)
{
    m_renderer.SelectBackground(5);
    m_renderer.SelectBackground(5);
    m_renderer.SelectBackground(60);
    EXPECT_EQ(g_backgroundCalls, (std::vector<std::string>{"make 5", "5 zoom", "5 reset world", "5 again", "make 60",
                                                           "60 zoom", "60 reset world"}));
    EXPECT_EQ(m_renderer.m_currentBackgroundId, 60);
}

TEST_F(WorldBackgroundSelectionTest, TheLockKeepsOtherIdsOutButNotTheRefresh)
{
    m_renderer.SelectBackground(5);
    g_backgroundCalls.clear();
    m_renderer.m_bBackgroundLock = true;
    m_renderer.SelectBackground(7);
    m_renderer.SelectBackground(5);
    EXPECT_EQ(g_backgroundCalls, std::vector<std::string>{"5 again"});
    EXPECT_EQ(m_renderer.m_currentBackgroundId, 5);
    // World arrival clears the lock, and the song's tempo goes back to the default.
    m_world->m_baseWeather = 7;
    m_renderer.GetNoteSequencer().m_noteStepInterval = 0.5f;
    m_renderer.OnWorldLoaded();
    EXPECT_EQ(m_renderer.m_currentBackgroundId, 7);
    EXPECT_FLOAT_EQ(m_renderer.GetNoteSequencer().m_noteStepInterval, 0.15f);
}

TEST_F(WorldBackgroundSelectionTest, TheMascotIdWithoutAWorldLockIsTheDefaultIdZero)
{
    m_renderer.SelectBackground(41);
    EXPECT_EQ(m_renderer.m_currentBackgroundId, 0);
    EXPECT_EQ(g_backgroundCalls.front(), "make 0");
}

TEST_F(WorldBackgroundSelectionTest, TheDrawHandsTheBackgroundTheCameraAndTheMusicShare)
{
    m_renderer.SelectBackground(5);
    g_backgroundCalls.clear();
    m_renderer.Update({128.0f, 128.0f}, {1.0f, 1.0f});
    m_renderer.Draw({0.0f, 0.0f});
    EXPECT_EQ(g_backgroundCalls, (std::vector<std::string>{"5 zoom", "5 render", "5 music 1.000000", "5 foreground"}));
}

}  // namespace
